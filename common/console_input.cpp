#include "console.h"
#include "console_internal.h"
#include "exit_codes.h"  // InterruptExitCode
#include "platform.h"    // ConsoleReadLine, ConsoleReplyByte, ConsolePollByte

namespace {

constexpr uint16_t LongestReply = 255;

bool IsSpace(uint8_t code) {
  return code == ' ' || code == '\t';
}

// A reply that holds nothing but blanks: read as 0, as an unanswered
// question would be.
bool IsBlank(const Text& reply) {
  for (uint16_t i = 0; i < reply.Length(); ++i) {
    if (!IsSpace(reply[i])) return false;
  }
  return true;
}

constexpr uint8_t ControlC = 0x03;
constexpr uint8_t BackspaceKey = 0x08;
constexpr uint8_t EscapeKey = 0x1B;
constexpr uint8_t DeleteKey = 0x7F;  // Ctrl-Backspace on the PC, Backspace at most terminals

void RubOut(uint16_t& length) {
  if (length == 0) return;
  --length;
  ConsoleEchoReply(BackspaceKey);
}

// Room for "^C" after the longest reply.
void EditTypedReply(uint8_t (&bytes)[LongestReply + 2], uint16_t& length) {
  length = 0;
  for (;;) {
    int16_t key = ConsoleReplyByte();
    if (key == 0) {
      ConsoleReplyByte();  // an extended key's scan code: the key is ignored
    } else if (key == '\r') {
      break;
    } else if (key == ControlC) {
      static const uint8_t Shown[] = {'^', 'C'};
      for (uint8_t shown : Shown) {
        bytes[length++] = shown;
        ConsoleEchoReply(shown);
      }
      ConsoleEndReply(bytes, length);
      ExitProgram(InterruptExitCode);
    } else if (key == BackspaceKey || key == DeleteKey) {
      RubOut(length);
    } else if (key == EscapeKey) {
      while (length > 0) RubOut(length);
    } else if ((key >= ' ' || key == '\t') && length < LongestReply) {
      bytes[length++] = static_cast<uint8_t>(key);
      ConsoleEchoReply(static_cast<uint8_t>(key));
    }
  }
  ConsoleEndReply(bytes, length);
}

Text ReadReply(const Text& prompt, bool addQuestionMark) {
  if (addQuestionMark) {
    Text question = prompt;
    question.Append("? ");
    PrintItem(question);
  } else {
    PrintItem(prompt);
  }
  uint8_t bytes[LongestReply + 2];
  uint16_t length = 0;
  if (ConsoleKeysAreTyped()) {
    EditTypedReply(bytes, length);
  } else {
    ConsoleReadLine(bytes, LongestReply, length);
  }
  // The typed line has been shown and ended.
  MarkLineEnded();
  Text reply;
  for (uint16_t i = 0; i < length && i < LongestReply; ++i) reply.Append(bytes[i]);
  return reply;
}

// One number and nothing after it but blanks. A number too large for a
// single stops the program with "Overflow" when `overflowStops`; otherwise
// the reply is refused.
bool ReadOneNumber(const Text& reply, Single& value, bool overflowStops) {
  if (IsBlank(reply)) {
    value = Single();
    return true;
  }
  NumberReading reading = ReadNumber(reply);
  if (reading.found && reading.overflow && overflowStops) StopOnOverflow();
  if (!reading.found || reading.overflow) return false;
  for (uint16_t i = reading.end; i < reply.Length(); ++i) {
    if (!IsSpace(reply[i])) return false;
  }
  value = reading.value;
  return true;
}

}  // namespace

Single AskSingle(const Text& prompt, bool addQuestionMark) {
  for (;;) {
    Single value;
    if (ReadOneNumber(ReadReply(prompt, addQuestionMark), value, true)) return value;
    PrintLine("Redo from start");
  }
}

int16_t AskInteger(const Text& prompt, bool addQuestionMark) {
  for (;;) {
    Single value;
    int16_t integer = 0;
    // The 16-bit question refuses any reply outside its range, a number too
    // large for a single included: the user can simply answer again.
    if (ReadOneNumber(ReadReply(prompt, addQuestionMark), value, false) &&
        TryRoundToInteger16(value, integer)) {
      return integer;
    }
    PrintLine("Redo from start");
  }
}

Text PollKey() {
  int16_t code = ConsolePollByte();
  if (code < 0) return Text();
  Text key = Text::Character(static_cast<uint8_t>(code));
  if (code == 0) {
    int16_t scanCode = ConsolePollByte();
    key.Append(static_cast<uint8_t>(scanCode < 0 ? 0 : scanCode));
  }
  return key;
}

Text WaitForKey() {
  for (;;) {
    Text key = PollKey();
    if (!key.IsEmpty()) return key;
  }
}
