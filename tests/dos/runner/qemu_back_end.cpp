// The QEMU back end of the DOS runner (qemu_back_end.h).
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/vbe_blocks.h"
#include "e2e/png_reading.h"
#include "tests/dos/runner/processes.h"
#include "tests/dos/runner/qemu_back_end.h"
#include "tests/qemu/boot_floppy.h"
#include "tests/qemu/case_selection.h"
#include "tests/support/run_transcripts.h"

namespace fs = std::filesystem;

namespace {

using dos_runner::RunProcess;
using dos_runner::StartProcess;
using dos_runner::StopProcess;
using dos_runner::WorkFolder;
using qemu_cases::BootSeconds;
using qemu_cases::Case;
using qemu_cases::ConfirmationSeconds;
using run_transcripts::Hex;
using run_transcripts::ReadFile;
using run_transcripts::UpperName;
using run_transcripts::WithHostBufferAddresses;
using run_transcripts::WriteFile;

// The stand-in DOS runs a program with its prefix at 5000h.
constexpr unsigned DosProgramSegment = 0x5000;

struct Setup {
  std::string machine;
  std::vector<std::string> qemuArguments;
  std::string rom;       // the machine's video ROM for the ROM machine, or ""
  fs::path booted = "";  // the folder of the machine's boot when the tests share one, or ""
  // VIDCAP's capture from that boot, when it saved the ROM: rom:CAPTURE
  // runs the ROM as QEMU left it.
  std::string capture = "";
  fs::path build = ZT_BUILD_DIR;
  fs::path source = ZT_SOURCE_DIR;
};

// A picture of QEMU's screen taken at a bell, with the VBE mode then in force.
struct Picture {
  unsigned mode = 0;
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, row by row
};

struct Outcome {
  std::string out, err;
  int status = -1;
};

std::string ComName(const std::string& program) {
  return UpperName(program) + ".COM";
}

// The offset of the DOS program's real-mode arena (its first block is the
// controller buffer), from the symbol table of its ELF file (32-bit), read
// once a program; 0 when it has none.
unsigned ArenaOffset(const Setup& setup, const std::string& program) {
  static std::map<std::string, unsigned> known;
  auto found = known.find(program);
  if (found != known.end()) return found->second;
  unsigned& offset = known[program];
  std::string elf = ReadFile(setup.build / "dos" / (UpperName(program) + ".elf"));
  auto fits = [&](std::size_t at, std::size_t bytes) {
    return at <= elf.size() && bytes <= elf.size() - at;
  };
  Elf32_Ehdr header;
  if (!fits(0, sizeof header)) return offset;
  std::memcpy(&header, elf.data(), sizeof header);
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    Elf32_Shdr table;
    std::size_t at = header.e_shoff + std::size_t{i} * sizeof table;
    if (!fits(at, sizeof table)) break;
    std::memcpy(&table, elf.data() + at, sizeof table);
    Elf32_Shdr names;
    std::size_t namesAt = header.e_shoff + std::size_t{table.sh_link} * sizeof names;
    if (table.sh_type != SHT_SYMTAB || !fits(namesAt, sizeof names)) continue;
    std::memcpy(&names, elf.data() + namesAt, sizeof names);
    for (std::size_t entry = 0; entry + sizeof(Elf32_Sym) <= table.sh_size;
         entry += sizeof(Elf32_Sym)) {
      Elf32_Sym symbol;
      if (!fits(table.sh_offset + entry, sizeof symbol)) break;
      std::memcpy(&symbol, elf.data() + table.sh_offset + entry, sizeof symbol);
      std::size_t name = std::size_t{names.sh_offset} + symbol.st_name;
      static constexpr char Arena[] = "_ZN12_GLOBAL__N_15ArenaE";  // (anonymous namespace)::Arena
      if (fits(name, sizeof Arena) && std::memcmp(elf.data() + name, Arena, sizeof Arena) == 0) {
        offset = symbol.st_value;
      }
    }
  }
  return offset;
}

struct QemuRun {
  std::vector<Picture> pictures;
  std::string out, err;
  std::map<std::string, std::string> state;  // "exit" -> "00", ...
  std::string fault;                         // what went wrong, or ""
};

// A PPM picture (P6, 255 as the largest value), as QEMU's screendump writes it.
bool ReadPicture(const fs::path& path, Picture& picture) {
  std::string bytes = ReadFile(path);
  std::istringstream header(bytes);
  std::string magic;
  unsigned largest = 0;
  header >> magic >> picture.width >> picture.height >> largest;
  if (magic != "P6" || largest != 255 || !header) return false;
  std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  std::size_t size = std::size_t{picture.width} * picture.height * 3;
  if (bytes.size() < start + size) return false;
  picture.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                     bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
  return true;
}

