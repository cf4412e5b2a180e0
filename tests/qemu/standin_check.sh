#!/bin/sh
# The stand-in DOS's own edges, on QEMU's PC: a program that ends with an
# exit code of its own (INT 21h AX=4C05h) leaves it on the state port and
# in QEMU's status (5 * 2 + 1), and one that asks for a DOS function the
# stand-in does not serve (AH=30h, the DOS version) is stopped there, with
# its registers reported, before it can go on. Two programs in one boot
# are reported one after the other, the second starting as after a boot of
# its own: the first's key taken from the keyboard buffer and the vector it
# set put back.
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

# boot NAME [--then PROGRAM.COM INPUT]: runs $work/NAME.COM (then the
# others); QEMU's status in $status.
boot() {
  make_floppy=$1
  boot_sector=$2
  standin=$3
  name=$4
  shift 4
  "$make_floppy" "$boot_sector" "$standin" "$work/$name.COM" "$work/empty" "$work/$name.img" "$@"
  status=0
  timeout -s KILL 30 qemu-system-i386 -nodefaults -accel tcg -display none -no-reboot -m 32 \
    -drive "file=$work/$name.img,format=raw,if=floppy,readonly=on" -serial "file:$work/$name.out" \
    -serial "file:$work/$name.err" -serial "file:$work/$name.state" \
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
keys
output-bytes 00000000
error-bytes 00000000"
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
# KEEP.COM: types "a" into the keyboard buffer (INT 16h AH=05h), sets
# vector 60h to its 0077h, writes its first byte, ends with exit code 1:
# mov ah, 05h; mov cx, 1E61h; int 16h; mov dx, 0077h; mov ax, 2560h;
# int 21h; mov ah, 40h; mov bx, 1; mov cx, 1; mov dx, 0100h; int 21h;
# mov ax, 4C01h; int 21h
printf '\264\005\271\141\036\315\026\272\167\000\270\140\045\315\041' >"$work/KEEP.COM"
printf '\264\100\273\001\000\271\001\000\272\000\001\315\041\270\001\114\315\041' \
  >>"$work/KEEP.COM"
# VECTOR.COM: ends with the low byte of vector 60h's offset as exit code:
# mov ax, 3560h; int 21h; mov al, bl; mov ah, 4Ch; int 21h
printf '\270\140\065\315\041\210\330\264\114\315\041' >"$work/VECTOR.COM"
boot "$@" VECTOR
alone=$(sed -n 's/^exit //p' "$work/VECTOR.state")
boot "$@" KEEP --then "$work/VECTOR.COM" "$work/empty"
expected="exit 01
video-mode-at-start 03
video-mode 03
vbe-mode 0003
keys 1E61
output-bytes 00000001
error-bytes 00000000
exit $alone
video-mode-at-start 03
video-mode 03
vbe-mode 0003
keys
output-bytes 00000000
error-bytes 00000000"
if [ -z "$alone" ] || [ "$alone" = 77 ] || [ "$status" != $((0x$alone * 2 + 1)) ] ||
  [ "$(cat "$work/KEEP.state")" != "$expected" ] || [ "$(od -An -tx1 "$work/KEEP.out")" != " b4" ]; then
  echo "two programs in one boot: QEMU status $status, vector 60h alone [$alone], state:" >&2
  cat "$work/KEEP.state" >&2
  failed=1
fi
[ "$failed" = 0 ] &&
  echo "the stand-in DOS passes on the exit code, stops an unserved call and runs programs in turn"
exit $failed
