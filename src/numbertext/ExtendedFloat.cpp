#include "numbertext/ExtendedFloat.h"

#include <cassert>
#include <cstdint>

#include "numbertext/Portability.h"

// Where the compiler has a 128-bit integer it multiplies and divides with it;
// elsewhere the same two primitives are built from 32-bit halves. Everything
// else works on the two-halves form below, so both paths give the same bits.
// Defining NORUKA_PORTABLE_128 (the CMake option of that name) forces the
// portable path where the compiler has a 128-bit integer, to test it there.
#if defined(__SIZEOF_INT128__) && !defined(NORUKA_PORTABLE_128)
#define NORUKA_NATIVE_128 1
#else
#define NORUKA_NATIVE_128 0
#endif

namespace noruka {
namespace {

#if NORUKA_NATIVE_128
__extension__ typedef unsigned __int128 NativeU128;
#endif

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// An unsigned 128-bit value as two halves.
struct U128 {
  std::uint64_t Hi = 0;
  std::uint64_t Lo = 0;
};

U128 MultiplyFull(std::uint64_t a, std::uint64_t b) noexcept {
#if NORUKA_NATIVE_128
  const NativeU128 product = static_cast<NativeU128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  const std::uint64_t aLo = a & 0xFFFFFFFFu;
  const std::uint64_t aHi = a >> 32;
  const std::uint64_t bLo = b & 0xFFFFFFFFu;
  const std::uint64_t bHi = b >> 32;
  const std::uint64_t ll = aLo * bLo;
  const std::uint64_t lh = aLo * bHi;
  const std::uint64_t hl = aHi * bLo;
  const std::uint64_t hh = aHi * bHi;
  // The middle sum cannot overflow: it adds three terms below 2^32.
  const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
#endif
}

// (hi:lo) ÷ divisor for a normalized divisor (bit 63 set) and hi < divisor,
// so that the quotient fits in 64 bits.
void DivideFull(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor, std::uint64_t& quotient,
                std::uint64_t& remainder) noexcept {
#if NORUKA_NATIVE_128
  const NativeU128 dividend = (static_cast<NativeU128>(hi) << 64) | lo;
  quotient = static_cast<std::uint64_t>(dividend / divisor);
  remainder = static_cast<std::uint64_t>(dividend % divisor);
#else
  // Schoolbook division in base 2^32 (two quotient digits, each estimated
  // from the top divisor digit and corrected at most twice).
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t d1 = divisor >> 32;
  const std::uint64_t d0 = divisor & 0xFFFFFFFFu;
  const std::uint64_t u1 = lo >> 32;
  const std::uint64_t u0 = lo & 0xFFFFFFFFu;

  std::uint64_t q1 = hi / d1;
  std::uint64_t rhat = hi - q1 * d1;
  while (q1 >= kBase || q1 * d0 > ((rhat << 32) | u1)) {
    --q1;
    rhat += d1;
    if (rhat >= kBase) break;
  }
  const std::uint64_t u21 = ((hi << 32) | u1) - q1 * divisor;  // modulo 2^64: the true value fits

  std::uint64_t q0 = u21 / d1;
  rhat = u21 - q0 * d1;
  while (q0 >= kBase || q0 * d0 > ((rhat << 32) | u0)) {
    --q0;
    rhat += d1;
    if (rhat >= kBase) break;
  }
  remainder = ((u21 << 32) | u0) - q0 * divisor;
  quotient = (q1 << 32) | q0;
#endif
}

int CountLeadingZeros(U128 v) noexcept {
  return v.Hi != 0 ? std::countl_zero(v.Hi) : 64 + std::countl_zero(v.Lo);
}

U128 ShiftLeft(U128 v, int shift) noexcept {  // 0 ≤ shift < 128
  if (shift == 0) return v;
  if (shift >= 64) return {v.Lo << (shift - 64), 0};
  return {(v.Hi << shift) | (v.Lo >> (64 - shift)), v.Lo << shift};
}

// Shifts right and ORs every bit shifted out into bit 0 ("jamming"), which
// keeps the rounding of a later sum or difference correct as long as the
// rounding position stays at least two bits above bit 0.
U128 ShiftRightJam(U128 v, std::int64_t shift) noexcept {
  if (shift == 0) return v;
  const bool nonZero = (v.Hi | v.Lo) != 0;
  if (shift >= 128) return {0, nonZero ? 1u : 0u};
  const int s = static_cast<int>(shift);
  U128 out;
  std::uint64_t lost;
  if (s >= 64) {
    out = {0, s == 64 ? v.Hi : v.Hi >> (s - 64)};
    lost = v.Lo | (s == 64 ? 0 : v.Hi << (128 - s));
  } else {
    out = {v.Hi >> s, (v.Lo >> s) | (v.Hi << (64 - s))};
    lost = v.Lo << (64 - s);
  }
  if (lost != 0) out.Lo |= 1;
  return out;
}

U128 Add(U128 a, U128 b) noexcept {
  const std::uint64_t lo = a.Lo + b.Lo;
  return {a.Hi + b.Hi + (lo < a.Lo ? 1u : 0u), lo};
}

U128 Subtract(U128 a, U128 b) noexcept {  // a ≥ b
  return {a.Hi - b.Hi - (a.Lo < b.Lo ? 1u : 0u), a.Lo - b.Lo};
}

std::int32_t NarrowExponent(std::int64_t exponent) noexcept {
  // Callers check the range after every step, so the exponents met in
  // practice stay within a few times 2^14; the 32-bit field holds them.
  assert(exponent > INT32_MIN / 2 && exponent < INT32_MAX / 2);
  return static_cast<std::int32_t>(exponent);
}

// value × 2^exponent rounded to 64 significant bits, to nearest, ties to even.
// value is non-zero; every bit that matters (or a jammed sticky bit) is in it.
ExtendedFloat Round(bool negative, U128 value, std::int64_t exponent) noexcept {
  const int leading = CountLeadingZeros(value);
  value = ShiftLeft(value, leading);
  exponent -= leading;
  std::uint64_t significand = value.Hi;
  exponent += 64;
  if (value.Lo > kTopBit || (value.Lo == kTopBit && (significand & 1) != 0)) RoundUp(significand, exponent);
  return ExtendedFloat::FromParts(negative, significand, NarrowExponent(exponent));
}

ExtendedFloat SignedZero(bool negative) noexcept { return ExtendedFloat::FromParts(negative, 0, 0); }

}  // namespace

ExtendedFloat ExtendedFloat::FromDouble(double value) noexcept {
  const auto bits = BitCast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) {
    // Zero or subnormal: fraction × 2^-1074.
    return FromParts(negative, fraction, -1074);
  }
  return FromParts(negative, (fraction | (std::uint64_t{1} << 52)) << 11, biased - 1075 - 11);
}

