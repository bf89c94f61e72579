#pragma once

// DecimalDigits: the decimal form of a double, and the one step in which the
// display formats round.
//
// ToDecimalDigits(value, precision, decimals):
//   1. The exact value is rounded to 18 significant digits, half to even.
//   2. Those 18 digits are cut to min(exponent + decimals, precision) digits,
//      rounding half away from zero on the 18-digit string.
//   3. Trailing zeros are dropped.
// The magnitude is 0.d1 d2 ... dk × 10^Exponent. A zero, and a value whose
// digits have all been rounded away, is never negative.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace noruka {

struct DecimalDigits {
  enum class ValueKind : std::uint8_t { Finite, Infinity, NaN };

  ValueKind Kind = ValueKind::Finite;
  int Exponent = 0;               // 0 for a zero
  bool Negative = false;          // never set for a zero, a NaN, or all digits rounded away
  std::array<char, 18> Digits{};  // ASCII digits d1..dk: no leading or trailing '0'
  int Count = 0;                  // k, 0 ≤ k ≤ 18

  std::string_view DigitText() const noexcept { return {Digits.data(), static_cast<std::size_t>(Count)}; }
};

// precision: most significant digits kept (15 or 18).
// decimals: most decimal places kept; std::nullopt for unlimited.
DecimalDigits ToDecimalDigits(double value, int precision, std::optional<int> decimals) noexcept;

}  // namespace noruka
