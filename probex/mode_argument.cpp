/*
 * Separates the mode's text from a final H and keeps the length that tells whether one was given.
 */
#include "probex/mode_argument.h"

ModeArgument ReadModeArgument(const Text& CommandLineText) {
  ModeArgument Mode;
  Mode.ModeText = CommandLineText;
  Mode.ModeLength = static_cast<int16_t>(CommandLineText.Length());
  if (CommandLineText.Last() == 'H') --Mode.ModeLength;
  if (Mode.ModeLength > 0) {
    Mode.ModeText = CommandLineText.Left(static_cast<uint16_t>(Mode.ModeLength));
  }
  return Mode;
}