std::optional<double> ExtendedFloat::ToDouble() const noexcept {
  const std::uint64_t sign = negative_ ? kTopBit : 0;
  if (significand_ == 0) return BitCast<double>(sign);

  // The value lies in [2^top, 2^(top+1)). A normal double keeps 53 bits; below
  // 2^-1022 the last kept bit is fixed at 2^-1074, so fewer bits remain and
  // the value is rounded once, at that precision.
  const std::int64_t top = std::int64_t{exponent_} + 63;
  if (top > 1023) return std::nullopt;
  const std::int64_t lastKept = top >= -1022 ? top - 52 : -1074;
  const std::int64_t dropped = lastKept - exponent_;  // ≥ 11
  if (dropped > 64) return BitCast<double>(sign);     // below half the smallest subnormal

  std::uint64_t kept;
  std::uint64_t rest;
  std::uint64_t half;
  if (dropped == 64) {
    kept = 0;
    rest = significand_;
    half = kTopBit;
  } else {
    const int d = static_cast<int>(dropped);
    kept = significand_ >> d;
    rest = significand_ & ((std::uint64_t{1} << d) - 1);
    half = std::uint64_t{1} << (d - 1);
  }
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;

  // For a normal value kept is in [2^52, 2^53]; adding it to the biased
  // exponent less one lets a carry to 2^53 step into the next binade. For a
  // subnormal, kept is the whole bit pattern, and 2^52 is the smallest normal.
  std::uint64_t bits = kept;
  if (top >= -1022) bits += static_cast<std::uint64_t>(top + 1022) << 52;
  if (bits >= 0x7FF0000000000000u) return std::nullopt;
  return BitCast<double>(bits | sign);
}

