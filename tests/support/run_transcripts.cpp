/*
 * Turns the output of a DOS program into text that can be compared with a simulated PC's
 * transcript. ReadFile and WriteFile move bytes unchanged. WithHostBufferAddresses rewrites the
 * far addresses that differ only in where the controller buffer lies, and Diff then reports the
 * first place where two texts part. The functions share no state and can be called in any order.
 */
#include "tests/support/run_transcripts.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace run_transcripts {

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps each CR LF as two bytes, so the offsets Diff reports are true byte offsets.
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Hex(unsigned value) {
  char text[12];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

std::string UpperName(const std::string& program) {
  std::string name;
  for (char c : program) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string WithHostBufferAddresses(const std::string& out, unsigned segment, unsigned offset) {
  std::string result;
  std::size_t i = 0;
  auto isHex = [&](std::size_t at) {
    return at < out.size() && std::isxdigit(static_cast<unsigned char>(out[at]));
  };
  while (i < out.size()) {
    std::size_t start = i;
    while (isHex(i)) ++i;
    // An address needs one to four hex digits before the colon, a digit after it and no letter or
    // digit just before it. Other hex runs are copied unchanged.
    if (i > start && i - start <= 4 && i < out.size() && out[i] == ':' && isHex(i + 1) &&
        (start == 0 || !std::isalnum(static_cast<unsigned char>(out[start - 1])))) {
      std::size_t colon = i++;
      while (isHex(i) && i - colon <= 4) ++i;
      unsigned s = std::stoul(out.substr(start, colon - start), nullptr, 16);
      unsigned o = std::stoul(out.substr(colon + 1, i - colon - 1), nullptr, 16);
      // The mask wraps below-buffer offsets to large distances. With the buffer at 2345:0100,
      // "2345:0110" has distance 10h and becomes "1000:4010"; "2345:00FF" has distance FFFFh and
      // stays.
      unsigned distance = (o - offset) & 0xFFFF;
      // A fifth hex digit after the colon means this is no far address, so the text stays.
      if (s == segment && distance < ControllerBufferBytes && !isHex(i)) {
        result += Hex(HostBufferSegment) + ":" + Hex(HostBufferOffset + distance);
      } else {
        result += out.substr(start, i - start);
      }
      continue;
    }
    // A character that starts no hex run is copied alone; without this step the loop would not
    // advance.
    if (i == start) ++i;
    result += out.substr(start, i - start);
  }
  return result;
}

std::string Shown(const std::string& text, std::size_t from) {
  std::string shown;
  for (std::size_t i = from; i < text.size() && i < from + 60; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    shown += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "\\x" + Hex(c);
  }
  return shown;
}

std::string Diff(const std::string& wanted, const std::string& got, const std::string& wantedName,
                 const std::string& gotName) {
  // If one text is a prefix of the other, this stops at the shorter length and that side is shown
  // as "".
  std::size_t at = 0;
  while (at < wanted.size() && at < got.size() && wanted[at] == got[at]) ++at;
  return "first difference at byte " + std::to_string(at) + ": " + wantedName + " \"" +
         Shown(wanted, at) + "\", " + gotName + " \"" + Shown(got, at) + "\"";
}

}  // namespace run_transcripts