// Runs QEMU with its monitor and serial port 4 on pipes: at each bell the
// stand-in DOS names the VBE mode on port 4 and waits; the monitor's
// screendump takes the picture, and a byte on port 4 lets the program go
// on to read its key. QEMU's exit status, or -1.
int RunWithPictures(std::vector<std::string> argv, const fs::path& work,
                    std::vector<Picture>& pictures, std::string& fault) {
  for (const char* name : {"monitor.in", "monitor.out", "bell.in", "bell.out"}) {
    fs::remove(work / name);
    mkfifo((work / name).c_str(), 0600);
  }
  argv.insert(argv.end(), {"-monitor", "pipe:" + (work / "monitor").string(), "-serial",
                           "pipe:" + (work / "bell").string()});
  pid_t child = StartProcess({argv, {}, "/dev/null", work / "qemu.out", work / "qemu.err"});
  // Read and write ends both open here, so no open waits for QEMU's.
  int monitorIn = open((work / "monitor.in").c_str(), O_RDWR);
  int monitorOut = open((work / "monitor.out").c_str(), O_RDWR);
  int bellIn = open((work / "bell.in").c_str(), O_RDWR);
  int bellOut = open((work / "bell.out").c_str(), O_RDWR);
  std::string monitorText, bellText;
  std::size_t prompts = 0;
  int status = -1;
  auto readSome = [](int fd, std::string& into) {
    char bytes[512];
    ssize_t got = read(fd, bytes, sizeof bytes);
    if (got > 0) into.append(bytes, static_cast<std::size_t>(got));
  };
  auto countPrompts = [&] {
    std::size_t count = 0;
    for (std::size_t at = monitorText.find("(qemu) "); at != std::string::npos;
         at = monitorText.find("(qemu) ", at + 1)) {
      ++count;
    }
    return count;
  };
  // The whole boot within the time limit, as for a boot without pictures.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(ConfirmationSeconds);
  for (int idle = 0;
       idle < ConfirmationSeconds * 10 && std::chrono::steady_clock::now() < deadline;) {
    int wstatus = 0;
    if (waitpid(child, &wstatus, WNOHANG) == child) {
      status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
      child = -1;
      break;
    }
    pollfd fds[2] = {{bellOut, POLLIN, 0}, {monitorOut, POLLIN, 0}};
    if (poll(fds, 2, 100) <= 0) {
      ++idle;
      continue;
    }
    if (fds[1].revents & POLLIN) readSome(monitorOut, monitorText);
    if (!(fds[0].revents & POLLIN)) continue;
    readSome(bellOut, bellText);
    std::size_t end = bellText.find('\n');
    if (end == std::string::npos) continue;
    std::string bell = bellText.substr(0, end);
    bellText.erase(0, end + 1);
    if (bell.size() != 5 || bell[0] != 'B') {
      fault = "the stand-in DOS sent \"" + bell + "\" at a bell";
      break;
    }
    // The banner's prompt first, then one more after each command.
    while (countPrompts() < 1 + pictures.size()) readSome(monitorOut, monitorText);
    fs::path shot = work / ("picture" + std::to_string(pictures.size() + 1) + ".ppm");
    std::string command = "screendump " + shot.string() + "\n";
    if (write(monitorIn, command.data(), command.size()) < 0) break;
    prompts = 2 + pictures.size();
    while (countPrompts() < prompts) readSome(monitorOut, monitorText);
    Picture picture;
    picture.mode = static_cast<unsigned>(std::stoul(bell.substr(1), nullptr, 16));
    if (!ReadPicture(shot, picture)) {
      fault = "the picture " + shot.string() + " cannot be read";
      break;
    }
    pictures.push_back(picture);
    if (write(bellIn, "g", 1) < 0) break;
    idle = 0;
  }
  if (child > 0) {
    StopProcess(child);
    if (fault.empty())
      fault = "QEMU did not end within " + std::to_string(ConfirmationSeconds) + " seconds";
  }
  for (int fd : {monitorIn, monitorOut, bellIn, bellOut}) close(fd);
  return status;
}

// Runs the cases in turn in one boot of QEMU (a case with the overlay
// alone): the stand-in DOS reports each run on the state port, ending with
// how many bytes it wrote to standard output and to standard error, which
// divide the two outputs between the runs. One QemuRun for each case.
std::vector<QemuRun> RunOnQemu(const Setup& setup, const fs::path& work,
                               const std::vector<Case>& rows) {
  std::vector<QemuRun> runs(rows.size());
  auto faultForAll = [&](const std::string& fault) {
    for (QemuRun& run : runs) run.fault = fault;
    return runs;
  };
  const bool overlay = rows.size() == 1 && rows[0].overlay;
  FloppyContents contents;
  fs::path qemuDir = setup.build / "tests" / "qemu";
  contents.bootSector = ReadFile(qemuDir / "boot_sector.bin");
  contents.standIn = ReadFile(qemuDir / "STANDIN.BIN");
  for (const Case& row : rows) {
    FloppyRun run;
    run.program = ReadFile(setup.build / "dos" / ComName(row.program));
    for (const std::string& arg : row.args) run.tail += " " + arg;
    run.input = row.keys;
    contents.runs.push_back(run);
  }
  if (overlay) {
    contents.overlay = ReadFile(qemuDir / "UNIVBE.COM");
    contents.pauseAtBell = true;
  }
  try {
    WriteFile(work / "floppy.img", BootFloppyImage(contents));
  } catch (const std::exception& fault) {
    return faultForAll(fault.what());
  }
  for (const char* name : {"out", "err", "state"}) fs::remove(work / name);
  const int seconds = BootSeconds(rows.size(), overlay);
  std::vector<std::string> argv = {
      "qemu-system-i386",
      "-nodefaults",
      "-accel",
      "tcg",
      "-display",
      "none",
      "-no-reboot",
      "-m",
      "32",
      "-drive",
      "file=" + (work / "floppy.img").string() + ",format=raw,if=floppy,readonly=on",
      "-serial",
      "file:" + (work / "out").string(),
      "-serial",
      "file:" + (work / "err").string(),
      "-serial",
      "file:" + (work / "state").string(),
      "-device",
      "isa-debug-exit,iobase=0xf4,iosize=4"};
  argv.insert(argv.end(), setup.qemuArguments.begin(), setup.qemuArguments.end());
  int status;
  if (overlay) {
    std::string fault;
    status = RunWithPictures(argv, work, runs[0].pictures, fault);
    if (!fault.empty()) return faultForAll(fault);
  } else {
    status = RunProcess({argv, {}, "/dev/null", work / "qemu.out", work / "qemu.err", seconds});
  }
  std::string out = ReadFile(work / "out");
  std::string err = ReadFile(work / "err");
  // Each run's lines end with its "error-bytes"; a run cut short has only
  // some, or none.
  std::vector<std::map<std::string, std::string>> states(1);
  std::istringstream lines(ReadFile(work / "state"));
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t blank = line.find(' ');
    std::string key = line.substr(0, blank);
    states.back()[key] = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (key == "error-bytes") states.emplace_back();
  }
  std::size_t outAt = 0, errAt = 0;
  std::string stopped;  // why the boot ended before the runs that follow
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QemuRun& run = runs[i];
    if (!stopped.empty()) {
      run.fault = "QEMU ended before this case ran: " + stopped;
      continue;
    }
    run.state = i < states.size() ? states[i] : std::map<std::string, std::string>{};
    if (run.state.count("output-bytes") && run.state.count("error-bytes")) {
      std::size_t outBytes = std::stoul(run.state["output-bytes"], nullptr, 16);
      std::size_t errBytes = std::stoul(run.state["error-bytes"], nullptr, 16);
      run.out = out.substr(std::min(outAt, out.size()), outBytes);
      run.err = err.substr(std::min(errAt, err.size()), errBytes);
      outAt += outBytes;
      errAt += errBytes;
    } else {
      // The run did not end: all that came after the runs before is its.
      run.out = out.substr(std::min(outAt, out.size()));
      run.err = err.substr(std::min(errAt, err.size()));
    }
    if (run.state.count("unserved")) {
      run.fault =
          "the stand-in DOS was asked for what it does not serve: INT 21h " + run.state["unserved"];
    } else if (!run.state.count("error-bytes")) {
      run.fault = status == -1 ? "QEMU did not end within " + std::to_string(seconds) + " seconds"
                               : "QEMU ended (status " + std::to_string(status) +
                                     ") before the program: " + ReadFile(work / "qemu.err") +
                                     ReadFile(work / "state");
    } else if (i + 1 == rows.size() &&
               status != static_cast<int>(std::stoul(run.state["exit"], nullptr, 16)) * 2 + 1) {
      run.fault = "QEMU's status " + std::to_string(status) + " does not match the exit code";
    } else if (i + 1 == rows.size() && (outAt != out.size() || errAt != err.size())) {
      run.fault = "the outputs hold more than the runs wrote";
    }
    if (!run.fault.empty()) stopped = "in " + rows[i].name + ", " + run.fault;
  }
  return runs;
}

