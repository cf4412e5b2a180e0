#!/bin/sh
# `make run` says on one line of standard error what it builds, and the
# program's output follows alone on standard output; at a terminal the line
# is blanked again before the program starts.
#
#   check_make_run.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
line="make run: building scrhunt (build/bin/scrhunt)..."
# A make of its own, not the jobserver of a make that runs the tests.
run() {
  env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -C "$source" --no-print-directory run ARGS=40000
}

run </dev/null >"$work/out" 2>"$work/err"
printf 'Overflow\r\n' | cmp -s - "$work/out" || { echo "FAIL: standard output: $(od -c "$work/out")"; status=1; }
printf '%s\n' "$line" | cmp -s - "$work/err" || { echo "FAIL: standard error: $(cat "$work/err")"; status=1; }

# At a terminal (script gives one): the line, a carriage return, blanks
# over it and another, then the program.
blanks=$(printf '%s' "$line" | sed 's/./ /g')
script -qec "env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -C '$source' --no-print-directory run ARGS=40000" \
  /dev/null </dev/null >"$work/terminal"
printf '%s\r%s\rOverflow\r\r\n' "$line" "$blanks" | cmp -s - "$work/terminal" ||
  { echo "FAIL: at a terminal: $(od -c "$work/terminal")"; status=1; }
[ "$status" = 0 ] && echo "make run: the line, then the program"
exit "$status"
