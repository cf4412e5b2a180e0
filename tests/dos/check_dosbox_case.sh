#!/bin/sh
# Compares what one case left in its DOSBox session (run_dosbox_session.sh)
# with what is expected: the whole output and the exit code.
#
#   check_dosbox_case.sh RESULTS NAME EXPECTED ERRORLEVEL
#
# EXPECTED is a transcript with plain line feeds, each standing for the
# carriage return and line feed the program writes, or SCREEN when the
# output stayed the screen and only the exit code is compared, or
# KEPT:N[:WHOLE] when the output must hold N bytes exactly (a drive that
# filled up), the first N of the file WHOLE when one is named. A session
# that could not run here (RESULTS/skipped) skips the case: exit code 77.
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

if [ -f "$results/skipped" ]; then
  cat "$results/skipped"
  exit 77
fi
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
elif [ "${expected#KEPT:}" != "$expected" ]; then
  kept=${expected#KEPT:}
  whole=${kept#*:}
  kept=${kept%%:*}
  [ "$whole" != "$kept" ] || whole=""
  size=$(wc -c <"$results/$name.out")
  if [ "$size" -ne "$kept" ]; then
    echo "the output holds $size bytes, expected $kept" >&2
    status=1
  elif [ -n "$whole" ] && ! head -c "$kept" "$whole" | cmp -s - "$results/$name.out"; then
    echo "the output's $kept bytes are not the first $kept of $whole" >&2
    status=1
  fi
elif ! same_transcript "$expected" "$results/$name.out" "$work/expected.txt" "the output"; then
  status=1
fi
actual_errorlevel=$(cat "$results/$name.level")
if [ "$actual_errorlevel" != "$expected_errorlevel" ]; then
  echo "exit code $actual_errorlevel, expected $expected_errorlevel" >&2
  status=1
fi
exit $status