// Every case on QEMU, in the boots Boots shares them out to.
std::vector<QemuRun> RunInBoots(const Setup& setup, const fs::path& work,
                                const std::vector<Case>& cases) {
  std::vector<QemuRun> runs;
  for (const auto& [first, end] : qemu_cases::Boots(cases)) {
    std::vector<QemuRun> some =
        RunOnQemu(setup, work,
                  std::vector<Case>(cases.begin() + static_cast<std::ptrdiff_t>(first),
                                    cases.begin() + static_cast<std::ptrdiff_t>(end)));
    runs.insert(runs.end(), some.begin(), some.end());
  }
  return runs;
}

// A case's run kept in `folder` for the tests that read it (see "boot"):
// NAME.out, NAME.err, NAME.state (its state lines) and NAME.fault.
void SaveRun(const fs::path& folder, const std::string& name, const QemuRun& run) {
  WriteFile(folder / (name + ".out"), run.out);
  WriteFile(folder / (name + ".err"), run.err);
  std::string state;
  for (const auto& [key, value] : run.state) state += key + " " + value + "\n";
  WriteFile(folder / (name + ".state"), state);
  WriteFile(folder / (name + ".fault"), run.fault);
}

QemuRun LoadRun(const fs::path& folder, const std::string& name) {
  QemuRun run;
  if (!fs::exists(folder / (name + ".fault"))) {
    run.fault = "the boot test left no run of this case in " + folder.string();
    return run;
  }
  run.out = ReadFile(folder / (name + ".out"));
  run.err = ReadFile(folder / (name + ".err"));
  run.fault = ReadFile(folder / (name + ".fault"));
  std::istringstream lines(ReadFile(folder / (name + ".state")));
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t blank = line.find(' ');
    run.state[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
  }
  return run;
}

// On the built-in MACHINE, or on `machine` when given; with the overlay on
// top when the case has it, and screenshots into work/shots when asked.
Outcome RunOnLinux(const Setup& setup, const fs::path& work, const Case& row,
                   const std::string& machine = "", bool screenshots = false) {
  Outcome outcome;
  WriteFile(work / "keys", row.keys);
  std::vector<std::string> argv = {(fs::path(ZT_PROGRAM_DIR) / row.program).string()};
  argv.insert(argv.end(), row.args.begin(), row.args.end());
  // The trace adds the words of the keystrokes left to the report at the
  // exit; it goes to standard error only.
  std::vector<std::string> environment = {
      "PCSIM_MACHINE=" + (machine.empty() ? setup.machine : machine), "PCSIM_TRACE=1"};
  if (row.overlay) environment.push_back("PCSIM_TSR=univbe");
  if (screenshots) {
    fs::remove_all(work / "shots");
    environment.push_back("PCSIM_SCREENSHOTS=" + (work / "shots").string());
  }
  outcome.status =
      RunProcess({argv, environment, work / "keys", work / "host.out", work / "host.err", 120});
  outcome.out = ReadFile(work / "host.out");
  outcome.err = ReadFile(work / "host.err");
  return outcome;
}

