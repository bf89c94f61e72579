#pragma once

// ExtendedFloat: a binary floating-point value with a 64-bit significand.
// Every calculation of the program (the value of a typed number, the result of
// a key) is carried out in this format and then rounded once more, to a double.
// It is implemented in integer arithmetic so that every platform gives the
// same digits; `long double` is this format only with GCC/Clang on x86.
//
// Representation and invariants:
//   value = (-1)^negative × significand × 2^exponent
//   normalized: bit 63 of the significand is set, or the value is a zero
//   (significand 0, exponent 0); zeros keep their sign.
//   The exponent is not limited to the 15 bits of the hardware format: values
//   beyond that format's range stay representable, and ExceedsExtendedRange()
//   tells whether a value has left it (magnitude 2^16384 or more). Callers
//   check after each step; nothing here saturates or raises. There are no
//   infinities and no NaNs. The hardware format's subnormal range (below
//   2^-16382) is not modelled: such values only ever round to a double zero.
//
// Arithmetic: every operation gives its exact result rounded to 64 significant
// bits, to nearest, ties to even. Zero signs follow IEEE rules under
// round-to-nearest: x − x = +0, (−0) + (−0) = −0, products and quotients take
// the exclusive or of the operands' signs.
//
// ToDouble() rounds to the nearest double, ties to even, with subnormal
// results and zeros of the value's sign; it reports overflow when the rounded
// magnitude lies beyond the largest finite double.

#include <bit>
#include <cstdint>
#include <optional>

namespace noruka {

// The last step of rounding a significand up to nearest: one unit more, and a
// carry out of an all-ones significand gives 2^63 at the next exponent.
template <typename Exponent>
constexpr void RoundUp(std::uint64_t& significand, Exponent& exponent) noexcept {
  if (++significand == 0) {
    significand = std::uint64_t{1} << 63;
    ++exponent;
  }
}

class ExtendedFloat {
public:
  // Positive zero.
  constexpr ExtendedFloat() noexcept = default;

  // significand × 2^exponent with the given sign, normalized. Exact: any
  // 64-bit significand fits. A zero significand gives a zero of that sign.
  static constexpr ExtendedFloat FromParts(bool negative, std::uint64_t significand,
                                           std::int32_t exponent) noexcept {
    ExtendedFloat v;
    v.negative_ = negative;
    if (significand == 0) return v;
    const int shift = std::countl_zero(significand);
    v.significand_ = significand << shift;
    v.exponent_ = exponent - shift;
    return v;
  }

  // Exact conversions.
  static constexpr ExtendedFloat FromUint64(std::uint64_t value) noexcept {
    return FromParts(false, value, 0);
  }
  static ExtendedFloat FromDouble(double value) noexcept;  // value must be finite

  constexpr bool IsZero() const noexcept { return significand_ == 0; }
  constexpr bool IsNegative() const noexcept { return negative_; }
  constexpr std::uint64_t Significand() const noexcept { return significand_; }
  constexpr std::int32_t Exponent() const noexcept { return exponent_; }

  // Magnitude 2^16384 or more: beyond the hardware extended format.
  constexpr bool ExceedsExtendedRange() const noexcept {
    // The magnitude lies in [2^(exponent+63), 2^(exponent+64)).
    return significand_ != 0 && exponent_ + 63 >= 16384;
  }

  // Nearest double, ties to even; std::nullopt on overflow.
  std::optional<double> ToDouble() const noexcept;

  constexpr ExtendedFloat operator-() const noexcept {
    ExtendedFloat v = *this;
    v.negative_ = !v.negative_;
    return v;
  }

  // (*this × 10) + digit, each of the two steps rounded: the same result as
  // the two operators, with a short way for the large positive values that
  // long digit strings reach. digit must be 0 to 9 (asserted).
  ExtendedFloat TimesTenPlus(unsigned digit) const noexcept;

  friend ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b) noexcept;
  friend ExtendedFloat operator-(const ExtendedFloat& a, const ExtendedFloat& b) noexcept;
  friend ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b) noexcept;
  // The divisor must not be zero: callers decide what a zero divisor means.
  friend ExtendedFloat operator/(const ExtendedFloat& a, const ExtendedFloat& b) noexcept;

  // Same representation (so +0 and −0 differ).
  friend constexpr bool operator==(const ExtendedFloat&, const ExtendedFloat&) noexcept = default;

private:
  std::uint64_t significand_ = 0;
  std::int32_t exponent_ = 0;
  bool negative_ = false;
};

}  // namespace noruka
