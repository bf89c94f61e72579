#include "numbertext/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "numbertext/Portability.h"

namespace noruka {

namespace {

constexpr int kStepDigits = 18;

// Step 1: the exact magnitude rounded to 18 significant digits, half to even.
// std::to_chars with an explicit precision is exact in libstdc++ (it converts
// the binary value itself, ties to even), as musl's printf is where the
// library has no such to_chars (numbertext/Portability.h), and a rounding
// that reaches 10^18 already comes back as 1.000... with the exponent grown
// by one.
// Writes the 18 digits into `digits` and returns E, where the magnitude is
// 0.g1 g2 ... g18 × 10^E.
int RoundTo18Digits(double magnitude, std::array<char, kStepDigits>& digits) noexcept {
  // "d.ddddddddddddddddde-324" at most: 24 characters.
  char text[32];
  const char* const end = ToScientificChars(text, text + sizeof text, magnitude, kStepDigits - 1);

  digits[0] = text[0];
  for (int i = 1; i < kStepDigits; ++i) {
    digits[static_cast<std::size_t>(i)] = text[i + 1];  // skip the '.'
  }

  // The exponent follows the 'e' at text[19]; from_chars takes '-' but not '+'.
  const char* exponentText = text + kStepDigits + 2;
  if (*exponentText == '+') {
    ++exponentText;
  }
  int scientificExponent = 0;
  std::from_chars(exponentText, end, scientificExponent);
  return scientificExponent + 1;
}

}  // namespace

DecimalDigits ToDecimalDigits(double value, int precision, std::optional<int> decimals) noexcept {
  DecimalDigits result;

  if (std::isnan(value)) {
    result.Kind = DecimalDigits::ValueKind::NaN;
    return result;
  }
  if (std::isinf(value)) {
    result.Kind = DecimalDigits::ValueKind::Infinity;
    result.Negative = std::signbit(value);
    return result;
  }
  if (value == 0.0) {
    return result;  // either zero: exponent 0, not negative, no digits
  }

  std::array<char, kStepDigits> g{};
  int exponent = RoundTo18Digits(std::fabs(value), g);

  // Step 2: the cut, N = min(E + D, P), in 64 bits so that a huge D cannot overflow.
  std::int64_t cut = precision;
  if (decimals.has_value()) {
    const std::int64_t placesCut = std::int64_t{exponent} + *decimals;
    if (placesCut < 0) {
      return result;  // rounds to zero: exponent 0, not negative
    }
    if (placesCut < cut) {
      cut = placesCut;
    }
  }
  if (cut < 0) {
    cut = 0;
  }

  int count = 0;
  if (cut >= kStepDigits) {
    count = kStepDigits;
  } else {
    count = static_cast<int>(cut);
    // Half away from zero, decided on the 18-digit string alone.
    if (g[static_cast<std::size_t>(count)] >= '5') {
      int last = count - 1;
      while (last >= 0 && g[static_cast<std::size_t>(last)] == '9') {
        --last;  // a nine that becomes ten is dropped; the carry moves left
      }
      if (last < 0) {
        g[0] = '1';
        count = 1;
        ++exponent;
      } else {
        ++g[static_cast<std::size_t>(last)];
        count = last + 1;
      }
    }
  }

  // Step 3: no trailing zeros.
  while (count > 0 && g[static_cast<std::size_t>(count - 1)] == '0') {
    --count;
  }

  // A value whose digits were all rounded away keeps its exponent
  // (so 0.004 still shows both decimal places) but loses its sign.
  result.Exponent = exponent;
  result.Count = count;
  result.Negative = count > 0 && std::signbit(value);
  for (int i = 0; i < count; ++i) {
    result.Digits[static_cast<std::size_t>(i)] = g[static_cast<std::size_t>(i)];
  }
  return result;
}

}  // namespace noruka