// The words of "left in the keyboard buffer: ... [1F53 1E41]" on the
// simulated PC's standard error, "" for none.
std::string HostKeystrokes(const std::string& err) {
  std::size_t at = err.find("left in the keyboard buffer: ");
  if (at == std::string::npos) return "";
  std::size_t open = err.find('[', at);
  std::size_t close = err.find(']', open);
  if (open == std::string::npos || close == std::string::npos) return "?";
  return err.substr(open + 1, close - open - 1);
}

std::string Diff(const std::string& expected, const std::string& actual) {
  return run_transcripts::Diff(expected, actual, "Linux", "QEMU");
}

// The QEMU run against the Linux program's on the built-in machine, or on
// `machine` when given (the ROM machine on the machine's ROM).
std::vector<std::string> Differences(const Setup& setup, const fs::path& work, const Case& row,
                                     QemuRun& dos, const std::string& machine = "") {
  Outcome host = RunOnLinux(setup, work, row, machine);
  std::vector<std::string> faults;
  std::string where = machine.empty() ? "on Linux" : "on " + machine;
  std::string out =
      WithHostBufferAddresses(dos.out, DosProgramSegment, ArenaOffset(setup, row.program));
  if (out != host.out) faults.push_back("output differs " + where + ": " + Diff(host.out, out));
  int code = static_cast<int>(std::stoul(dos.state["exit"], nullptr, 16));
  if (code != host.status) {
    faults.push_back("exit code " + std::to_string(code) + ", " + where + " " +
                     std::to_string(host.status) + " (" + host.err.substr(0, 300) + ")");
  }
  if (dos.state["keys"] != HostKeystrokes(host.err)) {
    faults.push_back("keystrokes left [" + dos.state["keys"] + "], " + where + " [" +
                     HostKeystrokes(host.err) + "]");
  }
  if (dos.state["video-mode"] != dos.state["video-mode-at-start"]) {
    faults.push_back("video mode " + dos.state["video-mode"] + " at the end, " +
                     dos.state["video-mode-at-start"] + " at the start");
  }
  return faults;
}

// On a machine whose ROM the ROM machine runs, the same case on
// rom:FILE must print what the DOS program printed on QEMU too.
std::vector<std::string> Faults(const Setup& setup, const fs::path& work, const Case& row,
                                QemuRun& dos) {
  if (!dos.fault.empty()) return {dos.fault};
  std::vector<std::string> faults = Differences(setup, work, row, dos);
  for (const std::string& rom : {setup.rom, setup.capture}) {
    if (rom.empty()) continue;
    for (const std::string& fault : Differences(setup, work, row, dos, "rom:" + rom)) {
      faults.push_back(fault);
    }
  }
  return faults;
}

// What QEMU's screen should show at a bell: SCRHUNT's frame (rows
// 0 and H - 1, columns 0 and W - 1, colour 15) as the video BIOS really
// draws it. The LGPL VGABios writes no pixel in a VBE mode. SeaBIOS writes
// an 8-bit pixel through the 64K window at A000h at (y * pitch + x) cut to
// 16 bits, switching no bank, so from the 64K boundary on a pixel lands in
// the first 64K of the screen; its 4-bit VBE modes (102h, 104h, 106h) show
// no pixel; other depths, and the standard VGA modes, land where they
// belong.
struct ModeShape {
  unsigned width = 0, height = 0, pitch = 0, bitsPerPixel = 0;
};

bool ShapeOf(const nlohmann::json& profile, unsigned mode, ModeShape& shape) {
  char key[12];
  std::snprintf(key, sizeof key, "0x%x", mode);
  if (!profile.contains("vbe") || !profile["vbe"].is_object() ||
      !profile["vbe"]["modes"].contains(key)) {
    return false;
  }
  std::string hex = profile["vbe"]["modes"][key].value("raw_hex", "");
  auto byteAt = [&](std::size_t at) {
    return at * 2 + 2 <= hex.size()
               ? static_cast<unsigned>(std::stoul(hex.substr(at * 2, 2), nullptr, 16))
               : 0u;
  };
  auto wordAt = [&](std::size_t at) { return byteAt(at) | byteAt(at + 1) << 8; };
  shape.pitch = wordAt(mode_info::BytesPerScanLine);
  shape.width = wordAt(mode_info::XResolution);
  shape.height = wordAt(mode_info::YResolution);
  shape.bitsPerPixel = byteAt(mode_info::BitsPerPixel);
  return true;
}

// One byte a pixel, 1 where the frame lights it: the test code is built
// without optimisation, where bytes through a pointer cost far less than a
// vector of bits.
std::vector<uint8_t> ExpectedFrame(unsigned mode, const ModeShape& shape, bool lgpl) {
  std::vector<uint8_t> lit(std::size_t{shape.width} * shape.height, 0);
  uint8_t* pixels = lit.data();
  if ((lgpl || shape.bitsPerPixel == 4) && mode >= 0x100) return lit;
  auto plot = [&](unsigned x, unsigned y) {
    if (shape.bitsPerPixel == 8) {
      unsigned at = (y * shape.pitch + x) & 0xFFFF;
      x = at % shape.pitch;
      y = at / shape.pitch;
    }
    if (x < shape.width && y < shape.height) pixels[std::size_t{y} * shape.width + x] = 1;
  };
  unsigned w = shape.width, h = shape.height;
  for (unsigned x = 0; x < w; ++x) plot(x, 0);
  for (unsigned y = 1; y < h; ++y) plot(w - 1, y);
  for (unsigned x = 0; x + 1 < w; ++x) plot(x, h - 1);
  for (unsigned y = 1; y + 1 < h; ++y) plot(0, y);
  return lit;
}

