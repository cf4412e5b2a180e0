#include "common/text.h"

#include <gtest/gtest.h>

namespace {

// A text equals a literal exactly when it equals the text made from it:
// same length, same bytes; a zero byte in the text is no end.
TEST(TextComparison, WithALiteralAsWithTheTextMadeFromIt) {
  Text withZero = Text("Y");
  withZero.Append(uint8_t{0});
  const struct {
    Text text;
    const char* literal;
  } cases[] = {
      {Text("Y"), "Y"},       {Text("Y"), "N"},       {Text(""), ""},    {Text(""), "Y"},
      {Text("Y"), ""},        {Text("YE"), "Y"},      {Text("Y"), "YE"}, {withZero, "Y"},
      {Text("VESA"), "VESA"}, {Text("VESa"), "VESA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.literal);
    EXPECT_EQ(c.text == c.literal, c.text == Text(c.literal));
    EXPECT_EQ(c.text != c.literal, c.text != Text(c.literal));
  }
  EXPECT_TRUE(Text("VESA") == "VESA");
  EXPECT_FALSE(withZero == "Y");
}

}  // namespace
