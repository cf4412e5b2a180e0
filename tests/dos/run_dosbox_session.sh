#!/bin/sh
# Runs every case of one DOSBox machine in a single DOSBox session and
# keeps what each case left, for check_dosbox_case.sh to compare. DOSBox
# costs about as much to start as all the cases of a machine take to run,
# so one start serves them all; the cases run one after another in the
# order listed, each with its own input, output and exit code.
#
#   run_dosbox_session.sh MACHINE CASES RESULTS
#
# CASES has one line per case, its fields separated by tabs: the case's
# name, the program (.COM), the input (as run_in_dosbox.sh takes it:
# NONE, CONSOLE or the keys with printf's escapes), the output (FILE or
# SCREEN), the machine profile the resident fixture answers from (as
# run_in_dosbox.sh's ZT_FIXTURE_PROFILE; - for none) and the command line.
# The fixture is loaded afresh before each case that has a profile, packed
# with ZT_PACK_PROFILE, from ZT_FIXTURE_DIR/PROFBIOS.COM; a session's cases
# all have one or none. With ZT_DOSBOX_SMALL_DRIVE set (a size as tmpfs
# takes it, 8k), drive D: is a tmpfs of that size, a drive that fills up as
# a full disk does, where a case whose output is DRIVE_D writes it
# (D:\ON.TXT). Mounting one needs root: where it fails, RESULTS/skipped
# says why and the session exits 77, for its tests to skip. The files
# ZT_DOSBOX_FILES names (separated by blanks) are put on drive C: first,
# for a helper that runs a program with files of its own.
# RESULTS is emptied first, then holds for
# each case NAME.level (the exit code) once the case has ended, and
# NAME.out (its standard output) when that went to a file; dosbox.log is
# what DOSBox said. Exits non-zero, naming the case it stopped in, when
# the session did not reach its end.
set -eu
. "$(dirname "$0")/transcript.sh"
. "$(dirname "$0")/dosbox.sh"

if [ $# -ne 3 ]; then
  echo "usage: $0 MACHINE CASES RESULTS" >&2
  exit 2
fi
machine=$1
cases=$2
results=$3
time_limit=${ZT_DOSBOX_TIME_LIMIT:-60}
tab=$(printf '\t')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c"
for file in ${ZT_DOSBOX_FILES:-}; do
  cp "$file" "$work/c/"
done
rm -rf "$results"
mkdir -p "$results"
drive_d=""
if [ -n "${ZT_DOSBOX_SMALL_DRIVE:-}" ]; then
  mkdir "$work/d"
  if ! mount -t tmpfs -o "size=$ZT_DOSBOX_SMALL_DRIVE" zt-small-drive "$work/d" 2>"$work/mount.err"; then
    echo "no drive that fills up: a tmpfs cannot be mounted here ($(tr '\n' ' ' <"$work/mount.err"))" |
      tee "$results/skipped" >&2
    exit 77
  fi
  trap 'umount "$work/d"; rm -rf "$work"' EXIT
  drive_d="mount d \"$work/d\"
"
fi

# Case N's files on drive C: are KN.TXT (input), ON.TXT (output) and
# LN.TXT (exit code); names the list keeps for copying them out.
batch=""
index=0
fixtures=""
: >"$work/names"
while IFS=$tab read -r name program input output profile arguments; do
  [ -n "$name" ] || continue
  index=$((index + 1))
  echo "$index $name" >>"$work/names"
  if [ "$profile" != - ]; then
    [ "$fixtures" != no ] || { echo "$name: a fixture among cases without one" >&2; exit 2; }
    fixtures=yes
    "$ZT_PACK_PROFILE" "$profile" "$work/c/P$index.BIN" ||
      { echo "$name: the profile $profile cannot be packed" >&2; exit 1; }
    [ -f "$work/c/PROFBIOS.COM" ] || cp "$ZT_FIXTURE_DIR/PROFBIOS.COM" "$work/c/PROFBIOS.COM"
    batch="${batch}PROFBIOS P$index.BIN
"
  else
    [ "$fixtures" != yes ] || { echo "$name: no fixture among cases with one" >&2; exit 2; }
    fixtures=no
  fi
  base=$(basename "$program" .COM)
  [ -f "$work/c/$base.COM" ] || cp "$program" "$work/c/$base.COM"
  out_file="O$index.TXT"
  [ "$output" != DRIVE_D ] || out_file="D:\\O$index.TXT"
  set_redirections "$input" "$output" "$work/c" "K$index.TXT" "$out_file"
  set_run_lines "$base $arguments $redirections" "L$index.TXT"
  batch="$batch$run_lines"
done <"$cases"

write_dosbox_conf "$work/dosbox.conf" "$machine" "$fixtures" "$work/c" "${drive_d}SESSION"
# DOSBox's autoexec holds a few kilobytes: the cases go in a batch file,
# which ends the session itself. Its lines are not echoed, so what a
# program left on the screen stays there for the next case to look at.
printf '@ECHO OFF\n%sEXIT\n' "$batch" | perl -pe 's/\n/\r\n/' >"$work/c/SESSION.BAT"

finished=true
run_dosbox "$work" "$time_limit" "$results/dosbox.log" || finished=false

stopped=""
while read -r index name; do
  [ -f "$work/c/O$index.TXT" ] && cp "$work/c/O$index.TXT" "$results/$name.out"
  [ -f "$work/d/O$index.TXT" ] && cp "$work/d/O$index.TXT" "$results/$name.out"
  if [ -f "$work/c/L$index.TXT" ]; then
    tr -d ' \r\n' <"$work/c/L$index.TXT" >"$results/$name.level"
  elif [ -z "$stopped" ]; then
    stopped=$name
  fi
done <"$work/names"

if [ "$finished" = false ] || [ -n "$stopped" ]; then
  echo "DOSBox did not finish the $machine session within $time_limit seconds (or failed)," \
    "stopping in case ${stopped:-(none: after the last)}:" >&2
  cat "$results/dosbox.log" >&2
  exit 1
fi
