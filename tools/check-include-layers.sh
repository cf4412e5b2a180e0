#!/bin/sh
# Fails when a folder of the simulated PC includes a header of a folder
# above it, so that no two folders ever include each other. From the
# bottom up: base/ (text and library helpers), profile/ (reading
# profiles), hardware/ (memory, the display model), screenshot/, console/,
# bios/ (the services a profile machine answers), rom/ (the machine whose
# video BIOS is a real option ROM), and the top (platform/host/ itself: the
# machine as a whole, the interrupt dispatch, the program's start and end).
# The programs' logic includes nothing of either platform.
cd "$1" || exit 2
status=0
for file in $(find platform/host -name '*.h' -o -name '*.cpp' | sort); do
  folder=$(dirname "${file#platform/host/}")
  grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/host/[^"]+"' "$file" |
    sed -E 's/.*"platform\/host\/([^"]+)"/\1/' |
    while read -r header; do
      echo "$file $folder $(dirname "$header") $header"
    done
done | awk '
  BEGIN {
    split("base profile hardware screenshot console bios rom .", order, " ")
    for (i in order) rank[order[i]] = i
  }
  {
    if (!($2 in rank)) { print $1 ": folder " $2 " has no place in the layers"; bad = 1; next }
    if (!($3 in rank)) { print $1 ": includes " $4 ", of a folder with no place in the layers"; bad = 1; next }
    if (rank[$3] > rank[$2]) { print $1 ": includes " $4 ", of a folder above its own"; bad = 1 }
  }
  END { exit bad }
' || status=1
logic=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/' common scrhunt probex orva vidcap)
if [ -n "$logic" ]; then
  echo "the logic includes platform headers: $logic"
  status=1
fi
[ "$status" = 0 ] && echo "every include points down the layers"
exit "$status"
