#!/bin/sh
# Records what QEMU's processor does with each form of the string
# instructions: boots the probe (string_probe.S, after string_boot.S) on
# QEMU's PC with its standard VGA and writes the probe's lines, under the
# QEMU command that produced them, to tests/rom_reference/
# string-instructions.txt. The ROM machine runs the same probe as a ROM's
# handler and is held to these lines in make check
# (tests/unit/host/port_string_test.cpp).
#   sh tools/qemu-reference/record-strings.sh
set -eu

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
out="$top/tests/rom_reference/string-instructions.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

as --32 "$here/string_boot.S" -o "$work/boot.o"
ld -m elf_i386 -e StringBoot -Ttext 0x7C00 --oformat binary -o "$work/boot.bin" "$work/boot.o"
as --32 "$here/string_probe.S" -o "$work/probe.o"
ld -m elf_i386 -e StringProbe -Ttext 0 --oformat binary -o "$work/probe.bin" "$work/probe.o"
cat "$work/boot.bin" "$work/probe.bin" >"$work/disk.img"
truncate -s 64K "$work/disk.img"

# SeaBIOS and its VGA ROM write their own log to the same port first; the
# probe's lines follow the boot's. The debug-exit port ends QEMU with 3.
options="-display none -nodefaults -device VGA -drive file=DISK,format=raw,if=ide \
-chardev file,id=log,path=LOG -device isa-debugcon,iobase=0x402,chardev=log \
-device isa-debug-exit,iobase=0xf4,iosize=4 -no-reboot"
status=0
timeout 60 qemu-system-i386 $(echo "$options" | sed "s|DISK|$work/disk.img|; s|LOG|$work/log.txt|") ||
  status=$?
sed -n '/^Booting from 0000:7c00$/,$p' "$work/log.txt" | sed '1d' >"$work/lines.txt"
if [ "$status" -ne 3 ] || [ "$(tail -n 1 "$work/lines.txt")" != end ]; then
  echo "record-strings.sh: QEMU ended with status $status before the probe's end" >&2
  exit 1
fi
{
  echo "# What QEMU $(qemu-system-i386 --version | head -n 1 | sed 's/.*version //') does with the string instructions probe, recorded by tools/qemu-reference/record-strings.sh."
  echo "qemu qemu-system-i386 $options"
  sed '$d' "$work/lines.txt"
} >"$out"
echo "string-instructions: $(($(wc -l <"$out") - 2)) cases"
