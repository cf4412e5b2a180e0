// Which bytes of a block a BIOS answer left as the caller had them, and
// saying so: on the console, and as the block's "_unwritten" note in the
// profile, since the answer kept (over zeros) holds zeros there that the
// BIOS never gave.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/text.h"

class UnwrittenBytes {
 public:
  static constexpr uint16_t MostBytes = 512;

  // Before the first of the two answers: any byte may be left alone.
  void Reset();
  // A byte that differs from what the caller put there (`Lead`'s characters
  // from offset 0, `Fill` after them) was written. Over FFh and over zeros,
  // a byte left alone both times was not: the BIOS would have had to write
  // FFh over FFh and 00h over 00h.
  void NoteAnswer(const RealModeBuffer& Block, const char* Lead, uint8_t Fill);
  bool IsUnwritten(uint16_t Index) const;
  // Whether any byte in [From, To) was written, or left alone.
  bool AnyWritten(uint16_t From, uint16_t To) const;
  bool AnyUnwritten(uint16_t From, uint16_t To) const;

 private:
  uint8_t bits_[MostBytes / 8] = {};
};

// One line on the console for every few runs of the bytes in [From, To)
// left unwritten, each led by `Block` ("Mode 105h information"); none
// when every byte was written.
void TellUnwritten(const UnwrittenBytes& Bytes, uint16_t From, uint16_t To, const Text& Block);
// The same runs as the JSON string of the block's "_unwritten" note.
void WriteUnwrittenNote(const UnwrittenBytes& Bytes, uint16_t From, uint16_t To);
