// What the two checkers of the DOS programs (the DOSBox one,
// tests/dos/runner/, and the QEMU one, tests/qemu/) share: files read and
// written whole, and a DOS program's output made comparable with a
// simulated PC's transcript.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace run_transcripts {

// The simulated PC's first arena block: where a host program's controller
// buffer lies, so addresses inside it appear in the host's transcripts.
constexpr unsigned HostBufferSegment = 0x1000;
constexpr unsigned HostBufferOffset = 0x4000;
constexpr unsigned ControllerBufferBytes = 0x200;

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// `value` in upper-case hexadecimal, no leading zeros ("4F00").
std::string Hex(unsigned value);

// A program's name as DOS spells its file ("scrhunt" gives "SCRHUNT").
std::string UpperName(const std::string& program);

// Far addresses "S:O" (hex, as the programs print them) inside the DOS
// program's controller buffer, at segment:offset, become the simulated PC's.
std::string WithHostBufferAddresses(const std::string& out, unsigned segment, unsigned offset);

// Up to 60 bytes of `text` from `from`, the unprintable ones as "\xNN".
std::string Shown(const std::string& text, std::size_t from);

// Where two outputs first part: "first difference at byte N: WANTED
// \"...\", GOT \"...\"", each side named as the caller calls it.
std::string Diff(const std::string& wanted, const std::string& got, const std::string& wantedName,
                 const std::string& gotName);

}  // namespace run_transcripts
