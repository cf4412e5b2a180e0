#!/bin/sh
# The stand-in DOS's own edges, on QEMU's PC: a program that ends with an
# exit code of its own (INT 21h AX=4C05h) leaves it on the state port and
# in QEMU's status (5 * 2 + 1), and one that asks for a DOS function the
# stand-in does not serve (AH=30h, the DOS version) is stopped there, with
# its registers reported, before it can go on.
#
#   standin_check.sh MAKE_BOOT_FLOPPY BOOT_SECTOR STANDIN
set -eu
if [ $# -ne 3 ]; then
  echo "usage: $0 MAKE_BOOT_FLOPPY BOOT_SECTOR STANDIN" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty"

# boot NAME: runs $work/NAME.COM; QEMU's status in $status.
boot() {
  "$1" "$2" "$3" "$work/$4.COM" "$work/empty" "$work/$4.img"
  status=0
  timeout -s KILL 30 qemu-system-i386 -nodefaults -accel tcg -display none -no-reboot -m 32 \
    -drive "file=$work/$4.img,format=raw,if=floppy,readonly=on" -serial "file:$work/$4.out" \
    -serial "file:$work/$4.err" -serial "file:$work/$4.state" \
    -device isa-debug-exit,iobase=0xf4,iosize=4 -M pc -vga std || status=$?
}

failed=0
# mov ax, 4C05h; int 21h
printf '\270\005\114\315\041' >"$work/EXIT5.COM"
boot "$@" EXIT5
expected="exit 05
video-mode-at-start 03
video-mode 03
vbe-mode 0003
keys"
if [ "$status" != 11 ] || [ "$(cat "$work/EXIT5.state")" != "$expected" ]; then
  echo "exit code 5: QEMU status $status, state:" >&2
  cat "$work/EXIT5.state" >&2
  failed=1
fi

# mov ah, 30h; int 21h; mov ax, 4C00h; int 21h
printf '\264\060\315\041\270\000\114\315\041' >"$work/VERSION.COM"
boot "$@" VERSION
expected="unserved INT 21h AX=3000 BX=0000 CX=0000 DX=0000 at 5000:0102"
if [ "$status" != 255 ] || [ "$(cat "$work/VERSION.state")" != "$expected" ]; then
  echo "unserved function: QEMU status $status, state:" >&2
  cat "$work/VERSION.state" >&2
  failed=1
fi
[ "$failed" = 0 ] && echo "the stand-in DOS passes on the exit code and stops an unserved call"
exit $failed
