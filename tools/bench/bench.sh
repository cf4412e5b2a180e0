#!/bin/sh
# `make bench`: what the programs cost, as one table. A benchmark, not a
# test: it checks nothing and its figures vary with the machine.
#
#   bench.sh BUILD_DIR
#
# DOS columns: the .COM file's size, and the peak of its segment: the
# program segment prefix, code, data and BSS (the end of the BSS in the
# shipped build) plus the deepest stack the bench build used under DOSBox
# on the program's deepest paths known (below). Linux columns: the median
# wall time of the host program on the default machine over paired runs
# with /bin/true, that of /bin/true, their ratio, and the program's peak
# resident memory.
set -eu

build=${1:-build}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
runs=${ZT_BENCH_RUNS:-300}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The deepest stack of one bench-build run: program, DOSBox machine,
# machine profile for the resident fixture (- for DOSBox's own BIOS),
# input, arguments. The fixture (docs/design/dos-fixture.md) answers the video
# BIOS as the profile describes it, so a run can reach paths DOSBox's
# own BIOS never leads to (UNIVBE's graphical confirmation).
stack_of() {
  rm -rf "$scratch/c" && mkdir "$scratch/c"
  name=$(echo "$1" | tr a-z A-Z)
  profile=
  [ "$3" != - ] && profile=$3
  if ! ZT_DOSBOX_SAVE_DIR="$scratch/c" ZT_FIXTURE_PROFILE="$profile" \
    ZT_PACK_PROFILE="$build/bin/pack_profile" ZT_FIXTURE_DIR="$build/tests/dos" \
    sh "$source_dir/tests/dos/run_in_dosbox.sh" \
    "$build/bench/$name.COM" "$2" SCREEN 0 "$4" ${5:-} >/dev/null 2>&1; then
    # Not a figure: the table shows the runs that did finish.
    echo "bench: the run of $name ${5:-} on $2 (profile $3) did not finish as expected" >&2
    echo 0
    return
  fi
  sed -n 's/.*STACK=\([0-9]*\).*/\1/p' "$scratch/c/STACK.TXT"
}

# The deepest paths known, one run a line: DOSBox machine | profile |
# input | arguments. PROBEX: the bare report and the mode analysis.
# SCRHUNT: the search with its questions answered and, on the univbe
# profile, the deepest of all: the hardware question answered 0, a key to
# start the graphical confirmation, Y at the beep of 105h and Y to the
# offer of the setting, which types the SET command. ORVA: the mode switch.
runs_of() {
  case $1 in
    probex) cat <<'RUNS' ;;
svga_s3|-|NONE|
svga_s3|-|NONE|101h
svga_s3|-|NONE|112h
vesa_oldvbe|-|NONE|101h
RUNS
    scrhunt) cat <<'RUNS' ;;
svga_s3|-|1\r\n|18
svga_s3|-|0\r\n|20
svga_s3|-|abc\r\n18\n5\n|
svga_s3|univbe|0\n yy|18
RUNS
    orva) cat <<'RUNS' ;;
svga_s3|-|NONE|
vgaonly|-|NONE|66h
RUNS
  esac
}

deepest_stack() {
  deepest=0
  runs_of "$1" >"$scratch/runs"
  while IFS='|' read -r machine profile input arguments; do
    used=$(stack_of "$1" "$machine" "$profile" "$input" "$arguments" </dev/null)
    [ "${used:-0}" -gt "$deepest" ] && deepest=$used
  done <"$scratch/runs"
  echo "$deepest"
}

have_dosbox=no
command -v dosbox >/dev/null 2>&1 && [ -d "$build/bench" ] && have_dosbox=yes

printf '%-8s %9s %13s %12s %11s %11s %6s %10s\n' \
  Program '.COM' 'Segment peak' '(stack)' 'Linux' '/bin/true' Ratio 'Peak RSS'
for program in scrhunt probex orva; do
  name=$(echo "$program" | tr a-z A-Z)
  size=$(stat -c %s "$build/dos/$name.COM")
  bss_end=$(nm "$build/dos/$name.elf" | sed -n 's/^\([0-9a-f]*\) . BssEnd$/\1/p')
  peak=-
  stack=-
  if [ $have_dosbox = yes ]; then
    stack=$(deepest_stack "$program")
    peak=$((0x$bss_end + stack))
  fi
  case $program in
    scrhunt) arguments=15 ;;
    *) arguments= ;;
  esac
  set -- $(env -u PCSIM_MACHINE "$build/bin/bench_start_time" "$runs" "$build/bin/$program" $arguments)
  printf '%-8s %9s %13s %12s %8s us %8s us %6s %7s KB\n' \
    "$name" "$size" "$peak" "($stack)" "$1" "$2" "$3" "$4"
done
