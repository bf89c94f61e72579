#pragma once

// Independent references for differential fuzzing of the number text and the
// calculator. They share nothing with the program's own code:
//
//   ReferenceParse      the entry grammar, with the value computed in the
//                       hardware's 80-bit long double (64-bit significand,
//                       rounding to nearest under Linux's default x87 control
//                       word). The powers of ten are derived from exact big
//                       integers, so each factor is the extended value nearest
//                       to its power of ten.
//   ReferenceGeneral,   the display formats, built on the C library's exact
//   ReferenceTwoDecimals  printf("%.17e"), which rounds the exact binary value
//                       to 18 significant digits, halfway cases to even.
//   ReferenceCompute    a key's arithmetic: one long double operation (exact
//                       result rounded to 64 bits), then rounded to a double.
//
// The long double parts hold only where long double is the x87 format.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define NORUKA_FUZZ_HAVE_X87 1
#else
#define NORUKA_FUZZ_HAVE_X87 0
#endif

namespace noruka::reference {

// Prints the failed check with its details and stops the fuzzer.
[[noreturn]] inline void Fail(const char* what, const std::string& details) {
  std::fprintf(stderr, "\n*** check failed: %s\n%s\n", what, details.c_str());
  std::abort();
}

inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (out.size() > 400) out = out.substr(0, 400) + "...";
  return out + "\"";
}

inline std::string Hex(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", value);
  return buf;
}

// ---------------------------------------------------------------------------
// Formats

// The 18 significant digits of a finite non-zero magnitude, with its decimal
// exponent E such that magnitude ≈ 0.g1 g2 ... g18 × 10^E.
struct Digits18 {
  std::string digits;  // exactly 18 ASCII digits, first not '0'
  int exponent = 0;
};

inline Digits18 EighteenDigits(double magnitude) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", magnitude);
  // d.ddddddddddddddddde±x
  Digits18 d;
  d.digits.push_back(buf[0]);
  d.digits.append(buf + 2, 17);
  d.exponent = std::atoi(buf + 20) + 1;
  return d;
}

struct Cut {
  std::string digits;  // no leading or trailing '0'
  int exponent = 0;
  bool negative = false;
};

// The display rounding: 18 digits, cut to min(E + decimals, precision),
// half away from zero on the digit string.
inline Cut CutDigits(double value, int precision, int decimals /* < 0: unlimited */) {
  Cut c;
  if (value == 0) return c;
  Digits18 g = EighteenDigits(std::fabs(value));
  int e = g.exponent;
  long n = precision;
  if (decimals >= 0) {
    const long ed = static_cast<long>(e) + decimals;
    if (ed < 0) return c;
    if (ed < n) n = ed;
  }
  std::string kept;
  if (n >= 18) {
    kept = g.digits;
  } else {
    kept = g.digits.substr(0, static_cast<std::size_t>(n));
    if (g.digits[static_cast<std::size_t>(n)] >= '5') {
      std::size_t i = kept.size();
      bool carry = true;
      while (carry && i > 0) {
        --i;
        if (kept[i] == '9') {
          kept[i] = '0';
        } else {
          ++kept[i];
          carry = false;
        }
      }
      if (carry) {
        kept = "1" + kept;
        ++e;
      }
    }
  }
  while (!kept.empty() && kept.back() == '0')
    kept.pop_back();
  c.digits = kept;
  c.exponent = e;
  c.negative = !kept.empty() && std::signbit(value);
  return c;
}

inline std::string ReferenceGeneral(double value, char mark) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const Cut c = CutDigits(value, 15, -1);
  if (c.digits.empty()) return "0";
  std::string out = c.negative ? "-" : "";
  const int e = c.exponent;
  const auto k = static_cast<int>(c.digits.size());
  if (e >= -3 && e <= 15) {
    if (e >= 1) {
      for (int i = 0; i < e; ++i)
        out += i < k ? c.digits[static_cast<std::size_t>(i)] : '0';
      if (k > e) {
        out += mark;
        out += c.digits.substr(static_cast<std::size_t>(e));
      }
    } else {
      out += '0';
      out += mark;
      out.append(static_cast<std::size_t>(-e), '0');
      out += c.digits;
    }
  } else {
    out += c.digits[0];
    if (k > 1) {
      out += mark;
      out += c.digits.substr(1);
    }
    out += 'E';
    out += std::to_string(e - 1);
  }
  return out;
}