std::vector<std::string> PictureFaults(const nlohmann::json& profile, bool lgpl,
                                       const Picture& picture, std::size_t index) {
  std::string which = "picture " + std::to_string(index) + " (mode " + Hex(picture.mode) + "h)";
  ModeShape shape;
  if (!ShapeOf(profile, picture.mode, shape)) return {which + ": the mode is not in the profile"};
  if (picture.width != shape.width || picture.height != shape.height) {
    return {which + ": " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
            ", the mode is " + std::to_string(shape.width) + " x " + std::to_string(shape.height)};
  }
  std::vector<uint8_t> expected = ExpectedFrame(picture.mode, shape, lgpl);
  const uint8_t* frame = expected.data();
  const uint8_t* pixels = picture.rgb.data();
  const std::size_t count = expected.size();
  std::size_t wrong = 0, first = 0;
  std::size_t lit = 0;
  std::string colour;
  for (std::size_t at = 0; at < count; ++at) {
    const uint8_t* rgb = pixels + at * 3;
    bool shown = rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0;
    if (shown) {
      ++lit;
      char text[16];
      std::snprintf(text, sizeof text, "%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
      if (colour.empty()) colour = text;
      if (colour != text) return {which + ": pixels of two colours, " + colour + " and " + text};
    }
    if (shown != (frame[at] != 0) && wrong++ == 0) first = at;
  }
  // Colour 15 of the palette, white, as QEMU shows it: F8F8F8 in a 15-bit
  // mode, whose channels have five bits.
  // A QXL adapter shows a 16-bit white without filling the low bits.
  std::string white = shape.bitsPerPixel == 15 ? "F8F8F8" : "FFFFFF";
  bool whiteEnough = colour == white || (shape.bitsPerPixel == 16 && colour == "F8FCF8");
  if (!colour.empty() && !whiteEnough) {
    return {which + ": the frame is " + colour + ", not " + white};
  }
  if (wrong == 0) return {};
  return {which + ": " + std::to_string(wrong) + " pixels differ from the frame (" +
          std::to_string(lit) + " lit), the first at " + std::to_string(first % shape.width) +
          ", " + std::to_string(first / shape.width)};
}

// A bell is a candidate on the screen: the bells in the output and the
// pictures taken must agree, the run must end normally in the mode it
// began in, and the keyboard buffer must hold what the case says.
// The Linux program on the built-in profile and on the ROM machine with the
// same ROM, with the overlay: a screenshot at each wait for a key in a
// graphics mode (the wait for the start key is in text mode), which must be
// QEMU's picture at that bell. The ROM machine's are held to it pixel for
// pixel, but for two kinds of picture, left out for what the ROM machine
// does not yet do as QEMU's standard VGA does: a 15-bit mode (QEMU widens a
// 5-bit level by a shift, F8h for the brightest, the ROM machine's
// screenshots repeat its top bits, FFh) and a standard VGA mode set through
// 4F02h (6Ah, which the ROM machine takes for no graphics mode, so takes no
// screenshot). Each is named in a line of its own.
bool Comparable(unsigned mode, const nlohmann::json& profile, bool romMachine, std::string& why) {
  if (!romMachine) return true;
  ModeShape shape;
  if (mode < 0x100) {
    why = "a standard VGA mode";
    return false;
  }
  if (ShapeOf(profile, mode, shape) && shape.bitsPerPixel == 15) {
    why = "a 15-bit mode";
    return false;
  }
  return true;
}

// The profile's pixels are compared at the mode's own depth: the bits of
// each channel that a 15- or 16-bit pixel holds (QEMU's adapters fill the
// low bits of a level differently, QXL's not at all).
void KeepDepthBits(std::vector<uint8_t>& rgb, unsigned bitsPerPixel) {
  uint8_t green = bitsPerPixel == 15 ? 0xF8 : bitsPerPixel == 16 ? 0xFC : 0xFF;
  uint8_t other = bitsPerPixel == 15 || bitsPerPixel == 16 ? 0xF8 : 0xFF;
  if (green == 0xFF && other == 0xFF) return;
  uint8_t* pixel = rgb.data();
  for (uint8_t* end = pixel + rgb.size() / 3 * 3; pixel != end; pixel += 3) {
    pixel[0] &= other;
    pixel[1] &= green;
    pixel[2] &= other;
  }
}

// The screenshots of the Linux program on `machine` (the built-in profile,
// or rom:FILE) with the overlay, held to QEMU's pictures.
std::vector<std::string> ScreenshotFaults(const Setup& setup, const fs::path& work, const Case& row,
                                          const nlohmann::json& profile, const QemuRun& dos,
                                          const std::string& machine) {
  Outcome rom = RunOnLinux(setup, work, row, machine, true);
  const bool romMachine = machine.rfind("rom:", 0) == 0;
  std::vector<std::string> faults;
  std::vector<fs::path> shots;
  if (fs::exists(work / "shots")) {
    for (const auto& entry : fs::directory_iterator(work / "shots")) {
      // "0002-mode110-640x480.png": the mode from the name.
      std::string name = entry.path().filename().string();
      std::string why;
      unsigned mode = static_cast<unsigned>(std::stoul(name.substr(9), nullptr, 16));
      if (Comparable(mode, profile, romMachine, why)) shots.push_back(entry.path());
    }
  }
  std::sort(shots.begin(), shots.end());
  std::vector<const Picture*> pictures;
  for (const Picture& picture : dos.pictures) {
    std::string why;
    if (Comparable(picture.mode, profile, romMachine, why)) {
      pictures.push_back(&picture);
    } else {
      std::printf("    not compared on %s: mode %sh, %s\n", machine.c_str(),
                  Hex(picture.mode).c_str(), why.c_str());
    }
  }
  if (shots.size() != pictures.size()) {
    faults.push_back("on " + machine + " " + std::to_string(shots.size()) +
                     " screenshots, on QEMU " + std::to_string(pictures.size()) + " pictures");
  }
  for (std::size_t i = 0; i < shots.size() && i < pictures.size(); ++i) {
    RgbPicture shot = ReadPng(shots[i].string());
    Picture picture = *pictures[i];
    ModeShape shape;
    if (!romMachine && shot.read && ShapeOf(profile, picture.mode, shape)) {
      KeepDepthBits(shot.rgb, shape.bitsPerPixel);
      KeepDepthBits(picture.rgb, shape.bitsPerPixel);
    }
    std::string which = shots[i].filename().string() + " on " + machine;
    if (!shot.read) {
      faults.push_back(which + ": " + shot.fault);
    } else if (static_cast<unsigned>(shot.width) != picture.width ||
               static_cast<unsigned>(shot.height) != picture.height) {
      faults.push_back(which + " is " + std::to_string(shot.width) + " x " +
                       std::to_string(shot.height) + ", QEMU's picture " +
                       std::to_string(picture.width) + " x " + std::to_string(picture.height));
    } else if (shot.rgb != picture.rgb) {
      std::size_t at = 0;
      while (shot.rgb[at] == picture.rgb[at]) ++at;
      at /= 3;
      char colours[32];
      std::snprintf(
          colours, sizeof colours, "%06X, QEMU %02X%02X%02X",
          shot.At(static_cast<int>(at % picture.width), static_cast<int>(at / picture.width)),
          picture.rgb[at * 3], picture.rgb[at * 3 + 1], picture.rgb[at * 3 + 2]);
      faults.push_back(which + " differs from QEMU's picture (mode " + Hex(picture.mode) +
                       "h) first at " + std::to_string(at % picture.width) + ", " +
                       std::to_string(at / picture.width) + ": " + colours);
    }
  }
  if (rom.status != std::stoi(dos.state.at("exit"), nullptr, 16)) {
    faults.push_back("on " + machine + " exit code " + std::to_string(rom.status));
  }
  std::string out =
      WithHostBufferAddresses(dos.out, DosProgramSegment, ArenaOffset(setup, row.program));
  if (out != rom.out) faults.push_back("output differs on " + machine + ": " + Diff(rom.out, out));
  return faults;
}

std::vector<std::string> FramesFaults(const Setup& setup, const fs::path& work, bool all,
                                      const nlohmann::json& profile, bool lgpl, const Case& row,
                                      QemuRun& dos) {
  if (!dos.fault.empty()) return {dos.fault};
  std::vector<std::string> faults = Differences(setup, work, row, dos);
  std::size_t bells = 0;
  for (char c : dos.out) bells += c == '\a' ? 1 : 0;
  if (bells != dos.pictures.size()) {
    faults.push_back(std::to_string(bells) + " bells, " + std::to_string(dos.pictures.size()) +
                     " pictures");
  }
  if (dos.state["keys"] != row.keysLeft) {
    faults.push_back("keystrokes left [" + dos.state["keys"] + "], expected [" + row.keysLeft +
                     "]");
  }
  for (std::size_t i = 0; i < dos.pictures.size(); ++i) {
    for (const std::string& fault : PictureFaults(profile, lgpl, dos.pictures[i], i + 1)) {
      faults.push_back(fault);
    }
  }
  // The built-in profile's pixel write is set by hand to what QEMU shows.
  for (const std::string& fault : ScreenshotFaults(setup, work, row, profile, dos, setup.machine))
    faults.push_back(fault);
  if (!setup.rom.empty()) {
    std::string gap = qemu_cases::RomMachineGap(row, dos.pictures.size(), all);
    if (!gap.empty()) {
      std::printf("    not compared with the ROM machine: %s\n", gap.c_str());
    } else {
      for (const std::string& fault :
           ScreenshotFaults(setup, work, row, profile, dos, "rom:" + setup.rom))
        faults.push_back(fault);
    }
  }
  return faults;
}

// VIDCAP's lines through handle 2 for the blocks a capture notes as left
// unwritten: the controller's, then each mode's in the order of the list,
// eight runs of bytes a line.
std::string UnwrittenLines(const nlohmann::json& profile) {
  std::string lines;
  auto add = [&lines](const std::string& block, const nlohmann::json& owner) {
    if (!owner.is_object() || !owner.contains("_unwritten")) return;
    std::string note = owner["_unwritten"];
    std::size_t colon = note.find(": ");
    std::string heading = note.substr(0, colon + 2);
    std::vector<std::string> runs;
    for (std::size_t at = colon + 2; at <= note.size();) {
      std::size_t comma = std::min(note.find(", ", at), note.size());
      runs.push_back(note.substr(at, comma - at));
      at = comma + 2;
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
      lines += (i % 8 == 0 ? block + ": " + heading : ", ") + runs[i];
      if (i % 8 == 7 || i + 1 == runs.size()) lines += "\r\n";
    }
  };
  if (!profile.contains("vbe") || !profile["vbe"].is_object()) return lines;
  const nlohmann::json& vbe = profile["vbe"];
  add("Controller information", vbe);
  std::vector<unsigned> asked;
  for (const auto& entry : vbe.value("mode_list", nlohmann::json::array())) {
    unsigned mode = static_cast<unsigned>(std::stoul(entry.get<std::string>(), nullptr, 16));
    if (std::find(asked.begin(), asked.end(), mode) != asked.end()) continue;
    asked.push_back(mode);
    char key[8];
    char name[8];
    std::snprintf(key, sizeof key, "0x%x", mode);
    std::snprintf(name, sizeof name, "%X", mode);
    if (vbe.contains("modes") && vbe["modes"].contains(key)) {
      add(std::string("Mode ") + name + "h information", vbe["modes"][key]);
    }
  }
  return lines;
}

// The ROM VIDCAP saved (QEMU's shadow copy after SeaBIOS ran it) against
// Debian's file: a byte may differ only where QEMU wrote its device's
// identity into the PCI data (ati-vga is a Rage 128 Pro, 1002:5046, and
// the rv100 ROM then takes its way for that chip), where the ROM's
// initialisation writes into its own image on the ROM machine too, run on
// the ROM as QEMU gave it (its data, its checksum), or in one word that
// the ROM machine's initialisation leaves: the segment of the extra stack
// SeaBIOS's memory manager hands out in conventional memory (E000h-EFFFh),
// which the ROM machine's hands out only above 1 MiB.
std::vector<std::string> SavedRomFaults(const Setup& setup, const fs::path& work,
                                        const nlohmann::json& capture, std::string& explained) {
  if (!capture.contains("video_rom")) return {"VIDCAP saved no video ROM"};
  std::string hex;
  for (const auto& line : capture["video_rom"]["hex"]) hex += line.get<std::string>();
  std::vector<uint8_t> saved;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    saved.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  std::string file = ReadFile(setup.rom);
  std::size_t declared = file.size() > 2 ? static_cast<uint8_t>(file[2]) * 512u : 0;
  if (saved.size() != declared || file.size() < declared) {
    return {"the saved ROM has " + std::to_string(saved.size()) + " bytes, " + setup.rom + " " +
            std::to_string(declared)};
  }
  // The ROM as QEMU gave it: the device ID of the saved PCI data, the sum
  // made good in the checksum byte at 6, which the ROM rewrites itself.
  std::size_t pci = static_cast<uint8_t>(file[0x18]) | static_cast<uint8_t>(file[0x19]) << 8;
  std::string presented = file.substr(0, declared);
  bool identity = pci != 0 && pci + 8 <= declared &&
                  (saved[pci + 6] != static_cast<uint8_t>(file[pci + 6]) ||
                   saved[pci + 7] != static_cast<uint8_t>(file[pci + 7]));
  if (identity) {
    presented[pci + 6] = static_cast<char>(saved[pci + 6]);
    presented[pci + 7] = static_cast<char>(saved[pci + 7]);
    unsigned sum = 0;
    for (char byte : presented) sum += static_cast<uint8_t>(byte);
    presented[6] = static_cast<char>(static_cast<uint8_t>(presented[6]) - sum % 256);
  }
  WriteFile(work / "presented.bin", presented);
  // What the ROM machine's initialisation writes into the image.
  WriteFile(work / "none", "");
  RunProcess({{(fs::path(ZT_PROGRAM_DIR) / "orva").string()},
              {"PCSIM_MACHINE=rom:" + (work / "presented.bin").string(), "PCSIM_TRACE=1"},
              work / "none",
              work / "written.out",
              work / "written.err"});
  std::string trace = ReadFile(work / "written.err");
  const std::string heading = "pcsim: rom initialisation wrote into its own image: ";
  std::size_t at = trace.find(heading);
  if (at == std::string::npos) return {"the ROM machine's trace names no writes into the image"};
  std::vector<bool> written(saved.size(), false);
  std::istringstream runs(trace.substr(at + heading.size(), trace.find('\n', at) - at));
  for (std::string run; runs >> run;) {
    if (run.size() < 5 || run[4] != 'h') continue;
    std::size_t first = std::stoul(run.substr(0, 4), nullptr, 16);
    std::size_t last =
        run.size() >= 11 && run[5] == '-' ? std::stoul(run.substr(6, 4), nullptr, 16) : first;
    for (std::size_t i = first; i <= last && i < written.size(); ++i) written[i] = true;
  }
  std::size_t byInit = 0, byQemu = 0;
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i] == static_cast<uint8_t>(file[i])) continue;
    if (identity && (i == pci + 6 || i == pci + 7)) {
      ++byQemu;
    } else if (written[i]) {
      ++byInit;
    } else {
      others.push_back(i);
    }
  }
  bool extraStack = others.size() == 2 && others[1] == others[0] + 1 && file[others[0]] == 0 &&
                    file[others[1]] == 0 && saved[others[1]] >= 0xE0 && saved[others[1]] <= 0xEF;
  if (!others.empty() && !extraStack) {
    std::vector<std::string> faults;
    for (std::size_t i : others) {
      if (faults.size() == 8) break;
      faults.push_back("the saved ROM has " + Hex(saved[i]) + "h at " +
                       Hex(static_cast<unsigned>(i)) + "h, " + setup.rom + " " +
                       Hex(static_cast<uint8_t>(file[i])) +
                       "h, which the ROM machine's initialisation leaves");
    }
    return faults;
  }
  explained = "the saved ROM equals " + setup.rom;
  if (byInit + byQemu + others.size() > 0) {
    explained += " but for " + std::to_string(byInit) +
                 " bytes its initialisation writes on the ROM machine too";
    if (byQemu > 0) {
      explained += ", the device ID QEMU wrote into its PCI data (" +
                   Hex(saved[pci + 7] * 256u + saved[pci + 6]) + "h)";
    }
    if (extraStack) {
      explained += ", and the segment of its extra stack (" +
                   Hex(saved[others[1]] * 256u + saved[others[0]]) +
                   "h), which SeaBIOS's memory manager gave it";
    }
  }
  return {};
}

