// What the walk of the VBE mode list keeps for later: the modes that the
// graphical confirmation may show, and the modes of the wanted size whose
// colours did not match, for the 256-colour fallback.
#pragma once

#include <cstdint>

struct ModeCandidate {
  int16_t ModeNumber = 0;
  int16_t Width = 0;
  int16_t Height = 0;
  int16_t ColorCount = 0;
};

struct CandidateList {
  static constexpr uint16_t Capacity = 1000;
  uint16_t Count = 0;
  ModeCandidate Records[Capacity] = {};

  // A list that is full keeps its first records and takes no more.
  bool Append(int16_t ModeNumber) {
    if (Count == Capacity) return false;
    Records[Count] = ModeCandidate();
    Records[Count].ModeNumber = ModeNumber;
    ++Count;
    return true;
  }
  ModeCandidate& Newest() { return Records[Count - 1]; }
};

struct SizeMatch {
  int16_t ModeNumber = 0;
  int16_t ColorCount = 0;
};

struct SizeMatchList {
  static constexpr uint16_t Capacity = 255;
  uint16_t Count = 0;
  SizeMatch Records[Capacity] = {};

  void Append(int16_t ModeNumber, int16_t ColorCount) {
    if (Count == Capacity) return;
    Records[Count].ModeNumber = ModeNumber;
    Records[Count].ColorCount = ColorCount;
    ++Count;
  }
};