inline std::string ReferenceTwoDecimals(double value, char mark) {
  if (!std::isfinite(value)) return ReferenceGeneral(value, mark);
  const Cut c = CutDigits(value, 18, 2);
  const int e = c.exponent;
  if (e > 18) return ReferenceGeneral(value, mark);
  const auto k = static_cast<int>(c.digits.size());
  std::string out = c.negative ? "-" : "";
  if (e >= 1) {
    for (int i = 0; i < e; ++i)
      out += i < k ? c.digits[static_cast<std::size_t>(i)] : '0';
  } else {
    out += '0';
  }
  std::string decimals;
  for (int p = 1; p <= 2; ++p) {
    if (p <= -e) {
      decimals += '0';
    } else if (e + p - 1 < k) {
      decimals += c.digits[static_cast<std::size_t>(e + p - 1)];
    } else {
      break;
    }
  }
  if (!decimals.empty()) {
    out += mark;
    out += decimals;
  }
  return out;
}

// ---------------------------------------------------------------------------
// Parsing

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
  Outcome outcome = Outcome::Value;
  double value = 0;
};

#if NORUKA_FUZZ_HAVE_X87

// Exact big unsigned integer, just enough for powers of ten.
class BigUnsigned {
public:
  explicit BigUnsigned(std::uint32_t v) : words_{v} {}

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& w : words_) {
      const std::uint64_t p = static_cast<std::uint64_t>(w) * factor + carry;
      w = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }

  int BitLength() const {
    const std::uint32_t top = words_.back();
    return static_cast<int>(words_.size() - 1) * 32 + (32 - __builtin_clz(top));
  }
  bool Bit(int i) const { return ((words_[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1U) != 0; }

  // Nearest long double, ties to even (exact when the value fits 64 bits).
  long double ToNearestExtended() const {
    const int length = BitLength();
    if (length <= 64) {
      std::uint64_t v = 0;
      for (int i = length - 1; i >= 0; --i)
        v = (v << 1) | (Bit(i) ? 1U : 0U);
      return static_cast<long double>(v);
    }
    std::uint64_t top = 0;
    for (int i = length - 1; i >= length - 64; --i)
      top = (top << 1) | (Bit(i) ? 1U : 0U);
    const bool half = Bit(length - 65);
    bool sticky = false;
    for (int i = length - 66; i >= 0 && !sticky; --i)
      sticky = Bit(i);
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

private:
  std::vector<std::uint32_t> words_;
};

// The three factor tables: 10^k (k < 32), 10^(32k) (k < 16), 10^(512k) (k < 10).
struct PowerTables {
  long double small[32];
  long double mid[16];
  long double large[10];

  PowerTables() {
    BigUnsigned p(1);
    for (int k = 0; k <= 512 * 9; ++k) {
      if (k < 32) small[k] = p.ToNearestExtended();
      if (k % 32 == 0 && k / 32 < 16) mid[k / 32] = p.ToNearestExtended();
      if (k % 512 == 0) large[k / 512] = p.ToNearestExtended();
      p.MultiplyBy(10);
    }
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
    const long double factors[3] = {pw.small[a % 32], (a / 32) % 16 ? pw.mid[(a / 32) % 16] : 1.0L,
                                    a / 512 ? pw.large[a / 512] : 1.0L};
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
  Outcome outcome = Outcome::Value;
  double value = 0;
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

#endif  // NORUKA_FUZZ_HAVE_X87

}  // namespace noruka::reference