int Capture(const Setup& setup, const fs::path& work) {
  Case row = qemu_cases::CaptureCase();
  QemuRun dos =
      setup.booted.empty() ? RunOnQemu(setup, work, {row})[0] : LoadRun(setup.booted, row.name);
  if (!dos.fault.empty() || dos.state["exit"] != "00") {
    std::printf("FAIL capture of %s: %s exit %s\n%s", setup.machine.c_str(), dos.fault.c_str(),
                dos.state["exit"].c_str(), dos.err.c_str());
    return 1;
  }
  fs::path captures = setup.build / "tests" / "qemu" / "captures";
  fs::create_directories(captures);
  fs::path capture = captures / (setup.machine + ".json");
  WriteFile(capture, dos.out);
  fs::path builtin = setup.source / "machines" / (setup.machine + ".json");
  int status = RunProcess({{ZT_COMPARE_PROFILES, builtin.string(), capture.string()},
                           {},
                           "/dev/null",
                           work / "compare.out",
                           work / "compare.err"});
  std::string lines = UnwrittenLines(nlohmann::json::parse(ReadFile(builtin), nullptr, false));
  if (dos.err != lines) {
    std::printf("VIDCAP's lines on handle 2 differ: expected [%s], got [%s]\n", lines.c_str(),
                dos.err.c_str());
    status = 1;
  }
  std::string explained;
  if (!setup.rom.empty()) {
    for (const std::string& fault :
         SavedRomFaults(setup, work, nlohmann::json::parse(dos.out, nullptr, false), explained)) {
      std::printf("%s\n", fault.c_str());
      status = 1;
    }
  }
  std::printf("%s capture of %s\n%s", status == 0 ? "PASS" : "FAIL", setup.machine.c_str(),
              ReadFile(work / "compare.err").c_str());
  if (!explained.empty()) std::printf("    %s\n", explained.c_str());
  return status == 0 ? 0 : 1;
}

}  // namespace

