#!/bin/sh
# Holds the naming rule of docs/design/naming.md: clang-tidy's identifier-naming
# check alone, with each folder's .clang-tidy, over the C++ files of
# common/, platform/ and the program folders as the build compiles them.
#   tools/check-names.sh SOURCE_DIR BUILD_DIR
#
# Reading the same library headers again for each file was nearly all the
# cost, so the files of a folder (platform/host/ with its subfolders) that
# the build compiles alike are read as one unit: clang-tidy is given the
# last of them and -include puts the others before it. The check takes a
# name's rule from the .clang-tidy of the file the name is in, so each
# folder keeps its own rule in a unit too. Names private to two files may
# clash in a unit: the files a compile error points at are read again as a
# unit of their own (each alone if it points elsewhere), and only a file
# read alone fails for a compile error.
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
count=$(jq length "$work/compile_commands.json")
[ "$count" -gt 0 ] || { echo "no C++ files of the code folders in $build/compile_commands.json"; exit 2; }
# Every tracked C++ file of the code folders, and no other.
if git -C "$source" ls-files -- 'common/*.cpp' 'platform/*.cpp' 'scrhunt/*.cpp' 'probex/*.cpp' \
  'orva/*.cpp' 'vidcap/*.cpp' | sed "s|^|$source/|" | LC_ALL=C sort >"$work/tracked" &&
  [ -s "$work/tracked" ]; then
  jq -r '.[].file' "$work/compile_commands.json" | LC_ALL=C sort >"$work/checked"
  if ! cmp -s "$work/tracked" "$work/checked"; then
    echo "the build's compile database and the tracked files differ (- tracked, + checked):"
    diff "$work/tracked" "$work/checked" | sed -n 's/^< /- /p; s/^> /+ /p'
    exit 1
  fi
fi

# The first round's units, each a list of files: those of a folder whose
# compile is the same but for the file's own name.
mkdir "$work/round"
jq -r --arg source "$source/" '
  group_by([(.file | ltrimstr($source) | split("/")
                   | if .[0] == "platform" then .[0:2] else .[0:1] end),
            .directory, (.command | sub(" -o [^ ]+"; "") | sub(" -c [^ ]+"; ""))])
  | to_entries[] | .key as $unit | .value[] | "\($unit) \(.file)"
' "$work/compile_commands.json" |
  awk -v round="$work/round" '{ print $2 >(round "/" $1 ".unit") }' || exit 2

# Checks one unit, leaving clang-tidy's output and exit status beside it.
check_unit='
  work=$1 unit=$2
  main=$(tail -n 1 "$unit")
  set --
  for file in $(sed "\$d" "$unit"); do set -- "$@" --extra-arg=-include --extra-arg="$file"; done
  clang-tidy --quiet -p "$work" --extra-arg=-ferror-limit=0 "$@" "$main" >"$unit.output" 2>&1
  echo $? >"$unit.status"
'

# Each diagnostic with its lines of source and its notes, without
# clang-tidy's counts; with an argument, without the compile errors.
diagnostics() {
  awk -v withoutErrors="$#" '
    BEGIN { keep = 1 }
    /^[^ ].*:[0-9]+:[0-9]+: (fatal error|error|warning): / {
      keep = !withoutErrors || $0 !~ /\[clang-diagnostic-[^]]*\]$/
    }
    /^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$/ { next }
    /^(Error while processing |Suppressed [0-9]+ warnings|Use -header-filter|Found compiler error)/ { next }
    keep
  '
}

: >"$work/report"
round=1
while [ -n "$(ls "$work/round")" ]; do
  printf "%s\n" "$work"/round/*.unit | xargs -P "$(nproc)" -n 1 sh -c "$check_unit" check_unit "$work" || exit 2
  mkdir "$work/next"
  for unit in "$work"/round/*.unit; do
    [ "$(cat "$unit.status")" = 0 ] && continue
    next=$work/next/$round.${unit##*/}
    # The unit's files that a compile error points at.
    grep -oE '^[^ ]+:[0-9]+:[0-9]+: (fatal error|error): .*\[clang-diagnostic-[^]]*\]$' "$unit.output" |
      cut -d: -f1 | sort -u | grep -Fx -f - "$unit" >"$unit.broken"
    files=$(wc -l <"$unit")
    if [ "$files" -gt 1 ] && grep -q '\[clang-diagnostic-[^]]*\]$' "$unit.output"; then
      # The names it found stand; what did not compile is read again.
      diagnostics without-errors <"$unit.output" >>"$work/report"
      if [ -s "$unit.broken" ] && [ "$(wc -l <"$unit.broken")" -lt "$files" ]; then
        cp "$unit.broken" "$next"
      else
        split -l 1 --additional-suffix=.unit "$unit" "${next%.unit}."
      fi
    else
      diagnostics <"$unit.output" >"$unit.report"
      [ -s "$unit.report" ] ||
        echo "clang-tidy ended with status $(cat "$unit.status") on $(tr '\n' ' ' <"$unit")" >"$unit.report"
      cat "$unit.report" >>"$work/report"
    fi
  done
  rm -r "$work/round"
  mv "$work/next" "$work/round"
  round=$((round + 1))
done

if [ -s "$work/report" ]; then
  # Each unit that reads a header reports its names: once is enough.
  awk '/^[^ ].*:[0-9]+:[0-9]+: (fatal error|error|warning): / { seen = $0 in shown; shown[$0] } !seen' "$work/report"
  echo "names outside the rule (docs/design/naming.md)"
  exit 1
fi
echo "$count files named by the rule"