ExtendedFloat ExtendedFloat::TimesTenPlus(unsigned digit) const noexcept {
  // The short way needs a positive value of 2^64 or more (exponent ≥ 1), as
  // long digit strings reach; anything else takes the two operators.
  assert(digit <= 9);
  if (negative_ || exponent_ < 1) return *this * FromUint64(10) + FromUint64(digit);

  // significand × 10 = hi × 2^64 + lo with hi in [5, 9]: 3 or 4 bits to drop.
  const std::uint64_t low = (significand_ & 0xFFFFFFFFu) * 10;
  const std::uint64_t high = (significand_ >> 32) * 10 + (low >> 32);
  const std::uint64_t hi = high >> 32;
  const std::uint64_t lo = (high << 32) | (low & 0xFFFFFFFFu);
  const int dropped = hi >= 8 ? 4 : 3;
  std::uint64_t product = (hi << (64 - dropped)) | (lo >> dropped);
  std::int64_t exponent = std::int64_t{exponent_} + dropped;
  const std::uint64_t rest = lo & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  if (rest > half || (rest == half && (product & 1) != 0)) RoundUp(product, exponent);

  // The product's unit is 2^exponent with exponent ≥ 4: the digit is at most
  // half a unit when the exponent is 4 (8 is a tie, 9 rounds up), and adds
  // nothing beyond.
  if (exponent == 4 && (digit > 8 || (digit == 8 && (product & 1) != 0))) RoundUp(product, exponent);
  return FromParts(false, product, NarrowExponent(exponent));
}

ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b) noexcept {
  if (a.IsZero()) return b.IsZero() ? SignedZero(a.negative_ && b.negative_) : b;
  if (b.IsZero()) return a;

  const bool aLarger =
      a.exponent_ > b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ >= b.significand_);
  const ExtendedFloat& x = aLarger ? a : b;
  const ExtendedFloat& y = aLarger ? b : a;

  // Both significands sit one bit below the top of 128 bits so that a sum
  // cannot carry out; y is aligned to x, its lost bits jammed into bit 0.
  const U128 xs{x.significand_ >> 1, x.significand_ << 63};
  const U128 ys =
      ShiftRightJam(U128{y.significand_ >> 1, y.significand_ << 63}, std::int64_t{x.exponent_} - y.exponent_);
  const std::int64_t exponent = std::int64_t{x.exponent_} - 63;
  if (x.negative_ == y.negative_) return Round(x.negative_, Add(xs, ys), exponent);

  const U128 difference = Subtract(xs, ys);
  if ((difference.Hi | difference.Lo) == 0) return SignedZero(false);  // x − x = +0
  return Round(x.negative_, difference, exponent);
}

ExtendedFloat operator-(const ExtendedFloat& a, const ExtendedFloat& b) noexcept { return a + (-b); }

ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b) noexcept {
  const bool negative = a.negative_ != b.negative_;
  if (a.IsZero() || b.IsZero()) return SignedZero(negative);
  return Round(negative, MultiplyFull(a.significand_, b.significand_),
               std::int64_t{a.exponent_} + b.exponent_);
}

ExtendedFloat operator/(const ExtendedFloat& a, const ExtendedFloat& b) noexcept {
  const bool negative = a.negative_ != b.negative_;
  assert(!b.IsZero());
  if (a.IsZero() || b.IsZero()) return SignedZero(negative);

  // Scale the dividend so that the quotient has exactly 64 bits:
  // a ≥ b: (a·2^63)/b is in [2^63, 2^64); a < b: (a·2^64)/b is too.
  std::uint64_t hi;
  std::uint64_t lo;
  std::int64_t exponent = std::int64_t{a.exponent_} - b.exponent_;
  if (a.significand_ >= b.significand_) {
    hi = a.significand_ >> 1;
    lo = a.significand_ << 63;
    exponent -= 63;
  } else {
    hi = a.significand_;
    lo = 0;
    exponent -= 64;
  }
  std::uint64_t quotient;
  std::uint64_t remainder;
  DivideFull(hi, lo, b.significand_, quotient, remainder);

  // The remainder decides the rounding: above, at or below half the divisor.
  const std::uint64_t complement = b.significand_ - remainder;
  if (remainder > complement || (remainder == complement && (quotient & 1) != 0)) RoundUp(quotient, exponent);
  return ExtendedFloat::FromParts(negative, quotient, NarrowExponent(exponent));
}

}  // namespace noruka
