#!/bin/sh
# Fails when a C++ file the repository tracks is not as clang-format
# formats it with the repository's .clang-format; names each line that
# differs. `make format` formats them all.
#   tools/check-format.sh SOURCE_DIR
cd "$1" || exit 2
files=$(git ls-files '*.cpp' '*.h') || exit 2
[ -n "$files" ] || { echo "no C++ files tracked in $1"; exit 2; }
echo "$files" | xargs clang-format --dry-run --Werror || exit 1
echo "$(echo "$files" | wc -l) files formatted"
