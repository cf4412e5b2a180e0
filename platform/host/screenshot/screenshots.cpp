#include "platform/host/screenshot/screenshots.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "common/bios_functions.h"
#include "platform/host/base/cp437_code_points.h"
#include "platform/host/base/hex_text.h"
#include "platform/host/hardware/display.h"
#include "platform/host/hardware/pixel_colours.h"
#include "platform/host/profile/shown_text.h"
#include "platform/host/screenshot/console_font.h"
#include "platform/host/screenshot/png_file.h"

namespace pcsim {
namespace {

// Real screens stay far below this; a profile's mode of 65535 x 65535
// would take minutes and gigabytes of disk.
constexpr uint64_t LargestScreenshotPixels = uint64_t{4096} * 4096;

std::string Directory;
bool DirectoryReady = false;

using ScreenshotNumber = uint64_t;
constexpr ScreenshotNumber LargestScreenshotNumber = std::numeric_limits<ScreenshotNumber>::max();

// No more screenshots in this run; the line for the user says why.
std::string GiveUp(const std::string& why) {
  std::string line = "cannot save screenshots in " + ShownPath(Directory) + ": " + why;
  Directory.clear();
  return line;
}

// A picture's name is its number in digits, then "-mode"; a number past
// the largest counts as the largest, since none may follow it either.
std::optional<ScreenshotNumber> PictureNumber(const std::string& name) {
  std::size_t digits = 0;
  ScreenshotNumber number = 0;
  for (; digits < name.size() && name[digits] >= '0' && name[digits] <= '9'; ++digits) {
    auto digit = static_cast<ScreenshotNumber>(name[digits] - '0');
    number = number > (LargestScreenshotNumber - digit) / 10 ? LargestScreenshotNumber
                                                             : number * 10 + digit;
  }
  if (digits == 0 || name.compare(digits, 5, "-mode") != 0) return std::nullopt;
  return number;
}

// The highest number among the pictures in the directory.
ScreenshotNumber HighestNumber(const std::filesystem::path& directory) {
  ScreenshotNumber highest = 0;
  std::error_code fault;
  for (const auto& entry : std::filesystem::directory_iterator(directory, fault)) {
    if (std::optional<ScreenshotNumber> number = PictureNumber(entry.path().filename().string())) {
      highest = std::max(highest, *number);
    }
  }
  return highest;
}

// The part of the path that is a link to nothing: making the directory
// there would fail with "File exists", which names no fault the user can see.
std::string DanglingLinkIn(const std::filesystem::path& directory) {
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : directory) {
    prefix /= part;
    std::error_code fault;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(prefix, fault))) continue;
    if (std::filesystem::exists(prefix, fault)) continue;
    std::string target = std::filesystem::read_symlink(prefix, fault).string();
    return ShownPath(prefix.string()) + " is a link to " + ShownPath(target) +
           ", which does not exist";
  }
  return "";
}

// "" when the directory is there to write in, else the line for the user.
std::string PrepareDirectory() {
  if (DirectoryReady) return "";
  if (std::string dangling = DanglingLinkIn(Directory); !dangling.empty()) return GiveUp(dangling);
  std::error_code fault;
  std::filesystem::create_directories(Directory, fault);
  if (fault) return GiveUp(fault.message());
  if (access(Directory.c_str(), W_OK | X_OK) != 0) return GiveUp(std::strerror(errno));
  DirectoryReady = true;
  return "";
}

std::string FileName(ScreenshotNumber number) {
  std::string counted = std::to_string(number);
  counted.insert(0, counted.size() < 4 ? 4 - counted.size() : 0, '0');
  return counted + ("-mode" + HexText(DisplayMode(), 1)) + "-" + std::to_string(DisplayWidth()) +
         "x" + std::to_string(DisplayHeight()) + ".png";
}

// Holds the directory's lock: runs at the same time each take the next
// number in turn, since the names of two pictures of the same number differ
// in their modes and creating one never stops the other.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::string& directory)
      : fd_(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~DirectoryLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_;
};

const std::string NumbersUsedUp = "its pictures' numbers reach " +
                                  std::to_string(LargestScreenshotNumber) +
                                  ", the largest a screenshot takes";

// A new file of its own, numbered after every picture in the directory
// (a later run numbers on after an earlier one's): never through a link,
// never over a file there. Null with `fault` set when it cannot be made.
std::FILE* CreateScreenshotFile(std::string& path, std::string& fault) {
  DirectoryLock lock(Directory);
  ScreenshotNumber number = HighestNumber(Directory);
  for (;;) {
    if (number == LargestScreenshotNumber) {
      fault = NumbersUsedUp;
      return nullptr;
    }
    path = (std::filesystem::path(Directory) / FileName(++number)).string();
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      std::FILE* file = fdopen(fd, "wb");
      if (file == nullptr) {
        fault = std::strerror(errno);
        close(fd);
        std::remove(path.c_str());
      }
      return file;
    }
    if (errno != EEXIST) {
      fault = std::strerror(errno);
      return nullptr;
    }
  }
}

}  // namespace

