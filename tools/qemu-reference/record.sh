#!/bin/sh
# Records what QEMU's PC answers a program on each of Debian's VGA ROM
# builds: boots the probe (probe.cpp) with the ROM on the device it was
# built for and writes the probe's lines, under the QEMU command, QEMU's
# version and the ROM file's SHA-256 that produced them, to
# tests/rom_reference/NAME.txt. The ROM machine is held to these files in
# make check (tests/e2e/rom_reference_test.cpp), which records one again
# with -o when the installed ROM or QEMU is not the one it names.
#   sh tools/qemu-reference/record.sh           every build
#   sh tools/qemu-reference/record.sh NAME...   only these
#   -o DIR     write NAME.txt into DIR instead
#   -r FILE    (one NAME) put FILE on the build's device instead of its ROM
set -eu

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
out_dir="$top/tests/rom_reference"
rom_file=
while getopts o:r: option; do
  case $option in
  o) out_dir=$OPTARG ;;
  r) rom_file=$(cd "$(dirname "$OPTARG")" && pwd)/$(basename "$OPTARG") ;;
  *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ -n "$rom_file" ] && [ $# -ne 1 ]; then
  echo "record.sh: -r FILE takes one build's NAME" >&2
  exit 2
fi
command -v qemu-system-i386 >/dev/null ||
  { echo "record.sh: qemu-system-i386 is not installed (Debian's qemu-system-x86)" >&2; exit 1; }
qemu_version=$(qemu-system-i386 --version | head -n 1 | sed 's/.*version //')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seabios=/usr/share/seabios
lgpl=/usr/share/vgabios

# NAME, ROM file, and the QEMU options that put it on its device. A ROM a
# device loads by its file name (the ISA VGA's vgabios.bin, ramfb's
# vgabios-ramfb.bin) is found through a directory given with -L.
builds() {
  cat <<LIST
seabios-stdvga $seabios/vgabios-stdvga.bin -device VGA,romfile=$seabios/vgabios-stdvga.bin
seabios-isavga $seabios/vgabios-isavga.bin -L @dir -device isa-vga
seabios-vmware $seabios/vgabios-vmware.bin -device vmware-svga,romfile=$seabios/vgabios-vmware.bin
seabios-qxl $seabios/vgabios-qxl.bin -device qxl-vga,romfile=$seabios/vgabios-qxl.bin
seabios-virtio $seabios/vgabios-virtio.bin -device virtio-vga,romfile=$seabios/vgabios-virtio.bin
seabios-cirrus $seabios/vgabios-cirrus.bin -device cirrus-vga,romfile=$seabios/vgabios-cirrus.bin
seabios-ati $seabios/vgabios-ati.bin -device ati-vga,model=rv100,romfile=$seabios/vgabios-ati.bin
seabios-bochs-display $seabios/vgabios-bochs-display.bin -device VGA,romfile=$seabios/vgabios-bochs-display.bin
seabios-ramfb $seabios/vgabios-ramfb.bin -L @dir -device ramfb
lgpl-vgabios $lgpl/vgabios.bin -device VGA,romfile=$lgpl/vgabios.bin
lgpl-vmware $lgpl/vgabios.vmware.bin -device vmware-svga,romfile=$lgpl/vgabios.vmware.bin
lgpl-qxl $lgpl/vgabios.qxl.bin -device qxl-vga,romfile=$lgpl/vgabios.qxl.bin
lgpl-cirrus $lgpl/vgabios.cirrus.bin -device cirrus-vga,romfile=$lgpl/vgabios.cirrus.bin
LIST
}
for name in "$@"; do
  builds | grep -q "^$name " || { echo "record.sh: there is no build $name" >&2; exit 2; }
done

# The probe: a boot sector and the code it reads after it.
flags="-I$top -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pic \
  -fno-asynchronous-unwind-tables -fno-stack-protector -Wall -Wextra -Werror"
g++ $flags -c "$here/probe.cpp" -o "$work/probe.o"
g++ -m16 -c "$here/boot.S" -o "$work/boot.o"
ld -m elf_i386 -z noexecstack -T "$here/probe.ld" -o "$work/probe.elf" "$work/boot.o" "$work/probe.o"
objcopy -O binary "$work/probe.elf" "$work/probe.img"

mkdir -p "$out_dir"
builds | while read -r name rom options; do
  if [ $# -gt 0 ]; then
    case " $* " in *" $name "*) ;; *) continue ;; esac
  fi
  if [ -n "$rom_file" ]; then
    options=$(echo "$options" | sed "s|$rom|$rom_file|g")
    rom=$rom_file
  fi
  # The directory -L names holds the ROM under the file name the device asks for.
  rm -rf "$work/dir" && mkdir "$work/dir"
  ln -s "$rom" "$work/dir/vgabios.bin"
  ln -s "$rom" "$work/dir/vgabios-ramfb.bin"
  options=$(echo "$options" | sed "s|@dir|$work/dir|")
  rm -f "$work/answers.txt"
  # The probe ends QEMU through the debug-exit port: exit status 3.
  status=0
  timeout 60 qemu-system-i386 -display none -nodefaults $options \
    -drive file="$work/probe.img",format=raw,if=ide \
    -chardev file,id=probe,path="$work/answers.txt" \
    -device isa-debugcon,iobase=0x404,chardev=probe \
    -device isa-debug-exit,iobase=0xf4,iosize=4 -no-reboot || status=$?
  if [ "$status" -ne 3 ] || [ "$(tail -n 1 "$work/answers.txt")" != end ]; then
    echo "record.sh: $name: QEMU ended with status $status before the probe's end" >&2
    exit 1
  fi
  shown=$(echo "$options" | sed "s|$work/dir|DIR|")
  {
    echo "# What QEMU answers on this ROM build, recorded by tools/qemu-reference/record.sh."
    echo "# DIR holds the ROM under the file name the device loads; PROBE is the probe's boot image."
    echo "qemu_version $qemu_version"
    echo "rom_sha256 $(sha256sum <"$rom" | cut -c 1-64)"
    echo "qemu qemu-system-i386 -display none -nodefaults $shown -drive file=PROBE,format=raw,if=ide -chardev file,id=probe,path=ANSWERS -device isa-debugcon,iobase=0x404,chardev=probe -device isa-debug-exit,iobase=0xf4,iosize=4 -no-reboot"
    echo "rom $rom"
    cat "$work/answers.txt"
  } >"$out_dir/$name.txt"
  echo "$name: $(grep -c '^mode ' "$out_dir/$name.txt") modes"
done
