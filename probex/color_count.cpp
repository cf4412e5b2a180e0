#include "probex/color_count.h"
#include "common/console.h"  // StringNumberForm

namespace {
// 2^31 and beyond do not fit a signed 32-bit count.
constexpr uint8_t FirstUnheldPower = 31;
}  // namespace

int32_t ColorCount(uint8_t BitsPerPixel) {
  if (BitsPerPixel >= FirstUnheldPower) return -BitsPerPixel;
  if (BitsPerPixel == 0) return 0;
  return int32_t{1} << BitsPerPixel;
}

Text ColorText(int32_t ColorCount) {
  // The digits of the magnitude are those after the sign position.
  Text Form = StringNumberForm(ColorCount);
  Text Digits = Form.Middle(1, Form.Length());
  return ColorCount < 0 ? "2^" + Digits : Digits;
}
