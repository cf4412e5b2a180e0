#!/bin/sh
# `make dist`: the DOS package, a ZIP in the layout DOS package managers
# install from:
#
#   APPINFO/NAME.LSM      the package description (LSM form)
#   BIN/*.COM             the programs, exactly as built
#   DOC/NAME/README.TXT   the user's guide
#   DOC/NAME/LICENSE.TXT  the licence, which must go with every copy
#
#   make_dist.sh DOS_DIR VERSION OUTPUT.ZIP
#
# Text files get DOS line ends (CR LF). Every name is an 8.3 name in
# capitals; zip -k stores the names and attributes as DOS wants them.
set -eu

if [ $# -ne 3 ]; then
  echo "usage: $0 DOS_DIR VERSION OUTPUT.ZIP" >&2
  exit 2
fi
dos_dir=$1
version=$2
output=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
name=$(basename "$output" .ZIP)
case $name in
  "" | ? | ?? | ?????????* | *[!A-Z0-9_]*)
    echo "$0: the package name must be 3 to 8 of A-Z, 0-9 and _ (got \"$name\")" >&2
    exit 2 ;;
esac

# The date of the sources, so that the same sources give the same package.
date=$(git -C "$source_dir" log -1 --format=%cs 2>/dev/null || date -u +%Y-%m-%d)
copying="MIT licence, see LICENSE.TXT"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/APPINFO" "$tree/BIN" "$tree/DOC/$name"
for program in SCRHUNT PROBEX ORVA VIDCAP; do
  cp "$dos_dir/$program.COM" "$tree/BIN/$program.COM"
done
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$date/" -e "s/@COPYING@/$copying/" \
  "$source_dir/tools/dist/package.lsm.in" | sed 's/$/\r/' >"$tree/APPINFO/$name.LSM"
sed 's/$/\r/' "$source_dir/docs/dos/README.TXT" >"$tree/DOC/$name/README.TXT"
sed 's/$/\r/' "$source_dir/LICENSE" >"$tree/DOC/$name/LICENSE.TXT"
find "$tree" -exec touch -d "$date 00:00:00" {} +

mkdir -p "$(dirname "$output")"
rm -f "$output"
output_path=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")
(cd "$tree" && zip -q -9 -r -k -X "$output_path" APPINFO BIN DOC)
echo "$output"
