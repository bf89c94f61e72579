#include "numbertext/ParseNumber.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "numbertext/Exceptions.h"
#include "numbertext/ExtendedFloat.h"
#include "numbertext/NumberFormatSettings.h"
#include "numbertext/PowersOfTen.h"

namespace noruka {
namespace {

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool IsSign(char c) noexcept { return c == '+' || c == '-'; }

// Exponent digits are read only while the exponent is below this; larger
// exponents would leave the extended range anyway.
constexpr int kExponentDigitLimit = 500;

// 10^|n| is beyond the tables from here on; dividing by it leaves nothing a
// double can hold.
constexpr std::int64_t kZeroBelow = -5120;

// The parts of a text that follows the grammar.
struct NumberText {
  bool Negative = false;
  std::string_view IntegerDigits;
  std::string_view FractionDigits;
  int Exponent = 0;
};

std::optional<NumberText> ReadGrammar(std::string_view text, char decimalMark) noexcept {
  NumberText number;
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto readDigits = [&] {
    const char* const begin = p;
    while (p != end && IsDigit(*p))
      ++p;
    return std::string_view(begin, static_cast<std::size_t>(p - begin));
  };

  while (p != end && *p == ' ')
    ++p;
  if (p != end && IsSign(*p)) number.Negative = *p++ == '-';
  number.IntegerDigits = readDigits();
  bool hasMark = false;
  if (p != end && *p == decimalMark) {
    hasMark = true;
    ++p;
    number.FractionDigits = readDigits();
  }
  if (number.IntegerDigits.empty() && !hasMark) return std::nullopt;

  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && IsSign(*p)) negativeExponent = *p++ == '-';
    int exponent = 0;
    while (p != end && exponent < kExponentDigitLimit && IsDigit(*p))
      exponent = exponent * 10 + (*p++ - '0');
    number.Exponent = negativeExponent ? -exponent : exponent;
  }

  while (p != end && *p == ' ')
    ++p;
  if (p != end) return std::nullopt;
  return number;
}

// Digit by digit: mantissa × 10, then + digit, each step rounded to the
// extended format. Below 2^64 both steps are exact, so a 64-bit integer does
// the same work; the extended steps take over at the first digit that would
// leave it. Returns std::nullopt when a step leaves the extended range.
class MantissaAccumulator {
public:
  bool Append(std::string_view digits) noexcept {
    std::size_t i = 0;
    if (!extended_) {
      // 18446744073709551615 = 10 × kLimit + 5
      constexpr std::uint64_t kLimit = 1844674407370955161u;
      for (; i < digits.size(); ++i) {
        const auto digit = static_cast<std::uint64_t>(digits[i] - '0');
        if (integer_ > kLimit || (integer_ == kLimit && digit > 5)) break;
        integer_ = integer_ * 10 + digit;
      }
      if (i == digits.size()) return true;
      extended_ = true;
      value_ = ExtendedFloat::FromUint64(integer_);
    }
    for (; i < digits.size(); ++i) {
      // One range check after both steps suffices: adding a digit never
      // brings a value back below 2^16384.
      value_ = value_.TimesTenPlus(static_cast<unsigned>(digits[i] - '0'));
      if (value_.ExceedsExtendedRange()) return false;
    }
    return true;
  }

  ExtendedFloat Value() const noexcept { return extended_ ? value_ : ExtendedFloat::FromUint64(integer_); }

  // The mantissa when it is an integer below 2^53, which a double holds exactly.
  std::optional<std::uint64_t> SmallInteger() const noexcept {
    if (extended_ || integer_ >= (std::uint64_t{1} << 53)) return std::nullopt;
    return integer_;
  }

private:
  bool extended_ = false;
  std::uint64_t integer_ = 0;
  ExtendedFloat value_;
};

// mantissa × 10^n by the three table factors, smallest first. A factor of 1
// is skipped: multiplying or dividing by it changes nothing.
std::optional<ExtendedFloat> Scale(ExtendedFloat mantissa, std::int64_t n) noexcept {
  if (n == 0 || mantissa.IsZero()) return mantissa;
  if (n <= kZeroBelow) return ExtendedFloat();
  const auto magnitude = static_cast<std::size_t>(n < 0 ? -n : n);
  const ExtendedFloat* const factors[] = {
      magnitude % 32 != 0 ? &kPowersOfTen[magnitude % 32] : nullptr,
      (magnitude / 32) % 16 != 0 ? &kPowersOfTen32[(magnitude / 32) % 16] : nullptr,
      // n > -5120 and n < 5000, so at most entry 9.
      magnitude / 512 != 0 ? &kPowersOfTen512[magnitude / 512] : nullptr,
  };
  for (const ExtendedFloat* factor : factors) {
    if (factor == nullptr) continue;
    mantissa = n > 0 ? mantissa * *factor : mantissa / *factor;
    if (mantissa.ExceedsExtendedRange()) return std::nullopt;
  }
  return mantissa;
}

}  // namespace

double ParseNumber(std::string_view text) {
  return ParseNumber(text, CurrentNumberFormatSettings().DecimalMark);
}

double ParseNumber(std::string_view text, char decimalMark) {
  // Step 1: the grammar, over the whole text.
  const std::optional<NumberText> number = ReadGrammar(text, decimalMark);
  if (!number) throw EConvertError::NotANumber(text);

  // Step 2: the mantissa from all its digits, integer digits first.
  MantissaAccumulator mantissa;
  if (!mantissa.Append(number->IntegerDigits) || !mantissa.Append(number->FractionDigits)) {
    throw EConvertError::NotANumber(text);
  }

  // Step 3: scale by 10^n. The decimal count is bounded by the text's length
  // only, hence the 64-bit n.
  const std::int64_t n =
      std::int64_t{number->Exponent} - static_cast<std::int64_t>(number->FractionDigits.size());
  if (n == 0) {
    // Typed whole numbers: steps 3 to 5 change nothing but the sign.
    if (const std::optional<std::uint64_t> integer = mantissa.SmallInteger()) {
      const auto exact = static_cast<double>(*integer);
      return number->Negative ? -exact : exact;
    }
  }
  std::optional<ExtendedFloat> value = Scale(mantissa.Value(), n);
  if (!value) throw EConvertError::NotANumber(text);

  // Step 4: the sign last, so that a zero becomes a negative zero.
  if (number->Negative) value = -*value;

  // Step 5: one rounding to a double.
  const std::optional<double> result = value->ToDouble();
  if (!result) throw EOverflow();
  return *result;
}

}  // namespace noruka
