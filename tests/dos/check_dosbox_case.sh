#!/bin/sh
# Compares what one case left in its DOSBox session (run_dosbox_session.sh)
# with what is expected: the whole output and the exit code.
#
#   check_dosbox_case.sh RESULTS NAME EXPECTED ERRORLEVEL
#
# EXPECTED is a transcript with plain line feeds, each standing for the
# carriage return and line feed the program writes, or SCREEN when the
# output stayed the screen and only the exit code is compared.
set -eu
. "$(dirname "$0")/transcript.sh"

if [ $# -ne 4 ]; then
  echo "usage: $0 RESULTS NAME EXPECTED ERRORLEVEL" >&2
  exit 2
fi
results=$1
name=$2
expected=$3
expected_errorlevel=$4

if [ ! -f "$results/$name.level" ]; then
  echo "the session did not reach the end of $name: is its program a DOS program?" >&2
  cat "$results/dosbox.log" >&2 || true
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
if [ "$expected" = SCREEN ]; then
  :
elif [ ! -f "$results/$name.out" ]; then
  echo "the run left no output file" >&2
  status=1
elif ! same_transcript "$expected" "$results/$name.out" "$work/expected.txt" "the output"; then
  status=1
fi
actual_errorlevel=$(cat "$results/$name.level")
if [ "$actual_errorlevel" != "$expected_errorlevel" ]; then
  echo "exit code $actual_errorlevel, expected $expected_errorlevel" >&2
  status=1
fi
exit $status
