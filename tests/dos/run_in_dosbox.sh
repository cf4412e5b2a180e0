#!/bin/sh
# Runs one DOS program under DOSBox, headless, with standard input and
# output redirected to files, and compares the whole output and the exit
# code with what is expected.
#
#   run_in_dosbox.sh PROGRAM.COM MACHINE EXPECTED ERRORLEVEL INPUT [ARGUMENTS...]
#
# MACHINE is a DOSBox machine type (svga_s3, vesa_oldvbe, vgaonly, ...).
# EXPECTED is a transcript with plain line feeds, each standing for the
# carriage return and line feed the program writes; or SCREEN, when
# standard output stays the screen and only the exit code is compared; or
# COPY:PATH, when the output is kept in PATH as it is, not compared.
# INPUT is what standard input holds, with printf's backslash escapes
# (\r, \n, \0NNN); NONE for an empty file; NUL for DOS's NUL device;
# CONSOLE for the keyboard (then the program must not wait for a key
# nobody types: the time limit ends such a run). A file as input makes a
# program that wants more input than the case gives stop instead of
# waiting.
#
# With ZT_FIXTURE_PROFILE set (a machine profile, as PCSIM_MACHINE names
# one), the profile is packed with ZT_PACK_PROFILE and the resident fixture
# ZT_FIXTURE_DIR/PROFBIOS.COM answers from it before the program runs.
# With ZT_DOSBOX_SAVE_DIR set, the files of drive C: are copied there after
# the run (the bench reads what its build of a program writes). With
# ZT_DOSBOX_TREE set, that folder is drive C: and PROGRAM is a DOS command
# run there (the package test).
set -eu
# write_input INPUT FILE: FILE holds what INPUT names: nothing for NONE
# and for NUL (the DOS device, which holds nothing to read), else INPUT
# with printf's backslash escapes (\r, \n, \0NNN).
write_input() {
  case "$1" in
    NONE | NUL) : >"$2" ;;
    *) printf '%b' "$1" >"$2" ;;
  esac
}

# same_transcript EXPECTED ACTUAL SCRATCH WHAT: whether ACTUAL is the
# transcript EXPECTED with each line feed written as CR LF; when it is not,
# the difference goes to standard error, the expected text as "-". SCRATCH
# is a file to write, WHAT names the output in the message.
same_transcript() {
  perl -pe 's/\n/\r\n/' "$1" >"$3" || return 1
  if cmp -s "$3" "$2"; then
    return 0
  fi
  echo "$4 differs from $1 (- expected, + actual; ^M is a carriage return):" >&2
  diff -u "$3" "$2" | cat -A >&2 || true
  return 1
}

# DOS sets the errorlevel for IF ERRORLEVEL only; "IF ERRORLEVEL n" holds
# for n and above, so the last SET that runs names it.
errorlevel_chain=""
for level in 1 2 3 4 5 6 7 8 9 10; do
  errorlevel_chain="${errorlevel_chain}IF ERRORLEVEL $level SET LEVEL=$level
"
done

# set_redirections INPUT OUTPUT DRIVE_C KEYS OUT: sets `redirections` to
# the program's on its command line. INPUT as write_input takes it goes to
# the file KEYS on DRIVE_C, NUL reads from DOS's NUL device, or CONSOLE
# leaves the keyboard as it is;
# OUTPUT SCREEN leaves standard output the screen, anything else sends it
# to the file OUT.
set_redirections() {
  redirections=""
  case "$1" in
    CONSOLE) ;;
    NUL) redirections="< NUL" ;;
    *) write_input "$1" "$3/$4"; redirections="< $4" ;;
  esac
  if [ "$2" != SCREEN ]; then
    redirections="$redirections > $5"
  fi
}

# set_run_lines COMMAND LEVEL: sets `run_lines` to the batch lines that
# run COMMAND and write its exit code to the file LEVEL (each line ended).
set_run_lines() {
  run_lines="SET LEVEL=0
$1
${errorlevel_chain}ECHO %LEVEL%> $2
"
}

