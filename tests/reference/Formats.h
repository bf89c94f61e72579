#pragma once

// The display formats from the C library's exact printf("%.17e"), which rounds
// the exact binary value to 18 significant digits, halfway cases to even; the
// cut and the layout follow on the digit string. Shares nothing with the
// program's formats.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace noruka::reference {

// The 18 significant digits of a finite non-zero magnitude, with its decimal
// exponent E such that magnitude ≈ 0.g1 g2 ... g18 × 10^E.
struct Digits18 {
  std::string Digits;  // exactly 18 ASCII digits, first not '0'
  int Exponent = 0;
};

inline Digits18 EighteenDigits(double magnitude) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", magnitude);
  // d.ddddddddddddddddde±x
  Digits18 d;
  d.Digits.push_back(buf[0]);
  d.Digits.append(buf + 2, 17);
  d.Exponent = std::atoi(buf + 20) + 1;
  return d;
}

struct Cut {
  std::string Digits;  // no leading or trailing '0'
  int Exponent = 0;
  bool Negative = false;
};

// The display rounding: 18 digits, cut to min(E + decimals, precision),
// half away from zero on the digit string.
inline Cut CutDigits(double value, int precision, int decimals /* < 0: unlimited */) {
  Cut c;
  if (value == 0) return c;
  Digits18 g = EighteenDigits(std::fabs(value));
  int e = g.Exponent;
  long n = precision;
  if (decimals >= 0) {
    const long ed = static_cast<long>(e) + decimals;
    if (ed < 0) return c;
    if (ed < n) n = ed;
  }
  std::string kept;
  if (n >= 18) {
    kept = g.Digits;
  } else {
    kept = g.Digits.substr(0, static_cast<std::size_t>(n));
    if (g.Digits[static_cast<std::size_t>(n)] >= '5') {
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
  c.Digits = kept;
  c.Exponent = e;
  c.Negative = !kept.empty() && std::signbit(value);
  return c;
}

inline std::string ReferenceGeneral(double value, char mark) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const Cut c = CutDigits(value, 15, -1);
  if (c.Digits.empty()) return "0";
  std::string out = c.Negative ? "-" : "";
  const int e = c.Exponent;
  const auto k = static_cast<int>(c.Digits.size());
  if (e >= -3 && e <= 15) {
    if (e >= 1) {
      for (int i = 0; i < e; ++i)
        out += i < k ? c.Digits[static_cast<std::size_t>(i)] : '0';
      if (k > e) {
        out += mark;
        out += c.Digits.substr(static_cast<std::size_t>(e));
      }
    } else {
      out += '0';
      out += mark;
      out.append(static_cast<std::size_t>(-e), '0');
      out += c.Digits;
    }
  } else {
    out += c.Digits[0];
    if (k > 1) {
      out += mark;
      out += c.Digits.substr(1);
    }
    out += 'E';
    out += std::to_string(e - 1);
  }
  return out;
}

inline std::string ReferenceTwoDecimals(double value, char mark) {
  if (!std::isfinite(value)) return ReferenceGeneral(value, mark);
  const Cut c = CutDigits(value, 18, 2);
  const int e = c.Exponent;
  if (e > 18) return ReferenceGeneral(value, mark);
  const auto k = static_cast<int>(c.Digits.size());
  std::string out = c.Negative ? "-" : "";
  if (e >= 1) {
    for (int i = 0; i < e; ++i)
      out += i < k ? c.Digits[static_cast<std::size_t>(i)] : '0';
  } else {
    out += '0';
  }
  std::string decimals;
  for (int p = 1; p <= 2; ++p) {
    if (p <= -e) {
      decimals += '0';
    } else if (e + p - 1 < k) {
      decimals += c.Digits[static_cast<std::size_t>(e + p - 1)];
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

}  // namespace noruka::reference
