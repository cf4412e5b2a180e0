#include "vidcap/unwritten_bytes.h"

#include "common/console.h"  // PrintAsideLine, AppendHexForm
#include "vidcap/capture_summary.h"
#include "vidcap/json_output.h"
#include "vidcap/show_progress.h"

namespace {

const char Heading[] = ": bytes the BIOS left unwritten (captured as zeros): ";
// Lines short enough to read; a block left unwritten every other byte
// takes several.
constexpr uint8_t RunsPerLine = 8;

// The next run of unwritten bytes from `At` on, below `To`.
bool NextRun(const UnwrittenBytes& Bytes, uint16_t& At, uint16_t To, uint16_t& First,
             uint16_t& Last) {
  while (At < To && !Bytes.IsUnwritten(At)) ++At;
  if (At == To) return false;
  First = At;
  while (At < To && Bytes.IsUnwritten(At)) ++At;
  Last = static_cast<uint16_t>(At - 1);
  return true;
}

// At least two digits, as the offsets of the blocks are written ("0Eh").
void AppendOffset(Text& Into, uint16_t Offset) {
  if (Offset < 0x10) Into.Append('0');
  AppendHexForm(Into, Offset);
  Into.Append('h');
}

// The runs ("10h-11h", "16h" for one byte) on console lines led by `Block`,
// or without one as the note's JSON string.
void ListRuns(const UnwrittenBytes& Bytes, uint16_t From, uint16_t To, const Text* Block) {
  uint16_t At = From;
  uint16_t First;
  uint16_t Last;
  Text Line;
  uint16_t Runs = 0;
  while (NextRun(Bytes, At, To, First, Last)) {
    if (Runs > 0) {
      Line.Append(", ");
    } else if (Block != nullptr) {
      Line = *Block;
      Line.Append(Heading);
    } else {
      Line.Append('"');
      Line.Append(Heading + 2);
    }
    AppendOffset(Line, First);
    if (Last != First) {
      Line.Append('-');
      AppendOffset(Line, Last);
    }
    if (++Runs % RunsPerLine == 0) {
      if (Block != nullptr) {
        PrintAsideLine(Line);
        Runs = 0;
      } else {
        WriteRaw(Line);
        Line = Text();
      }
    }
  }
  if (Block == nullptr) {
    Line.Append('"');
    WriteRaw(Line);
  } else if (Runs > 0) {
    PrintAsideLine(Line);
  }
}

}  // namespace

void UnwrittenBytes::Reset() {
  for (uint8_t& Bits : bits_) Bits = 0xFF;
}

void UnwrittenBytes::NoteAnswer(const RealModeBuffer& Block, const char* Lead, uint8_t Fill) {
  bool InLead = true;
  for (uint16_t i = 0; i < Block.Size() && i < MostBytes; ++i) {
    InLead = InLead && Lead[i] != '\0';
    uint8_t Expected = InLead ? static_cast<uint8_t>(Lead[i]) : Fill;
    if (Block.Byte(i) != Expected) {
      bits_[i >> 3] = static_cast<uint8_t>(bits_[i >> 3] & ~(1u << (i & 7)));
    }
  }
}

bool UnwrittenBytes::IsUnwritten(uint16_t Index) const {
  return Index < MostBytes && (bits_[Index >> 3] & (1u << (Index & 7))) != 0;
}

bool UnwrittenBytes::AnyWritten(uint16_t From, uint16_t To) const {
  for (uint16_t i = From; i < To; ++i) {
    if (!IsUnwritten(i)) return true;
  }
  return false;
}

bool UnwrittenBytes::AnyUnwritten(uint16_t From, uint16_t To) const {
  for (uint16_t i = From; i < To; ++i) {
    if (IsUnwritten(i)) return true;
  }
  return false;
}

void TellUnwritten(const UnwrittenBytes& Bytes, uint16_t From, uint16_t To, const Text& Block) {
  if (!Bytes.AnyUnwritten(From, To)) return;
  // Its lines stand above the progress line, not after it.
  ClearProgress();
  ++Summary.UnwrittenBlocks;
  ListRuns(Bytes, From, To, &Block);
}

void WriteUnwrittenNote(const UnwrittenBytes& Bytes, uint16_t From, uint16_t To) {
  ListRuns(Bytes, From, To, nullptr);
}
