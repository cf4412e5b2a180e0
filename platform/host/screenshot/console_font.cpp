/*
 * Turns a compressed console font into glyph rows and a map from code points to glyphs.
 * TextScreenFont drives it: the file is unpacked in memory, ReadConsoleFont checks and splits the
 * bytes, and the result, good or bad, is kept for the rest of the run. Glyph then serves lookups
 * from the finished font.
 */
#include "platform/host/screenshot/console_font.h"

#include <zlib.h>

#include "platform/host/base/shared_library.h"

namespace pcsim {
namespace {

constexpr SharedLibraryName Zlib = {"libz.so.1", "zlib", "zlib1g"};
constexpr uint8_t Psf1Magic[2] = {0x36, 0x04};
constexpr uint8_t Psf1HasGlyphs512 = 0x01;
constexpr uint8_t Psf1HasUnicodeTable = 0x02;
constexpr uint16_t EndOfGlyph = 0xFFFF;
constexpr uint16_t SequenceStart = 0xFFFE;
constexpr std::size_t LargestFontFile = 1 << 20;

// The file's bytes, uncompressed with zlib (opened only when a text mode is
// saved), or "" with `fault` set.
std::vector<uint8_t> ReadCompressedFile(const std::string& path, std::string& fault) {
  void* library = OpenSharedLibrary(Zlib, fault);
  if (library == nullptr) return {};
  decltype(&gzopen) open = nullptr;
  decltype(&gzread) read = nullptr;
  decltype(&gzclose) close = nullptr;
  if (!ResolveSharedSymbol(library, Zlib, "gzopen", open, fault) ||
      !ResolveSharedSymbol(library, Zlib, "gzread", read, fault) ||
      !ResolveSharedSymbol(library, Zlib, "gzclose", close, fault)) {
    return {};
  }
  gzFile file = open(path.c_str(), "rb");
  if (file == nullptr) {
    fault = path + " cannot be read; install the Debian package console-setup-linux";
    return {};
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  for (;;) {
    int got = read(file, chunk, sizeof chunk);
    // The limit applies to the unpacked size, so a small file cannot expand without bound. Testing
    // it before the end-of-file check also catches a file that passes the limit with its last
    // chunk.
    if (got < 0 || bytes.size() > LargestFontFile) {
      fault = path + " is not a readable compressed font";
      bytes.clear();
      break;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  close(file);
  return bytes;
}

}  // namespace

// The pointer leads into rows, so it is valid only while the font's rows stay unchanged. With a
// height of 16, glyph 3 starts at byte 48.
const uint8_t* ConsoleFont::Glyph(char32_t codePoint) const {
  auto found = glyphOf.find(codePoint);
  if (found == glyphOf.end()) found = glyphOf.find(U'?');
  if (found == glyphOf.end()) return nullptr;
  return &rows[found->second * static_cast<std::size_t>(height)];
}

// The font is filled in as parsing goes on, so after a fault it may be partly set and is not to be
// used.
std::string ReadConsoleFont(const std::vector<uint8_t>& bytes, ConsoleFont& font) {
  if (bytes.size() < 4 || bytes[0] != Psf1Magic[0] || bytes[1] != Psf1Magic[1]) {
    return "not a PC Screen Font of version 1";
  }
  const uint8_t mode = bytes[2];
  const std::size_t glyphs = (mode & Psf1HasGlyphs512) != 0 ? 512 : 256;
  font.height = bytes[3];
  const std::size_t glyphBytes = glyphs * static_cast<std::size_t>(font.height);
  // The 4 is the header's length: 512 glyphs of 16 rows need 4 + 8192 bytes. A height of 0 would
  // leave no rows to point at.
  if (font.height == 0 || bytes.size() < 4 + glyphBytes) return "the font's glyphs are cut short";
  font.rows.assign(bytes.begin() + 4, bytes.begin() + 4 + static_cast<long>(glyphBytes));
  font.glyphOf.clear();
  // Glyph finds characters only through the table, so a font without one is refused.
  if ((mode & Psf1HasUnicodeTable) == 0) {
    // Without a table the glyphs are in the order of code page 437.
    return "the font has no Unicode table";
  }
  // Each glyph's code points, little-endian words up to FFFFh; a sequence
  // of several (from FFFEh on) names no single character.
  std::size_t at = 4 + glyphBytes;
  for (std::size_t glyph = 0; glyph < glyphs; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > bytes.size()) return "the font's Unicode table is cut short";
      uint16_t word = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
      at += 2;
      if (word == EndOfGlyph) break;
      // The flag is set before the test below, so the marker itself is not stored, and it holds
      // until the glyph's end.
      if (word == SequenceStart) inSequence = true;
      // emplace keeps an existing entry: a code point listed under two glyphs stays with the
      // first.
      if (!inSequence) font.glyphOf.emplace(word, glyph);
    }
  }
  return "";
}

const ConsoleFont* TextScreenFont(std::string& fault) {
  struct Loaded {
    ConsoleFont font;
    std::string fault;
  };
  static const Loaded Font = [] {
    Loaded loaded;
    std::vector<uint8_t> bytes = ReadCompressedFile(TextScreenFontPath, loaded.fault);
    // Parsing is skipped when reading failed, which keeps the first fault; that text is not given
    // the path prefix added below.
    if (loaded.fault.empty()) {
      std::string wrong = ReadConsoleFont(bytes, loaded.font);
      if (!wrong.empty()) loaded.fault = std::string(TextScreenFontPath) + ": " + wrong;
    }
    return loaded;
  }();
  if (!Font.fault.empty()) {
    fault = Font.fault;
    return nullptr;
  }
  return &Font.font;
}

}  // namespace pcsim
