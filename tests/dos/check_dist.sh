#!/bin/sh
# The DOS package: builds it from the DOS programs (and refuses to under a
# name DOS package managers do not take), unpacks it, checks its
# layout, its names (8.3, capitals), its texts (CR LF, at most 79 columns)
# and the package description, then runs BIN\PROBEX from the unpacked tree
# under DOSBox and compares the output with the bare PROBEX transcript
# (the row probex_bare_svga_s3 of the end-to-end table, which RUNNER, the
# DOS runner, writes out).
#
#   check_dist.sh DOS_DIR VERSION NAME RUNNER
set -eu

dos_dir=$1
version=$2
name=$3
runner=$4
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "$*" >&2
  status=1
}

sh "$source_dir/tools/dist/make_dist.sh" "$dos_dir" "$version" "$work/$name.ZIP" >/dev/null
# Names DOS package managers do not take are refused, and nothing is written.
for bad in AB ZARDEXVU1 zardexvu ZARDEX-V; do
  if sh "$source_dir/tools/dist/make_dist.sh" "$dos_dir" "$version" "$work/bad/$bad.ZIP" \
    >/dev/null 2>&1 || [ -e "$work/bad/$bad.ZIP" ]; then
    fail "the package name $bad is not refused"
  fi
done
mkdir "$work/tree"
unzip -q "$work/$name.ZIP" -d "$work/tree"

# Exactly these files, each part of each name an 8.3 name in capitals.
unzip -Z1 "$work/$name.ZIP" | sed 's|/$||' | sort >"$work/names.txt"
printf '%s\n' APPINFO "APPINFO/$name.LSM" BIN BIN/ORVA.COM BIN/PROBEX.COM BIN/SCRHUNT.COM BIN/VIDCAP.COM DOC \
  "DOC/$name" "DOC/$name/LICENSE.TXT" "DOC/$name/README.TXT" | sort >"$work/expected_names.txt"
if ! cmp -s "$work/names.txt" "$work/expected_names.txt"; then
  fail "the package holds other files than expected:"
  diff "$work/expected_names.txt" "$work/names.txt" >&2 || true
fi
if grep -Ev '^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?(/[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?)*$' \
  "$work/names.txt" >"$work/bad_names.txt"; then
  fail "names that are not 8.3 names in capitals:"
  cat "$work/bad_names.txt" >&2
fi

for program in ORVA PROBEX SCRHUNT VIDCAP; do
  cmp -s "$dos_dir/$program.COM" "$work/tree/BIN/$program.COM" ||
    fail "BIN/$program.COM is not the program as built"
done

# DOS texts: every line ends with CR LF, none is longer than 79 columns.
for text in "APPINFO/$name.LSM" "DOC/$name/README.TXT" "DOC/$name/LICENSE.TXT"; do
  perl -e '
    local $/; my $t = <STDIN>; my $ok = 1;
    if ($t !~ /\r\n\z/) { print STDERR "$ARGV[0]: does not end with CR LF\n"; $ok = 0 }
    my $n = 0;
    for my $line (split /\r\n/, $t) {
      $n++;
      if ($line =~ /[\r\n]/) { print STDERR "$ARGV[0]:$n: a line end other than CR LF\n"; $ok = 0 }
      if (length($line) > 79) { print STDERR "$ARGV[0]:$n: longer than 79 columns\n"; $ok = 0 }
    }
    exit($ok ? 0 : 1);' "$text" <"$work/tree/$text" || status=1
done

# The package description: Begin3, the fields in their order, End.
tr -d '\r' <"$work/tree/APPINFO/$name.LSM" | grep -E '^(Begin3|End|[A-Za-z-]+:)' |
  sed 's/:.*/:/' >"$work/lsm_fields.txt"
printf '%s\n' Begin3 Title: Version: Entered-date: Description: Keywords: Author: \
  Maintained-by: Platforms: Copying-policy: End >"$work/expected_fields.txt"
cmp -s "$work/lsm_fields.txt" "$work/expected_fields.txt" ||
  fail "APPINFO/$name.LSM does not hold the fields of the LSM form in order"
tr -d '\r' <"$work/tree/APPINFO/$name.LSM" | grep -qx "Version: *$version" ||
  fail "APPINFO/$name.LSM does not give version $version"
tr -d '\r' <"$work/tree/APPINFO/$name.LSM" | grep -qx "Copying-policy: *MIT licence, see LICENSE.TXT" ||
  fail "APPINFO/$name.LSM does not name the MIT licence"
tr -d '\r' <"$work/tree/DOC/$name/LICENSE.TXT" | cmp -s - "$source_dir/LICENSE" ||
  fail "DOC/$name/LICENSE.TXT is not the LICENSE file"

"$runner" transcript probex_bare_svga_s3 "$work/probex_bare.txt"
ZT_DOSBOX_TREE="$work/tree" sh "$here/run_in_dosbox.sh" 'BIN\PROBEX' svga_s3 \
  "$work/probex_bare.txt" 0 NONE || status=1
exit $status
