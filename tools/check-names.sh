#!/bin/sh
# Holds the naming rule of docs/naming.md: clang-tidy's identifier-naming
# check alone, with each folder's .clang-tidy, over the C++ files of
# common/, platform/ and the program folders as the build compiles them.
#   tools/check-names.sh SOURCE_DIR BUILD_DIR
set -u
source=$(cd "$1" && pwd) || exit 2
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The build's compile database with each file once (its host compile; the
# DOS one for the DOS platform), less the options for the DOS target that
# only gcc knows.
jq --arg source "$source/" '
  [.[] | select(.file | startswith($source))
       | select(.file | ltrimstr($source) | test("^(common|platform|scrhunt|probex|orva|vidcap)/.*[.]cpp$"))
       | select((.command | test(" -m16 ") | not) or (.file | test("/platform/dos/")))]
  | unique_by(.file)
  | map(.command |= gsub(" -(fno-tree-loop-im|malign-data=abi|mpreferred-stack-boundary=2|flto)(?= )"; ""))
' "$build/compile_commands.json" >"$work/compile_commands.json" || exit 2
jq -r '.[].file' "$work/compile_commands.json" >"$work/files"
count=$(wc -l <"$work/files")
[ "$count" -gt 0 ] || { echo "no C++ files of the code folders in $build/compile_commands.json"; exit 2; }

if ! xargs -P "$(nproc)" -n 4 clang-tidy --quiet -p "$work" <"$work/files" >"$work/output" 2>&1; then
  grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Found compiler error' \
    "$work/output"
  echo "names outside the rule (docs/naming.md)"
  exit 1
fi
echo "$count files named by the rule"
