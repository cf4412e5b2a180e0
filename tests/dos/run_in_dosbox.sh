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
. "$(dirname "$0")/transcript.sh"
. "$(dirname "$0")/dosbox.sh"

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
