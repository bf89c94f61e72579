#pragma once

// The references in the x87 extended format: the hardware's 80-bit long
// double (64-bit significand, rounding to nearest under Linux's default
// control word). Every use of long double as a reference is here, and holds
// only where kHaveX87 is true; elsewhere the tests that need it are skipped
// and the fuzz targets leave out those checks.
//
//   ReferenceParse    the entry grammar, with the value computed step by step
//                     in long double; each power of ten is the extended value
//                     nearest to it, from the exact big integer.
//   ReferenceCompute  a key's arithmetic: one long double operation (exact
//                     result rounded to 64 bits), then rounded to a double.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "reference/ExactInteger.h"

namespace noruka::reference {

inline constexpr bool kHaveX87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

// The same for the preprocessor, for code that only makes sense with it.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define NORUKA_REFERENCE_X87 1
#else
#define NORUKA_REFERENCE_X87 0
#endif
static_assert(kHaveX87 == (NORUKA_REFERENCE_X87 == 1));

// The long double nearest to the integer, ties to even (exact when it fits
// 64 bits).
inline long double NearestExtended(const ExactInteger& value) {
  const std::vector<bool> bits = value.ToBits();
  const int length = static_cast<int>(bits.size());
  const auto bit = [&bits](int i) { return bits[static_cast<std::size_t>(i)]; };
  if (length <= 64) {
    std::uint64_t v = 0;
    for (int i = length - 1; i >= 0; --i)
      v = (v << 1) | (bit(i) ? 1U : 0U);
    return static_cast<long double>(v);
  }
  std::uint64_t top = 0;
  for (int i = length - 1; i >= length - 64; --i)
    top = (top << 1) | (bit(i) ? 1U : 0U);
  const bool half = bit(length - 65);
  bool sticky = false;
  for (int i = length - 66; i >= 0 && !sticky; --i)
    sticky = bit(i);
  int shift = length - 64;
  if (half && (sticky || (top & 1U) != 0)) {
    ++top;
    if (top == 0) {  // carried out of 64 bits
      top = std::uint64_t{1} << 63;
      ++shift;
    }
  }
  return std::ldexp(static_cast<long double>(top), shift);
}

enum class Outcome { Value, NotANumber, Overflow, ZeroDivide, InvalidOp };

inline const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Value:
      return "value";
    case Outcome::NotANumber:
      return "EConvertError";
    case Outcome::Overflow:
      return "EOverflow";
    case Outcome::ZeroDivide:
      return "EZeroDivide";
    case Outcome::InvalidOp:
      return "EInvalidOp";
  }
  return "?";
}

struct Parsed {
  Outcome Result = Outcome::Value;
  double Value = 0;
};

// The three factor tables: 10^k (k < 32), 10^(32k) (k < 16), 10^(512k) (k < 10).
struct PowerTables {
  long double Small[32];
  long double Mid[16];
  long double Large[10];

  PowerTables() {
    for (int k = 0; k < 32; ++k)
      Small[k] = NearestExtended(PowerOfTen(k));
    for (int k = 0; k < 16; ++k)
      Mid[k] = NearestExtended(PowerOfTen(32 * k));
    for (int k = 0; k < 10; ++k)
      Large[k] = NearestExtended(PowerOfTen(512 * k));
  }
};

inline const PowerTables& Powers() {
  static const PowerTables tables;
  return tables;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline Parsed ReferenceParse(std::string_view t, char mark) {
  const PowerTables& pw = Powers();
  const std::size_t n = t.size();
  std::size_t i = 0;
  bool outOfRange = false;
  while (i < n && t[i] == ' ')
    ++i;
  bool negative = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) {
    negative = t[i] == '-';
    ++i;
  }
  long double m = 0;
  bool mantissaRead = false;
  long decimalCount = 0;
  auto addDigit = [&](char c) {
    m = m * 10.0L;
    m = m + static_cast<long double>(c - '0');
    if (std::isinf(m)) outOfRange = true;
  };
  while (i < n && IsDigit(t[i])) {
    addDigit(t[i++]);
    mantissaRead = true;
  }
  if (i < n && t[i] == mark) {
    ++i;
    mantissaRead = true;
    while (i < n && IsDigit(t[i])) {
      addDigit(t[i++]);
      ++decimalCount;
    }
  }
  if (!mantissaRead) return {Outcome::NotANumber, 0};
  long exponent = 0;
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool expNegative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
      expNegative = t[i] == '-';
      ++i;
    }
    while (i < n && IsDigit(t[i]) && exponent < 500)
      exponent = exponent * 10 + (t[i++] - '0');
    if (expNegative) exponent = -exponent;
  }
  while (i < n && t[i] == ' ')
    ++i;
  if (i != n || outOfRange) return {Outcome::NotANumber, 0};

  const long scale = exponent - decimalCount;
  long double v = m;
  if (scale <= -5120) {
    v = 0;
  } else {
    const long a = scale < 0 ? -scale : scale;
    const long double factors[3] = {pw.Small[a % 32], (a / 32) % 16 ? pw.Mid[(a / 32) % 16] : 1.0L,
                                    a / 512 ? pw.Large[a / 512] : 1.0L};
    for (const long double f : factors) {
      if (scale > 0) {
        v = v * f;
      } else {
        v = v / f;
      }
      if (std::isinf(v)) return {Outcome::NotANumber, 0};
    }
  }
  if (negative) v = -v;
  const double d = static_cast<double>(v);
  if (std::isinf(d)) return {Outcome::Overflow, 0};
  return {Outcome::Value, d};
}

enum class Op { Add = 1, Subtract = 2, Multiply = 3, Divide = 4 };

struct Computed {
  Outcome Result = Outcome::Value;
  double Value = 0;
};

inline Computed ReferenceCompute(Op op, double accumulator, double entry) {
  const long double a = accumulator;
  const long double e = entry;
  long double r = 0;
  switch (op) {
    case Op::Add:
      r = e + a;
      break;
    case Op::Subtract:
      r = a - e;
      break;
    case Op::Multiply:
      r = e * a;
      break;
    case Op::Divide:
      if (e == 0) return {a == 0 ? Outcome::InvalidOp : Outcome::ZeroDivide, 0};
      r = a / e;
      break;
  }
  const double d = static_cast<double>(r);
  if (std::isinf(d)) return {Outcome::Overflow, 0};
  return {Outcome::Value, d};
}

}  // namespace noruka::reference
