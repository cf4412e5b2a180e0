#!/bin/sh
# Captures a DOSBox machine with VIDCAP.COM into CAPTURE and compares the
# capture with the checked-in built-in profile, so a drift of either shows.
#
#   capture_in_dosbox.sh VIDCAP.COM MACHINE BUILTIN.json CAPTURE compare_profiles
set -eu

if [ $# -ne 5 ]; then
  echo "usage: $0 VIDCAP.COM MACHINE BUILTIN.json CAPTURE compare_profiles" >&2
  exit 2
fi
here=$(dirname "$0")
mkdir -p "$(dirname "$4")"
rm -f "$4"
sh "$here/../run_in_dosbox.sh" "$1" "$2" "COPY:$4" 0 NONE
"$5" "$3" "$4"
