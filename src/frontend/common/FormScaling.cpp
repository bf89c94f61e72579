/*
 * Scales the form: WindowFontHeightAt sizes the font to measure, ControlScale turns the measured
 * height into a ratio, and Scaled applies that ratio to edges and font heights through MulDiv.
 */
#include "common/FormScaling.h"

#include <cstdint>

namespace noruka::form {
namespace {

// value × numerator / denominator, rounded half away from zero, in 64 bits
// so that no product overflows.
int MulDiv(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = denominator / 2;
  // Division truncates toward zero, so half takes the product's sign: 10 × 15 / 12 is 156 / 12 =
  // 13, and -10 gives -13.
  const std::int64_t rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

}  // namespace

int WindowFontHeightAt(int pixelsPerInch) {
  return MulDiv(kWindowFont.height, pixelsPerInch, kDesignPixelsPerInch);
}

FormScale ControlScale(int pixelsPerInch, int measuredTextHeight) {
  // The default FormScale is 12 / 12, which changes no length.
  if (pixelsPerInch == kDesignPixelsPerInch || measuredTextHeight <= 0) return {};
  return {measuredTextHeight, kDesignTextHeight};
}

bool IsUnscaled(FormScale scale) { return scale.measured == scale.design; }

int Scaled(int length, FormScale scale) { return MulDiv(length, scale.measured, scale.design); }

Rect ScaledRect(Rect rect, FormScale scale) {
  const int left = Scaled(rect.left, scale);
  const int top = Scaled(rect.top, scale);
  const int right = Scaled(rect.left + rect.width, scale);
  // At 16 / 12, top 40 and height 25 give edges 53 and 87, so the height is 34, not 33.
  const int bottom = Scaled(rect.top + rect.height, scale);
  return {left, top, right - left, bottom - top};
}

FormFont ScaledFont(FormFont font, FormScale scale) {
  font.height = Scaled(font.height, scale);
  return font;
}

}  // namespace noruka::form
