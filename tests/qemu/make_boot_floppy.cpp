// Writes a boot floppy of the stand-in DOS that runs a program, or several
// in turn:
//
//   make_boot_floppy BOOT.bin STANDIN.BIN PROGRAM.COM INPUT OUTPUT.img
//                    [--overlay OVERLAY.COM] [--pause-at-bell]
//                    [--then PROGRAM.COM INPUT]... [ARGUMENTS...]
//
// INPUT is a file whose bytes are the program's standard input; the
// arguments after the options make the first program's command tail, each
// after a blank. Each --then adds a run after the others, without a tail.
// Then, for example:
//   qemu-system-i386 -nodefaults -vga std -display none -no-reboot
//     -drive file=OUTPUT.img,format=raw,if=floppy -serial file:out
//     -serial file:err -serial file:state -device isa-debug-exit,iobase=0xf4
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/qemu/boot_floppy.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: make_boot_floppy BOOT.bin STANDIN.BIN PROGRAM.COM INPUT OUTPUT.img"
                 " [--overlay OVERLAY.COM] [--pause-at-bell] [--then PROGRAM.COM INPUT]..."
                 " [ARGUMENTS...]\n";
    return 2;
  }
  try {
    FloppyContents contents;
    contents.bootSector = ReadFile(argv[1]);
    contents.standIn = ReadFile(argv[2]);
    FloppyRun run;
    run.program = ReadFile(argv[3]);
    run.input = ReadFile(argv[4]);
    std::vector<FloppyRun> further;
    int at = 6;
    for (; at < argc; ++at) {
      std::string option = argv[at];
      if (option == "--overlay" && at + 1 < argc) {
        contents.overlay = ReadFile(argv[++at]);
      } else if (option == "--pause-at-bell") {
        contents.pauseAtBell = true;
      } else if (option == "--then" && at + 2 < argc) {
        FloppyRun next;
        next.program = ReadFile(argv[++at]);
        next.input = ReadFile(argv[++at]);
        further.push_back(next);
      } else {
        break;
      }
    }
    for (; at < argc; ++at) run.tail += std::string(" ") + argv[at];
    contents.runs.push_back(run);
    contents.runs.insert(contents.runs.end(), further.begin(), further.end());
    std::string image = BootFloppyImage(contents);
    std::ofstream out(argv[5], std::ios::binary);
    out << image;
    if (!out) throw std::runtime_error(std::string(argv[5]) + ": cannot be written");
  } catch (const std::exception& fault) {
    std::cerr << "make_boot_floppy: " << fault.what() << "\n";
    return 1;
  }
  return 0;
}