namespace dos_runner {

int RunQemu(const std::vector<std::string>& args) {
  std::size_t dashes = 0;
  while (dashes < args.size() && args[dashes] != "--") ++dashes;
  const std::vector<std::string> modes = {"boot", "capture", "check", "all", "frames"};
  if (dashes < 2 || dashes > 3 || dashes == args.size() ||
      std::find(modes.begin(), modes.end(), args[0]) == modes.end()) {
    std::fprintf(stderr,
                 "usage: dos_runner qemu boot|capture|check|all|frames MACHINE [ROM] "
                 "-- QEMU_ARGUMENTS...\n");
    return 2;
  }
  const std::string& mode = args[0];
  Setup setup{args[1],
              {args.begin() + static_cast<std::ptrdiff_t>(dashes) + 1, args.end()},
              dashes == 3 ? args[2] : ""};
  // "boot" keeps its runs where "capture" and "check" compare them; "all"
  // and "frames" boot for themselves.
  if (mode == "boot" || mode == "capture" || mode == "check") {
    setup.booted = setup.build / "tests" / "qemu" / "boots" / setup.machine;
  }
  WorkFolder folder("qemu-" + setup.machine);
  const fs::path& work = folder.Path();

  int result;
  if (mode == "capture") {
    result = Capture(setup, work);
  } else {
    nlohmann::json profile = nlohmann::json::parse(
        ReadFile(setup.source / "machines" / (setup.machine + ".json")), nullptr, false);
    if (profile.is_discarded()) {
      std::fprintf(stderr, "dos_runner: machines/%s.json cannot be read\n", setup.machine.c_str());
      return 2;
    }
    const char* everything = std::getenv("ZT_QEMU_ALL");
    bool all = mode == "all" || (everything && std::string(everything) == "1");
    bool lgpl =
        setup.machine.size() > 5 && setup.machine.substr(setup.machine.size() - 5) == "-lgpl";
    std::vector<Case> cases = qemu_cases::SelectedCases(mode, setup.machine, profile, all);
    const fs::path& booted = setup.booted;
    if (mode == "check" && !setup.rom.empty() && !booted.empty()) {
      QemuRun capture = LoadRun(booted, qemu_cases::CaptureCase().name);
      if (capture.fault.empty() && capture.out.find("\"video_rom\"") != std::string::npos) {
        setup.capture = (work / "capture.json").string();
        WriteFile(setup.capture, capture.out);
        std::printf("each case runs on rom:%s too, the ROM VIDCAP saved in this boot\n",
                    setup.capture.c_str());
      }
    }
    if (mode == "boot") {
      fs::remove_all(booted);
      fs::create_directories(booted);
      std::vector<QemuRun> runs = RunInBoots(setup, work, cases);
      for (std::size_t i = 0; i < cases.size(); ++i) SaveRun(booted, cases[i].name, runs[i]);
      std::printf("%zu runs on %s kept in %s for the tests that compare them\n", cases.size(),
                  setup.machine.c_str(), booted.string().c_str());
      result = 0;
    } else {
      std::vector<QemuRun> runs;
      if (booted.empty()) {
        runs = RunInBoots(setup, work, cases);
      } else {
        for (const Case& row : cases) runs.push_back(LoadRun(booted, row.name));
      }
      int failed = 0;
      for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& row = cases[i];
        std::vector<std::string> faults =
            row.overlay ? FramesFaults(setup, work, all, profile, lgpl, row, runs[i])
                        : Faults(setup, work, row, runs[i]);
        std::printf("%s %s on %s\n", faults.empty() ? "PASS" : "FAIL", row.name.c_str(),
                    setup.machine.c_str());
        for (const std::string& fault : faults) std::printf("    %s\n", fault.c_str());
        failed += faults.empty() ? 0 : 1;
      }
      std::printf("%d of %zu cases failed\n", failed, cases.size());
      result = failed == 0 ? 0 : 1;
    }
  }
  folder.Close(result == 0);
  return result;
}

}  // namespace dos_runner