# write_dosbox_conf CONF MACHINE FIXTURE DRIVE_C COMMANDS: CONF holds the
# settings of DOSBox as MACHINE (svga_s3, vgaonly, ...) with the folder
# DRIVE_C as drive C:, where it runs the lines COMMANDS. FIXTURE yes keeps
# DOS's memory free of anything but the resident fixture.
write_dosbox_conf() {
  dos_section=""
  if [ "$3" = yes ]; then
    # Nothing else in the memory the fixture writes (docs/design/dos-fixture.md).
    dos_section="[dos]
ems=false
umb=false"
  fi
  cat >"$1" <<CONF
[sdl]
output=surface
[dosbox]
machine=$2
[cpu]
cycles=max
[mixer]
nosound=true
$dos_section
[autoexec]
mount c "$4"
c:
$5
CONF
}

# run_dosbox WORK TIME_LIMIT LOG: runs DOSBox headless on WORK/dosbox.conf,
# what it says going to LOG; whether it finished within TIME_LIMIT seconds.
run_dosbox() {
  # DOSBox writes its own settings under HOME; keep them in the scratch
  # folder. Some hangs ignore SIGTERM, hence SIGKILL at the time limit.
  HOME="$1" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -s KILL "$2" dosbox -conf "$1/dosbox.conf" -noconsole >"$3" 2>&1
}


if [ $# -lt 5 ]; then
  echo "usage: $0 PROGRAM.COM MACHINE EXPECTED ERRORLEVEL INPUT [ARGUMENTS...]" >&2
  exit 2
fi
program=$1
machine=$2
expected=$3
expected_errorlevel=$4
input=$5
shift 5
arguments="$*"
time_limit=${ZT_DOSBOX_TIME_LIMIT:-30}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c"
if [ -n "${ZT_DOSBOX_TREE:-}" ]; then
  # The folder becomes drive C:, and PROGRAM is the DOS command that runs
  # the program inside it (BIN\PROBEX).
  cp -R "$ZT_DOSBOX_TREE"/. "$work/c/"
  name=$program
else
  name=$(basename "$program" .COM)
  cp "$program" "$work/c/$name.COM"
fi
fixture_line=""
fixture=no
if [ -n "${ZT_FIXTURE_PROFILE:-}" ]; then
  "$ZT_PACK_PROFILE" "$ZT_FIXTURE_PROFILE" "$work/c/PROFILE.BIN" || exit 1
  cp "$ZT_FIXTURE_DIR/PROFBIOS.COM" "$work/c/PROFBIOS.COM"
  fixture_line="PROFBIOS PROFILE.BIN"
  fixture=yes
fi
set_redirections "$input" "$expected" "$work/c" KEYS.TXT OUT.TXT
set_run_lines "$name $arguments $redirections" LEVEL.TXT

write_dosbox_conf "$work/dosbox.conf" "$machine" "$fixture" "$work/c" "$fixture_line
${run_lines}exit"

if ! run_dosbox "$work" "$time_limit" "$work/dosbox.log"; then
  echo "DOSBox did not finish within $time_limit seconds (or failed):" >&2
  cat "$work/dosbox.log" >&2
  exit 1
fi

if [ ! -f "$work/c/LEVEL.TXT" ]; then
  echo "the run did not reach its end: is $name.COM a DOS program?" >&2
  cat "$work/dosbox.log" >&2
  exit 1
fi

if [ -n "${ZT_DOSBOX_SAVE_DIR:-}" ]; then
  cp "$work"/c/* "$ZT_DOSBOX_SAVE_DIR"/
fi

status=0
if [ "$expected" = SCREEN ]; then
  :
elif [ ! -f "$work/c/OUT.TXT" ]; then
  echo "the run left no output file" >&2
  status=1
elif [ "${expected#COPY:}" != "$expected" ]; then
  cp "$work/c/OUT.TXT" "${expected#COPY:}"
elif ! same_transcript "$expected" "$work/c/OUT.TXT" "$work/expected.txt" "the output"; then
  status=1
fi
actual_errorlevel=$(tr -d ' \r\n' <"$work/c/LEVEL.TXT")
if [ "$actual_errorlevel" != "$expected_errorlevel" ]; then
  echo "exit code $actual_errorlevel, expected $expected_errorlevel" >&2
  status=1
fi
exit $status
