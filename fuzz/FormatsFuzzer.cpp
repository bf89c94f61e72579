// The display formats on arbitrary double bit patterns. The input is read as
// 8-byte little-endian doubles; a ninth byte left over, when odd, switches the
// decimal mark to ",".
//
// Checked for every value: no crash; on x86 both texts equal the reference
// formats. For finite values, independently of the reference: both texts
// parse back (only the general text of a value next to the largest double,
// "1.79769313486232E308", gives EOverflow); the general text has at most 15
// significant digits and no trailing zero after the mark; the two-decimals
// text has at most two decimals and no trailing zero after the mark except in
// "0.00"; a text whose value is zero carries no minus sign.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "numbertext/Exceptions.h"
#include "numbertext/Formats.h"
#include "numbertext/ParseNumber.h"
#include "reference/Formats.h"
#include "reference/X87.h"
#include "support/Bits.h"

namespace ref = noruka::reference;
namespace fuzz = noruka::fuzz;
namespace test = noruka::test;

namespace {

std::string Describe(double value, const std::string& text) {
  return "value " + test::Hex(value) + " text " + fuzz::Quoted(text);
}

// Significant digits of the mantissa part (before any E), and the decimals
// after the mark.
struct TextShape {
  int significant = 0;
  int decimals = 0;
  bool hasMark = false;
  bool trailingZero = false;
};

TextShape ShapeOf(std::string_view text, char mark) {
  TextShape s;
  const std::size_t e = text.find('E');
  const std::string_view mantissa = text.substr(0, e);
  bool seenNonZero = false;
  int pendingZeros = 0;  // zeros after the last non-zero digit
  for (const char c : mantissa) {
    if (c == mark) {
      s.hasMark = true;
      continue;
    }
    if (c < '0' || c > '9') continue;
    if (s.hasMark) ++s.decimals;
    if (c != '0') {
      seenNonZero = true;
      s.significant += pendingZeros + 1;
      pendingZeros = 0;
    } else if (seenNonZero) {
      ++pendingZeros;
    }
  }
  // Zeros after the last non-zero digit are placeholders ("100"), not counted.
  s.trailingZero = s.hasMark && !mantissa.empty() && mantissa.back() == '0';
  return s;
}

double ParseBack(double value, const std::string& text, char mark, bool overflowAllowed) {
  try {
    return noruka::ParseNumber(text, mark);
  } catch (const noruka::EOverflow&) {
    if (!overflowAllowed) fuzz::Fail("a formatted text gives EOverflow", Describe(value, text));
  } catch (const noruka::Exception& e) {
    fuzz::Fail("a formatted text does not parse back", Describe(value, text) + " " + e.Message());
  }
  return value;
}

void CheckOne(double value, char mark) {
  const std::string general = noruka::FormatGeneral(value, mark);
  const std::string two = noruka::FormatTwoDecimals(value, mark);

#if NORUKA_REFERENCE_X87
  const std::string wantGeneral = ref::ReferenceGeneral(value, mark);
  if (general != wantGeneral)
    fuzz::Fail("FormatGeneral disagrees with the reference",
               Describe(value, general) + " expected " + wantGeneral);
  const std::string wantTwo = ref::ReferenceTwoDecimals(value, mark);
  if (two != wantTwo)
    fuzz::Fail("FormatTwoDecimals disagrees with the reference",
               Describe(value, two) + " expected " + wantTwo);
#endif

  if (!std::isfinite(value)) return;

  // Only the 15-digit form of a value next to the largest double lies beyond it.
  const std::string beyondMax = std::string(std::signbit(value) ? "-1" : "1") + mark + "79769313486232E308";
  const double g = ParseBack(value, general, mark, general == beyondMax);
  const double t = ParseBack(value, two, mark, two == beyondMax);

  const TextShape gs = ShapeOf(general, mark);
  if (gs.significant > 15) fuzz::Fail("FormatGeneral shows more than 15 digits", Describe(value, general));
  if (gs.trailingZero) fuzz::Fail("FormatGeneral shows a trailing zero", Describe(value, general));

  const TextShape ts = ShapeOf(two, mark);
  if (two.find('E') == std::string::npos) {
    if (ts.decimals > 2) fuzz::Fail("FormatTwoDecimals shows more than two decimals", Describe(value, two));
    if (ts.trailingZero && two != std::string("0") + mark + "00")
      fuzz::Fail("FormatTwoDecimals shows a trailing zero", Describe(value, two));
  }

  if (g == 0 && general.find('-') != std::string::npos)
    fuzz::Fail("FormatGeneral writes a minus sign on zero", Describe(value, general));
  if (t == 0 && two.find('-') != std::string::npos)
    fuzz::Fail("FormatTwoDecimals writes a minus sign on zero", Describe(value, two));

  // Non-zero results keep the sign of the value.
  if (g != 0 && std::signbit(g) != std::signbit(value))
    fuzz::Fail("FormatGeneral loses the sign", Describe(value, general));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char mark = size % 8 != 0 && (data[size - 1] & 1U) != 0 ? ',' : '.';
  for (std::size_t offset = 0; offset + 8 <= size; offset += 8) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i)
      bits |= static_cast<std::uint64_t>(data[offset + i]) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    CheckOne(value, mark);
  }
  return 0;
}
