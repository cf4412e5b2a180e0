#!/bin/sh
# Runs one host program on a captured profile with the input and command
# line of a DOSBox case, and compares its output and exit code with that
# case's transcript: the transcript the DOS program is held to on the
# machine captured.
#
#   replay_on_host.sh PROGRAM CAPTURE EXPECTED ERRORLEVEL INPUT [ARGUMENTS...]
#
# EXPECTED and INPUT are as for run_in_dosbox.sh (INPUT NONE: no input).
set -eu
. "$(dirname "$0")/../transcript.sh"

if [ $# -lt 5 ]; then
  echo "usage: $0 PROGRAM CAPTURE EXPECTED ERRORLEVEL INPUT [ARGUMENTS...]" >&2
  exit 2
fi
program=$1
capture=$2
expected=$3
expected_errorlevel=$4
input=$5
shift 5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
write_input "$input" "$work/keys"

status=0
PCSIM_MACHINE="$capture" timeout -s KILL 20 "$program" "$@" <"$work/keys" >"$work/out" 2>"$work/err" ||
  status=$?
result=0
same_transcript "$expected" "$work/out" "$work/expected" "the output on $capture" || result=1
if [ "$status" != "$expected_errorlevel" ]; then
  echo "exit code $status, expected $expected_errorlevel; standard error:" >&2
  cat "$work/err" >&2
  result=1
fi
exit $result
