#!/bin/sh
# Takes VIDCAP.COM's capture of a DOSBox machine from the machine's session
# (run_dosbox_session.sh) into CAPTURE and compares the capture with the
# checked-in built-in profile, so a drift of either shows.
#
#   capture_in_dosbox.sh RESULTS NAME BUILTIN.json CAPTURE compare_profiles
#
# RESULTS and NAME are the session's results folder and the capture's case.
set -eu

if [ $# -ne 5 ]; then
  echo "usage: $0 RESULTS NAME BUILTIN.json CAPTURE compare_profiles" >&2
  exit 2
fi
results=$1
name=$2
mkdir -p "$(dirname "$4")"
rm -f "$4"
if [ ! -f "$results/$name.level" ] || [ ! -f "$results/$name.out" ]; then
  echo "the session did not reach the end of the capture ($name)" >&2
  cat "$results/dosbox.log" >&2 || true
  exit 1
fi
level=$(cat "$results/$name.level")
if [ "$level" != 0 ]; then
  echo "VIDCAP's exit code $level, expected 0" >&2
  exit 1
fi
cp "$results/$name.out" "$4"
"$5" "$3" "$4"
