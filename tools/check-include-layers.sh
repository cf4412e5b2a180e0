#!/bin/sh
# Fails when a folder of the simulated PC includes a header of a folder
# above it, or of a folder beside it, so that no two folders ever include
# each other. From the bottom up: base/ (text and library helpers),
# profile/ (reading profiles), hardware/ (memory, the emulated devices, the
# display model), screenshot/, console/, then the two firmwares side by
# side: bios/ (the services a profile machine answers) and rom/ (a real
# option ROM on the emulated CPU); and the top (platform/host/ itself: the
# machine as a whole, the interrupt dispatch, the program's start and end).
# The programs' logic includes nothing of either platform.
cd "$1" || exit 2
status=0
# Each include of the simulated PC's own headers: "file folder header's-folder header".
grep -rHoE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/host/[^"]+"' platform/host | sort -s -t: -k1,1 | awk -F: '
  function folder(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "." }
  {
    file = $1
    header = $2
    sub(/^[^"]*"platform\/host\//, "", header)
    sub(/"$/, "", header)
    print file, folder(substr(file, length("platform/host/") + 1)), folder(header), header
  }
' | awk '
  BEGIN {
    split("base profile hardware screenshot console bios rom .", order, " ")
    for (i in order) rank[order[i]] = i
    rank["rom"] = rank["bios"]
  }
  {
    if (!($2 in rank)) { print $1 ": folder " $2 " has no place in the layers"; bad = 1; next }
    if (!($3 in rank)) { print $1 ": includes " $4 ", of a folder with no place in the layers"; bad = 1; next }
    if (rank[$3] > rank[$2]) { print $1 ": includes " $4 ", of a folder above its own"; bad = 1 }
    else if (rank[$3] == rank[$2] && $3 != $2) { print $1 ": includes " $4 ", of a folder beside its own"; bad = 1 }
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
