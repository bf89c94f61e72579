// The decimal-digits step: 18 significant digits rounded half to even on the
// exact binary value, then a cut rounded half away from zero on that string.

#include "numbertext/DecimalDigits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference/ExactInteger.h"
#include "support/Bits.h"

namespace noruka {
namespace {

using Kind = DecimalDigits::ValueKind;
constexpr std::optional<int> kUnlimited = std::nullopt;

using reference::ExactInteger;
using test::Hex;

// Slow exact reference: the full decimal expansion of a double by big-integer
// arithmetic, independent of the code under test and of the library.

// 5^k (k ≤ 1074), built once by repeated multiplication.
const ExactInteger& PowerOfFive(int k) {
  static const std::vector<ExactInteger> fives = [] {
    std::vector<ExactInteger> table{ExactInteger(1)};
    for (int i = 1; i <= 1074; ++i) {
      table.push_back(table.back());
      table.back().MultiplySmall(5);
    }
    return table;
  }();
  return fives[static_cast<std::size_t>(k)];
}

// The magnitude of a finite non-zero double as 0.digits × 10^exponent, with
// every digit of its exact value and no leading or trailing zeros.
struct ExactDecimal {
  std::string digits;
  int exponent = 0;
};

ExactDecimal ExpandExactly(double value) {
  const auto bits = noruka::BitCast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int binaryExponent = -1074;
  if (biased != 0) {
    significand |= std::uint64_t{1} << 52;
    binaryExponent = biased - 1075;
  }
  // magnitude = significand × 2^e = significand × 5^-e × 10^e for e < 0.
  ExactDecimal result;
  if (binaryExponent >= 0) {
    result.digits = ExactInteger(significand).ShiftedLeft(binaryExponent).ToDecimal();
    result.exponent = static_cast<int>(result.digits.size());
  } else {
    result.digits = ExactInteger(significand).Times(PowerOfFive(-binaryExponent)).ToDecimal();
    result.exponent = static_cast<int>(result.digits.size()) + binaryExponent;
  }
  while (result.digits.back() == '0') {
    result.digits.pop_back();
  }
  return result;
}

// The exact decimal rounded to 18 significant digits, half to even.
struct Rounded18 {
  std::string digits;  // exactly 18
  int exponent = 0;
  bool tie = false;  // the dropped part was exactly one half
};

Rounded18 RoundHalfEven18(const ExactDecimal& exact) {
  Rounded18 result;
  result.exponent = exact.exponent;
  result.digits = exact.digits.substr(0, std::min<std::size_t>(18, exact.digits.size()));
  result.digits.resize(18, '0');
  if (exact.digits.size() <= 18) {
    return result;
  }
  const std::string_view dropped = std::string_view(exact.digits).substr(18);
  bool up = dropped[0] > '5';
  if (dropped[0] == '5') {
    result.tie = dropped.size() == 1;  // no trailing zeros are kept, so "5" alone is exactly half
    up = !result.tie || (result.digits[17] - '0') % 2 == 1;
  }
  if (up) {
    int i = 17;
    while (i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9') {
      result.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      result.digits = "1" + std::string(17, '0');
      ++result.exponent;
    } else {
      ++result.digits[static_cast<std::size_t>(i)];
    }
  }
  return result;
}

// ---------------------------------------------------------------------------
// Non-finite values and zeros

TEST(DecimalDigitsKinds, ZerosInfinitiesAndNaNs) {
  struct Row {
    double value;
    Kind kind;
    bool negative;
    const char* why;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Row rows[] = {
      {0.0, Kind::Finite, false, "zero"},
      {-0.0, Kind::Finite, false, "a negative zero is never negative"},
      {inf, Kind::Infinity, false, "positive infinity"},
      {-inf, Kind::Infinity, true, "an infinity keeps its sign"},
      {nan, Kind::NaN, false, "NaN"},
      {-nan, Kind::NaN, false, "a NaN with its sign bit set is never negative"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const DecimalDigits d = ToDecimalDigits(row.value, 15, kUnlimited);
    EXPECT_EQ(d.Kind, row.kind);
    EXPECT_EQ(d.Negative, row.negative);
    EXPECT_EQ(d.Count, 0);
    EXPECT_EQ(d.Exponent, 0);
  }
}

// ---------------------------------------------------------------------------
// The 18-digit step. With P = 18 and no decimal limit nothing is cut, so the
// result shows the step alone (less its trailing zeros).

struct DigitsRow {
  double value;
  int precision;
  std::optional<int> decimals;
  std::string_view digits;
  int exponent;
  bool negative;
  const char* why;
};

void ExpectRows(const std::vector<DigitsRow>& rows) {
  for (const DigitsRow& row : rows) {
    SCOPED_TRACE(std::string(row.why) + ", input " + Hex(row.value));
    const DecimalDigits d = ToDecimalDigits(row.value, row.precision, row.decimals);
    EXPECT_EQ(d.Kind, Kind::Finite);
    EXPECT_EQ(d.DigitText(), row.digits);
    EXPECT_EQ(d.Exponent, row.exponent);
    EXPECT_EQ(d.Negative, row.negative);
  }
}

TEST(DecimalDigitsEighteenDigitStep, RoundsTheExactValueHalfToEven) {
  // Exact expansions, e.g. 1/3 as a double is
  // 0.333333333333333314829616256247390992939472198486328125.
  ExpectRows({
      {1.0, 18, kUnlimited, "1", 1, false, "an integer: one digit, trailing zeros dropped"},
      {-1.5, 18, kUnlimited, "15", 1, true, "a negative value keeps its sign"},
      {1.0 / 3.0, 18, kUnlimited, "333333333333333315", 0, false,
       "...314|83 rounds up on the digits past the 18th"},
      {0.1, 18, kUnlimited, "100000000000000006", 0, false,
       "0.1000000000000000055511...: the 19th digit 5 with more behind rounds up"},
      {0x1.c6bf526340001p+49, 18, kUnlimited, "100000000000000012", 16, false,
       "1000000000000000.125 is an exact tie: 2 is even, stays"},
      {0x1.c6bf526340003p+49, 18, kUnlimited, "100000000000000038", 16, false,
       "1000000000000000.375 is an exact tie: 7 is odd, goes to 8"},
      {0x1p-27, 18, kUnlimited, "745058059692382812", -8, false,
       "2^-27 = 7.450580596923828125E-9, a tie at the 19th digit: stays even"},
      {0x1.bc16d674ec7ffp+59, 18, kUnlimited, "999999999999999872", 18, false,
       "999999999999999872, the largest double below 1E18, has exactly 18 digits"},
      {1e18, 18, kUnlimited, "1", 19, false, "1E18 itself"},
      {0x1.317e5ef3ab327p+508, 18, kUnlimited, "1", 154, false,
       "9.99999999999999999733E152 rounds to 10^18 at 18 digits: exponent grows"},
      {std::numeric_limits<double>::max(), 18, kUnlimited, "179769313486231571", 309, false,
       "largest double, 1.797693134862315708145E308"},
      {std::numeric_limits<double>::min(), 18, kUnlimited, "222507385850720138", -307, false,
       "smallest normal, 2.225073858507201383090E-308"},
      {std::numeric_limits<double>::denorm_min(), 18, kUnlimited, "494065645841246544", -323, false,
       "smallest subnormal, 4.940656458412465441766E-324"},
  });
}

// Inputs written in decimal must be exact doubles for the rows to mean anything.
static_assert(999999999999999.5 - 999999999999999.0 == 0.5);
static_assert(1.0e15 + 0.5 - 1.0e15 == 0.5);

// ---------------------------------------------------------------------------
// The cut at N = min(E + D, P).

TEST(DecimalDigitsCut, RoundsHalfAwayFromZeroOnTheEighteenDigitString) {
  ExpectRows({
      {1.0 / 3.0, 15, kUnlimited, "333333333333333", 0, false, "16th digit 3: cut"},
      {2.0 / 3.0, 15, kUnlimited, "666666666666667", 0, false, "16th digit 6: up"},
      {-2.0 / 3.0, 15, kUnlimited, "666666666666667", 0, true, "away from zero for a negative value too"},
      {0.125, 18, 2, "13", 0, false, "0.125 exact: the half goes up"},
      {-0.125, 18, 2, "13", 0, true, "and away from zero when negative"},
      {2.675, 18, 2, "267", 1, false, "2.67499999999999998224 lies below the half"},
      {99.995, 18, 2, "1", 3, false,
       "99.99500000000000004547: the carry runs through every digit, exponent grows"},
      {0x1.fffffffffffffp-1, 15, kUnlimited, "1", 1, false,
       "0.99999999999999988898: carry through fifteen nines"},
      {0x1.e787c11d90fd7p+39, 18, 2, "10469633266645", 13, false,
       "1046963326664.49499511...: the 18 digits end ...49500, so the cut sees a 5 and "
       "goes up although the exact value lies below the half"},
      {0x1.ca04221fcaccp-1, 15, kUnlimited, "894562784558183", 0, false,
       "0.89456278455818249999...: 18 digits ...182500, the cut goes up"},
      {0x1.b76fb817952bep+6, 15, kUnlimited, "109859100693207", 3, false,
       "109.8591006932064999546: 18 digits ...206500, the cut goes up"},
      {0x1p-27, 15, kUnlimited, "745058059692383", -8, false,
       "the tie kept ...2812 at 18 digits; at 15 the 16th digit 8 rounds up"},
      {1.0e15 + 0.5, 15, kUnlimited, "1", 16, false,
       "1000000000000000.5: the cut decides on the 16th digit 0, not on the 5 after it"},
      {999999999999999.5, 15, kUnlimited, "1", 16, false,
       "999999999999999.5 (exact): carry through fifteen nines"},
  });
}

TEST(DecimalDigitsCut, DecimalLimitReachesTheFirstDigits) {
  ExpectRows({
      {0.0004, 18, 2, "", 0, false, "E + D = -1: zero with exponent 0"},
      {-0.0004, 18, 2, "", 0, false, "and never negative"},
      {0.005, 18, 2, "1", -1, false,
       "N = 0, first digit 5: the single digit 1 and the exponent grows (0.01)"},
      {-0.005, 18, 2, "1", -1, true, "the same, negative"},
      {0.0049, 18, 2, "", -2, false,
       "N = 0, first digit below 5: no digits but the exponent -2 stays (0.00)"},
      {-0.001, 18, 2, "", -2, false, "digits rounded away: never negative"},
      {0.05, 18, 2, "5", -1, false, "one decimal place beyond the leading zero"},
      {1.005, 18, 2, "1", 1, false,
       "1.00499999999999998934: the cut drops the 0 before the 4; trailing zeros go"},
      {123.0, 18, 0, "123", 3, false, "D = 0 keeps the integer digits"},
      {0.5, 18, 0, "1", 1, false, "D = 0, a half rounds away from zero"},
      {0x1p+100, 18, 2, "12676506002282294", 31, false,
       "2^100 = 1267650600228229401496703205376: E + D beyond P, P decides"},
      {1.5, 18, std::numeric_limits<int>::max(), "15", 1, false,
       "a huge decimal limit does not overflow E + D"},
  });
}

// ---------------------------------------------------------------------------
// The 18-digit step against the slow exact reference.

class EighteenDigitSweep : public ::testing::Test {
protected:
  // Checks both ToDecimalDigits and the library's own claim that to_chars
  // with 17 decimals (printf's "%.17e" where the library has no such
  // to_chars) rounds the exact value half to even.
  void Check(double value) {
    if (failures_ >= kMaxFailures) {
      return;
    }
    ++checked_;
    const Rounded18 expected = RoundHalfEven18(ExpandExactly(value));
    ties_ += expected.tie ? 1 : 0;

    std::string expectedDigits = expected.digits;
    expectedDigits.erase(expectedDigits.find_last_not_of('0') + 1);
    const DecimalDigits got = ToDecimalDigits(value, 18, kUnlimited);
    if (got.DigitText() != expectedDigits || got.Exponent != expected.exponent ||
        got.Negative != std::signbit(value) || got.Kind != Kind::Finite) {
      ++failures_;
      ADD_FAILURE() << "ToDecimalDigits(" << Hex(value) << ", 18): got " << got.DigitText() << " E"
                    << got.Exponent << (got.Negative ? " negative" : "") << ", expected " << expectedDigits
                    << " E" << expected.exponent;
    }

    char text[40];
    const char* const end = noruka::ToScientificChars(text, text + sizeof text, std::fabs(value), 17);
    std::string libraryDigits(text, 1);
    libraryDigits.append(text + 2, text + 19);
    if (libraryDigits != expected.digits ||
        std::string_view(text + 19, static_cast<std::size_t>(end - (text + 19))) !=
            "e" + std::string(expected.exponent - 1 < 0 ? "-" : "+") +
                (std::abs(expected.exponent - 1) < 10 ? "0" : "") +
                std::to_string(std::abs(expected.exponent - 1))) {
      ++failures_;
      ADD_FAILURE() << "to_chars(" << Hex(value) << ", scientific, 17): got "
                    << std::string_view(text, static_cast<std::size_t>(end - text)) << ", expected "
                    << expected.digits << " E" << expected.exponent;
    }
  }

  static constexpr int kMaxFailures = 5;
  int failures_ = 0;
  long checked_ = 0;
  long ties_ = 0;
  std::mt19937_64 random_{20260101};
};

TEST_F(EighteenDigitSweep, RandomBitPatterns) {
  // Every finite double is equally likely: the whole exponent range, both signs.
  for (int i = 0; i < 400'000; ++i) {
    const double value = noruka::BitCast<double>(random_());
    if (std::isfinite(value) && value != 0.0) {
      Check(value);
    }
  }
  EXPECT_GT(checked_, 390'000);
}

TEST_F(EighteenDigitSweep, RandomSubnormals) {
  for (int i = 0; i < 20'000; ++i) {
    const double value = noruka::BitCast<double>(random_() & 0x800f'ffff'ffff'ffffULL);
    if (value != 0.0) {
      Check(value);
    }
  }
}

TEST_F(EighteenDigitSweep, RandomDyadicFractions) {
  // M × 2^-k with an odd M of up to 53 bits: exactly k decimals, from a few
  // digits to several dozen, where the digits past the 18th are short and a
  // 19th digit 5 is common.
  for (int i = 0; i < 200'000; ++i) {
    const int k = 1 + static_cast<int>(random_() % 64);
    const auto bits = 1 + static_cast<int>(random_() % 53);
    const std::uint64_t m = (random_() >> (64 - bits)) | 1;
    Check(std::ldexp(static_cast<double>(m), -k));
  }
  EXPECT_GT(ties_, 0);
}

TEST_F(EighteenDigitSweep, ExactTiesAtTheNineteenthDigit) {
  // A double is an exact tie at 18 digits only if its expansion has exactly
  // 19 significant digits ending in 5, which means M × 2^-k with M odd and
  // M × 5^k between 10^18 and 10^19 (k from 3 to 27, M below 2^53).
  long even = 0;
  long odd = 0;
  for (int k = 3; k <= 27; ++k) {
    std::uint64_t fiveToK = 1;
    for (int j = 0; j < k; ++j) {
      fiveToK *= 5;
    }
    const std::uint64_t low = (1'000'000'000'000'000'000ULL + fiveToK - 1) / fiveToK;
    const std::uint64_t high =
        std::min<std::uint64_t>((10'000'000'000'000'000'000ULL - 1) / fiveToK, (std::uint64_t{1} << 53) - 1);
    for (int i = 0; i < 4'000 && low <= high; ++i) {
      const std::uint64_t m = (low + random_() % (high - low + 1)) | 1;
      if (m > high) {
        continue;
      }
      const double value = std::ldexp(static_cast<double>(m), -k) * (i % 2 == 0 ? 1.0 : -1.0);
      const ExactDecimal exact = ExpandExactly(value);
      ASSERT_EQ(exact.digits.size(), 19u) << Hex(value);
      ASSERT_EQ(exact.digits.back(), '5') << Hex(value);
      ((exact.digits[17] - '0') % 2 == 0 ? even : odd) += 1;
      Check(value);
    }
  }
  EXPECT_EQ(ties_, even + odd);
  EXPECT_GT(even, 10'000);  // stays at the even digit
  EXPECT_GT(odd, 10'000);   // goes up to the even digit
}

}  // namespace
}  // namespace noruka