void SetScreenshotDirectory(const std::string& directory) {
  Directory = directory;
  DirectoryReady = false;
}

namespace {

constexpr int GlyphWidth = 8;

// The text mode's characters drawn in the console font, each cell its
// attribute's colours (foreground in the low four bits, background in the
// next three); cells never written are black.
RowPainter TextScreenPainter(const ConsoleFont& font, int columns, int rows) {
  struct Cell {
    bool written = false;
    uint8_t character = 0;
    uint8_t attribute = 0;
  };
  auto cells = std::make_shared<std::vector<Cell>>(static_cast<std::size_t>(columns) * rows);
  ForEachTextCell([&](int column, int row, uint8_t character, uint8_t attribute) {
    (*cells)[static_cast<std::size_t>(row) * columns + column] = Cell{true, character, attribute};
  });
  return [&font, cells, columns](int y, std::vector<uint8_t>& rgb) {
    const int row = y / font.height;
    const int glyphRow = y % font.height;
    for (int column = 0; column < columns; ++column) {
      const Cell& cell = (*cells)[static_cast<std::size_t>(row) * columns + column];
      if (!cell.written) continue;
      const uint8_t* glyph = font.Glyph(Cp437CodePoint(cell.character));
      const uint8_t bits = glyph == nullptr ? 0 : glyph[glyphRow];
      const Rgb foreground = AttributeColour(cell.attribute);
      const Rgb background = AttributeColour(static_cast<uint8_t>(cell.attribute >> 4 & 0x07));
      for (int x = 0; x < GlyphWidth; ++x) {
        const Rgb& colour = (bits & (0x80 >> x)) != 0 ? foreground : background;
        std::size_t at = 3 * (static_cast<std::size_t>(column) * GlyphWidth + x);
        rgb[at] = colour.red;
        rgb[at + 1] = colour.green;
        rgb[at + 2] = colour.blue;
      }
    }
  };
}

// Each row's lit pixels read from the display as the row is written, so a
// screenshot holds one row at a time, never the frame.
RowPainter GraphicsPainter() {
  const int bitsPerPixel = DisplayBitsPerPixel();
  return [bitsPerPixel](int y, std::vector<uint8_t>& rgb) {
    int x = 0;
    int row = y;
    uint32_t value = 0;
    while (NextLitPixel(x, row, value, y + 1)) {
      Rgb colour = PixelColour(value, bitsPerPixel);
      std::size_t at = 3 * static_cast<std::size_t>(x);
      rgb[at] = colour.red;
      rgb[at + 1] = colour.green;
      rgb[at + 2] = colour.blue;
      ++x;
    }
  };
}

}  // namespace

std::string SaveScreenshotOfDisplay() {
  if (Directory.empty()) return "";
  const bool text = !DisplayIsGraphics();
  // The 80 x 25 text screen is the console's own, which the terminal shows.
  if (text && DisplayMode() == video_function::StandardTextMode && DisplayWidth() == 80 &&
      DisplayHeight() == 25) {
    return "";
  }
  const ConsoleFont* font = nullptr;
  if (text) {
    std::string fault;
    font = TextScreenFont(fault);
    if (font == nullptr) {
      return "no screenshot of text mode " + HexText(DisplayMode(), 1) + "h: " + fault;
    }
  }
  const int width = DisplayWidth() * (text ? GlyphWidth : 1);
  const int height = DisplayHeight() * (text ? font->height : 1);
  if (width == 0 || height == 0) return "";  // a PNG has at least one pixel
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > LargestScreenshotPixels) {
    return "mode " + HexText(DisplayMode(), 1) + "h, " + std::to_string(DisplayWidth()) + " x " +
           std::to_string(DisplayHeight()) + ", is too large for a screenshot";
  }
  if (std::string fault = PrepareDirectory(); !fault.empty()) return fault;

  std::string path;
  std::string createFault;
  std::FILE* file = CreateScreenshotFile(path, createFault);
  if (file == nullptr) return GiveUp(createFault);
  RowPainter painter =
      text ? TextScreenPainter(*font, DisplayWidth(), DisplayHeight()) : GraphicsPainter();
  std::string fault = WritePng(file, width, height, painter);
  if (std::fclose(file) != 0 && fault.empty()) fault = std::strerror(errno);
  if (fault.empty()) return "";
  std::remove(path.c_str());
  return GiveUp(fault);
}

}  // namespace pcsim
