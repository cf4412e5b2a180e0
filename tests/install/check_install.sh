#!/bin/sh
# The install and the Debian package, as a user meets them:
#   1. `cmake --install` into a temporary DESTDIR under another prefix: the
#      programs, one built-in machine file for each of machines/, the
#      documents, and manual pages that man renders without a warning and
#      that name the files where this prefix put them, and a README of the
#      installed package: no build/ path or link into the repository, and
#      every file it names installed, every document installed named;
#   2. the package CPack writes: its dependencies, its files unpacked with
#      dpkg -x into a temporary root, probex and pcsim run from there;
#   3. lintian on the package: no error.
#
#   check_install.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Compares a command's whole standard output with the expected text.
expect_output() {
  what=$1
  expected=$2
  shift 2
  "$@" >"$work/actual" 2>"$work/errors" || fail "$what: exit code $?: $(cat "$work/errors")"
  printf '%b' "$expected" >"$work/expected"
  if ! cmp -s "$work/expected" "$work/actual"; then
    fail "$what: the output differs (- expected, + actual)"
    diff -u "$work/expected" "$work/actual" | tail -n +3
  fi
}

machines=$(cd "$source/machines" && ls -- *.json | sed 's/\.json$//' | LC_ALL=C sort)
pages="scrhunt probex orva vidcap pcsim"

# 1. The install.
prefix=/opt/zardex-test
dest=$work/dest
if ! DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
root=$dest$prefix
for program in scrhunt probex orva vidcap pcsim; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not installed"
done
for machine in $machines; do
  cmp -s "$source/machines/$machine.json" "$root/share/zardex-video-utilities/machines/$machine.json" ||
    fail "the built-in machine $machine is not installed as its file"
done
for doc in README.md machine-profile.md machines.md copyright changelog.gz; do
  [ -s "$root/share/doc/zardex-video-utilities/$doc" ] || fail "share/doc/zardex-video-utilities/$doc is missing"
done
# The installed README speaks of the installed package alone.
doc_dir=$root/share/doc/zardex-video-utilities
readme=$doc_dir/README.md
if [ -s "$readme" ]; then
  grep -n 'build/' "$readme" && fail "the installed README names a build/ path"
  grep -n '](' "$readme" && fail "the installed README links into the repository"
  for program in scrhunt probex orva vidcap pcsim; do
    grep -q "^- \*\*$program\*\*" "$readme" || fail "the installed README does not name $program"
  done
  # Every path under the prefix, up to a blank, a comma, a colon or a backquote.
  grep -o "$prefix/[^ ,:\`]*" "$readme" | sed 's/[.)]*$//' | LC_ALL=C sort -u >"$work/named"
  [ -s "$work/named" ] || fail "the installed README names no installed file"
  while read -r path; do
    [ -e "$dest$path" ] || fail "the installed README names $path, which is not installed"
  done <"$work/named"
  grep -o '\<man [a-z][a-z]*' "$readme" | while read -r _ page; do
    [ -s "$root/share/man/man1/$page.1.gz" ] || echo "$page"
  done >"$work/missing-pages"
  [ -s "$work/missing-pages" ] &&
    fail "the installed README names manual pages not installed: $(cat "$work/missing-pages")"
  for file in "$doc_dir"/* "$root/share/zardex-video-utilities/dos/README.TXT"; do
    case ${file##*/} in README.md | changelog.gz) continue ;; esac
    grep -qxF "${file#"$dest"}" "$work/named" || fail "the installed README does not name ${file#"$dest"}"
  done
fi
for page in $pages; do
  file=$root/share/man/man1/$page.1.gz
  if [ ! -s "$file" ]; then
    fail "the manual page $page.1.gz is missing"
    continue
  fi
  # man's own check: every warning groff gives goes to standard error.
  MANWIDTH=80 man --warnings -E UTF-8 -l "$file" >"$work/page" 2>"$work/warnings"
  [ -s "$work/warnings" ] && fail "man -l $page.1.gz warns: $(cat "$work/warnings")"
  grep -q "^NAME" "$work/page" || fail "$page.1.gz renders without a NAME section"
  # The pages name the installed files under this prefix.
  grep -q "$prefix/share/" "$work/page" || fail "$page.1.gz does not name the files under $prefix"
  grep -q "/usr/share/zardex" "$work/page" && fail "$page.1.gz still names /usr/share/zardex..."
done
# The installed files work with the installed programs.
expect_output "pcsim check on the installed video7.json" \
  "$root/share/zardex-video-utilities/machines/video7.json: the programs accept this profile
VBE:              none
Video7:           1024K VRAM, 6 modes, in mode 03h at the start
  03h  80 x 25
  60h  132 x 25
  62h  800 x 600
  66h  640 x 400
  67h  640 x 480
  69h  800 x 600
keyboard buffer:  15 keystrokes\n" \
  "$root/bin/pcsim" check "$root/share/zardex-video-utilities/machines/video7.json"

# 2. The package.
if ! (cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
deb=$(ls "$work/package"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
# The C library alone: the C++ runtime is linked in, and the libraries
# opened only when asked for are recommended.
case $depends in
  "libc6 (>= "*")") ;;
  *) fail "Depends is \"$depends\", not the C library alone" ;;
esac
case $depends in
  *,*) fail "Depends is \"$depends\", not the C library alone" ;;
esac
[ "$recommends" = "libx86emu3, libpng16-16, console-setup-linux" ] || fail "Recommends is \"$recommends\""
dpkg -x "$deb" "$work/root"
expect_output "probex from the unpacked package" "\fYour video system is not VESA-aware.\r\n" \
  env PCSIM_MACHINE=vga "$work/root/usr/bin/probex"
"$work/root/usr/bin/pcsim" list | sed 1d | cut -d' ' -f1 | LC_ALL=C sort >"$work/listed"
echo "$machines" | cmp -s - "$work/listed" ||
  fail "pcsim list from the package names other machines than machines/: $(cat "$work/listed")"
for page in $pages; do
  [ -s "$work/root/usr/share/man/man1/$page.1.gz" ] || fail "the package lacks $page.1.gz"
done
grep -q "^License: Expat" "$work/root/usr/share/doc/zardex-video-utilities/copyright" ||
  fail "the package's copyright file names no MIT (Expat) licence"

# 3. lintian: errors and warnings fail; information and notes are shown.
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
grep -v "^[IPN]: \|^running with root privileges" "$work/lintian" | grep . &&
  fail "lintian reports errors or warnings"
grep "^[IN]: " "$work/lintian"

[ "$failures" -eq 0 ] || exit 1
echo "install, package and lintian: all good"
