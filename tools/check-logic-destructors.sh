#!/bin/sh
# Fails when the programs' logic declares a destructor. A run that ends
# inside the logic on Linux comes back to the unit test by longjmp, past
# the logic's frames (platform/host/program_exit.h, RunToEnd): with no destructor
# of its own and only freestanding headers, nothing in them has one to
# skip.
cd "$1" || exit 2
found=$(grep -rnE '~[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*\(' common scrhunt probex orva vidcap)
if [ -n "$found" ]; then
  echo "destructors in the logic:"
  echo "$found"
  exit 1
fi
echo "no destructor in the logic"
