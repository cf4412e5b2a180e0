#!/bin/sh
# `make install` takes DESTDIR and PREFIX as plain text: quotes, blanks,
# backticks and dollars in them neither run anything nor break the
# install, and the manual pages name the prefix as it was given; a
# backslash, which CMake would take for a separator, is refused before
# anything is installed.
#
#   check_make_install.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
# A make of its own, not the jobserver of a make that runs the tests.
install() {
  env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -C "$source" --no-print-directory install "$@"
}

# Each backtick would make a file in $work; each $(...) is make's syntax
# and the shell's, and must stay as it is.
dest="$work/de\"st 'a\`touch $work/ran-dest\`\$(HOME)"
prefix="/opt/p\"r  \`touch $work/ran-prefix\`\$(HOME)-x"
install DESTDIR="$dest" PREFIX="$prefix" >"$work/log" 2>&1 || { cat "$work/log"; fail "make install"; }
for ran in ran-dest ran-prefix; do
  [ -e "$work/$ran" ] && fail "a backtick ran ($ran)"
done
root=$dest$prefix
[ -x "$root/bin/probex" ] || fail "bin/probex is not under DESTDIR and PREFIX as given: $(ls -R "$work" | head)"
page=$root/share/man/man1/probex.1.gz
MANWIDTH=200 man --warnings -E UTF-8 -l "$page" >"$work/page" 2>"$work/warnings"
[ -s "$work/warnings" ] && fail "man -l probex.1.gz warns: $(cat "$work/warnings")"
grep -qF "       $prefix/share/zardex-video-utilities/machines/" "$work/page" ||
  fail "probex.1.gz does not name the prefix as given: $(grep -F machines/ "$work/page")"

for setting in "DESTDIR=$work/back\\slash" "PREFIX=/opt/back\\slash"; do
  if install DESTDIR="$work/refused" "$setting" >"$work/log" 2>&1; then
    fail "$setting is installed"
  fi
  grep -q "DESTDIR and the prefix may not hold a backslash" "$work/log" ||
    fail "$setting: no line says why: $(tail -n 3 "$work/log")"
done
for made in refused back "back\\slash"; do
  [ -e "$work/$made" ] && fail "a refused install installed something in $made"
done
[ "$status" = 0 ] && echo "make install: DESTDIR and PREFIX as plain text"
exit "$status"
