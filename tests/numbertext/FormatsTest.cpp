// The display formats: the general format, the two-decimal picture "0.##" and
// the integer format.

#include "numbertext/Formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "numbertext/Exceptions.h"
#include "numbertext/NumberFormatSettings.h"
#include "numbertext/ParseNumber.h"
#include "support/Bits.h"

namespace noruka {
namespace {

using test::Hex;

// Table rows give a double with its text in the general and the two-decimal format, and ExpectRows
// checks both with one decimal mark. Rounding goes first to 18 significant digits and then to 15
// digits or two decimals, and several tables sit on values where this order or the choice of
// notation shows. The RoundTrip fixture formats random doubles, checks the shape of the text and
// reads it back with ParseNumber, allowing about half a unit of the last shown digit. Separate
// tests cover the decimal mark taken from the global settings, and integers.
struct Row {
  double value;
  const char* general;
  const char* twoDecimals;
  const char* why;
};

void ExpectRows(const std::vector<Row>& rows, char mark = '.') {
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.why) + ", input " + Hex(row.value));
    EXPECT_EQ(FormatGeneral(row.value, mark), row.general);
    EXPECT_EQ(FormatTwoDecimals(row.value, mark), row.twoDecimals);
  }
}

// Decimal literals in the rows below stand for exact doubles.
static_assert(999999999999999.375 - 999999999999999.0 == 0.375);
// Doubles between 2^49 and 2^50 are 1/8 apart, so .375 and .5 are exact at this size. A literal
// that had been rounded would make its row test a different number.
static_assert(999999999999999.5 - 999999999999999.0 == 0.5);
// Above 2^53 the spacing is 2, so this is the next double after 1E16.
static_assert(1e16 + 2 - 1e16 == 2);
static_assert(static_cast<std::int64_t>(123456789012345680.0) == 123456789012345680);
static_assert(static_cast<std::int64_t>(999999999999999872.0) == 999999999999999872);
// ... and 999999999999999872 is the largest double below 1E18: the spacing
// from 2^59 on is 2^7.
static_assert(999999999999999872.0 + 128.0 == 1e18 && 1e18 == 1000000000000000000.0);

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(Formats, IntegersAndShortFractions) {
  ExpectRows({
      {0.0, "0", "0", "zero"},
      {-0.0, "0", "0", "a negative zero has no minus sign"},
      {1.0, "1", "1", "an integer has no separator"},
      {-1.5, "-1.5", "-1.5", "one decimal, no trailing zero"},
      {12345.678, "12345.678", "12345.68", "two decimals round the third away"},
      {10.0 - 3.14159, "6.85841", "6.86", "a subtraction result"},
      {0.05, "0.05", "0.05", "a leading zero decimal"},
      {1e14, "100000000000000", "100000000000000", "15 integer digits"},
      {999999999999999.0, "999999999999999", "999999999999999", "the largest 15-digit integer"},
  });
}

// The general format turns scientific once the integer part needs more than 15 digits, while the
// picture stays fixed up to 18. In 999999999999999.375 the 15 digits leave no decimals, but 18
// digits keep .375, whose half goes up to .38.
TEST(Formats, SignificantDigitLimits) {
  ExpectRows({
      {1.0 / 3.0, "0.333333333333333", "0.33", "15 significant digits, two decimals"},
      {2.0 / 3.0, "0.666666666666667", "0.67", "the last kept digit rounds up"},
      {0.1 + 0.2, "0.3", "0.3", "0.30000000000000004 loses its tail at 15 digits"},
      {999999999999999.375, "999999999999999", "999999999999999.38",
       "the picture shows up to 18 significant digits, the general format 15"},
      {1e15, "1E15", "1000000000000000", "10^15 switches the general format to scientific"},
      {1e16 + 2, "1E16", "10000000000000002", "17 digits in the picture"},
      {123456789012345680.0, "1.23456789012346E17", "123456789012345680", "18 digits in the picture"},
  });
}

// The stored double decides, not the decimal in the source. 2.675 is still below the half at 18
// digits, as 2.67499999999999998, and gives 2.67; 0.005 is stored slightly above and gives 0.01.
TEST(Formats, HalfwayCasesDecidedOnTheExactValue) {
  // The double nearest a written half may lie on either side of it.
  ExpectRows({
      {0.125, "0.125", "0.13", "exact half: away from zero"},
      {2.675, "2.675", "2.67", "2.67499999999999998224... lies below"},
      {0.015, "0.015", "0.01", "0.01499999999999999944... lies below"},
      {9.995, "9.995", "9.99", "9.99499999999999992184... lies below"},
      {1.005, "1.005", "1", "1.00499999999999998934... lies below, the 0 decimal goes"},
      {0.995, "0.995", "0.99", "0.99499999999999999555... lies below"},
      {99.995, "99.995", "100", "99.99500000000000004547... lies above: carry into 100"},
      {-99.999, "-99.999", "-100", "a carry away from zero for a negative value"},
      {0.005, "0.005", "0.01", "0.005000000000000000104... lies above"},
      {-0.005, "-0.005", "-0.01", "negative: away from zero, minus sign kept"},
  });
}

// Rounding twice can differ from rounding once. 1046963326664.49499511 has 13 integer digits, so
// 18 digits leave the decimals .49500; two decimals then give .50, shown as .5, where one direct
// rounding would give .49.
TEST(Formats, HalfwayCasesDecidedOnTheEighteenDigitString) {
  // The exact values lie just below the half, but their 18-digit roundings
  // end in 5000...: the display rounding sees the 5 and goes up.
  ExpectRows({
      {0x1.ca04221fcaccp-1, "0.894562784558183", "0.89", "0.89456278455818249999..., 18 digits ...182500"},
      {0x1.e787c11d90fd7p+39, "1046963326664.5", "1046963326664.5",
       "1046963326664.49499511..., 18 digits ...49500: both cuts see the 5"},
  });
}

// The notation has to be chosen after rounding, because a carry changes the exponent.
// 999999999999999.5 has 15 integer digits but becomes 10^15 and turns scientific, while
// 0.00009999999999999999 rises to 0.0001 and turns fixed.
TEST(Formats, CarriesThroughEveryDigit) {
  ExpectRows({
      {0.9999999999999999, "1", "1", "0.99999999999999988898: sixteen nines become 1"},
      {999999999999999.5, "1E15", "999999999999999.5",
       "the grown exponent switches the general format to scientific"},
      {0.00009999999999999999, "0.0001", "0",
       "9.999999999999999124E-5 carries up to 0.0001, which is fixed notation again"},
      {0x1.317e5ef3ab327p+508, "1E153", "1E153",
       "9.99999999999999999733E152 already reaches 10^153 at 18 digits"},
  });
}

TEST(Formats, SmallMagnitudes) {
  ExpectRows({
      {0.0001, "0.0001", "0", "the smallest fixed-notation value"},
      {0.0000999999999999994, "9.99999999999994E-5", "0", "just below: scientific"},
      {0.00001, "1E-5", "0", "scientific with a negative exponent"},
      {1.5e-6, "1.5E-6", "0", "scientific with a separator"},
      {0.0004, "0.0004", "0", "below 0.001 the picture shows 0"},
      {-0.0004, "-0.0004", "0", "and no minus sign"},
  });
}

// The band is 0.001 ≤ |value| < 0.005, and 15 digits are too few to judge its ends: the doubles
// just below them already print as 0.001 and 0.005 in the general format, yet they must fall on
// the lower side.
TEST(Formats, TheZeroDecimalsBand) {
  // From 0.001 up to 0.005 every digit is rounded away, but the two decimal
  // places remain as leading zeros.
  ExpectRows({
      {0.001, "0.001", "0.00", "lower end of the band"},
      {-0.001, "-0.001", "0.00", "the band never shows a minus sign"},
      {0.0049, "0.0049", "0.00", "upper part of the band"},
      {-0.0049, "-0.0049", "0.00", "upper part of the band, negative"},
      {std::nextafter(0.001, 0.0), "0.001", "0",
       "0.000999999999999999804..., the double below 0.001: below the band"},
      {std::nextafter(0.005, 0.0), "0.005", "0.00",
       "0.00499999999999999924..., the double below 0.005: still in the band"},
      {0.0009, "0.0009", "0", "just below the band"},
  });
}

// 1E18 would need 19 digits, one more than the picture shows. Doubles are 128 apart here, so the
// first two rows are neighbours across the limit.
TEST(Formats, TheEighteenDigitBoundary) {
  ExpectRows({
      {999999999999999872.0, "1E18", "999999999999999872", "largest double below 1E18: still the picture"},
      {1e18, "1E18", "1E18", "from 1E18 on the picture gives way to the general format"},
      {-2.5e20, "-2.5E20", "-2.5E20", "large negative"},
      {1e20, "1E20", "1E20", "large positive"},
  });
}

// The 15-digit text of the largest double is rounded up beyond the double range, so it cannot be
// read back. The round-trip test makes an exception for it.
TEST(Formats, ExtremeDoubles) {
  ExpectRows({
      {std::numeric_limits<double>::max(), "1.79769313486232E308", "1.79769313486232E308",
       "largest finite double"},
      {-std::numeric_limits<double>::max(), "-1.79769313486232E308", "-1.79769313486232E308",
       "most negative finite double"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", "0",
       "smallest subnormal: a three-digit negative exponent"},
      {std::numeric_limits<double>::min(), "2.2250738585072E-308", "0",
       "smallest normal: the 15th digit rounds to 0 and is dropped"},
  });
}

// Infinity keeps its minus sign but NaN drops it, so a set sign bit alone must not produce a
// minus.
TEST(Formats, NonFiniteValues) {
  ExpectRows({
      {kInfinity, "INF", "INF", "positive infinity"},
      {-kInfinity, "-INF", "-INF", "negative infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN", "NaN"},
      {-std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN", "NaN with its sign bit set"},
  });
}

TEST(Formats, DecimalMarkIsWrittenAsGiven) {
  ExpectRows(
      {
          {0.5, "0,5", "0,5", "fixed notation below one"},
          {1.5e-6, "1,5E-6", "0", "scientific notation"},
          {-12345.678, "-12345,678", "-12345,68", "fixed notation above one"},
          {1e20, "1E20", "1E20", "no separator, nothing changes"},
          {0.001, "0,001", "0,00", "the zero-decimals band"},
      },
      ',');
  // Any single byte, as the locale gives it.
  EXPECT_EQ(FormatGeneral(0.5, '\xB7'),
            "0\xB7"
            "5");
  // The expected text is split because a hex escape takes in the hex digits that follow it: in one
  // literal, 25 would become part of the escape.
  EXPECT_EQ(FormatTwoDecimals(1.25, '\xB7'),
            "1\xB7"
            "25");
}

// The decimal mark is global state. The fixture saves it on construction, before the test body,
// and TearDown restores it even after a failed check, so that a comma does not leak into later
// tests.
class CurrentDecimalMark : public ::testing::Test {
protected:
  void TearDown() override { CurrentNumberFormatSettings().DecimalMark = saved_; }

private:
  char saved_ = CurrentNumberFormatSettings().DecimalMark;
};

// These calls leave out the mark and so take it from the settings. Changing it between them
// exposes a mark that was cached at first use.
TEST_F(CurrentDecimalMark, IsReadAtEachCall) {
  CurrentNumberFormatSettings().DecimalMark = '.';
  EXPECT_EQ(FormatGeneral(0.5), "0.5");
  EXPECT_EQ(FormatTwoDecimals(0.5), "0.5");
  CurrentNumberFormatSettings().DecimalMark = ',';
  EXPECT_EQ(FormatGeneral(0.5), "0,5");
  EXPECT_EQ(FormatTwoDecimals(0.5), "0,5");
  EXPECT_EQ(FormatGeneral(1.5e-6), "1,5E-6");
}

TEST(FormatInteger, DecimalDigitsWithMinusSign) {
  struct IntegerRow {
    std::int32_t value;
    const char* text;
    const char* why;
  };
  // The smallest value has no positive counterpart in 32 bits, so its digits cannot be found by
  // negating it as an int32_t.
  const IntegerRow rows[] = {
      {0, "0", "the calculator's only use"},
      {7, "7", "one digit"},
      {-42, "-42", "minus sign, no blank"},
      {1000000, "1000000", "no grouping"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647", "largest"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648", "smallest, no overflow"},
  };
  for (const IntegerRow& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(FormatInteger(row.value), row.text);
  }
}

// ---------------------------------------------------------------------------
// Round trip: every text shown for a finite double is read back by the
// parser, since the calculator takes its running value from the display.

class RoundTrip : public ::testing::Test {
protected:
  static constexpr int kMaxFailures = 5;

  // Random doubles: whole bit patterns, values of typical magnitude with
  // full 53-bit significands, and short decimals close to the two-decimal
  // halves.
  double Next(int i) {
    // The kind of value has period 3 and the callers switch the mark with period 2, so six rounds
    // combine each kind with both marks.
    switch (i % 3) {
      case 0: {
        double value = 0.0;
        do {
          value = noruka::BitCast<double>(random_());
        } while (!std::isfinite(value));
        return value;
      }
      case 1: {
        // A 53-bit integer times 2^-53 lies in [0, 1) and the exponent is at most 59, so the
        // result stays below 2^59, about 5.8E17, where the picture still applies.
        const double significand = std::ldexp(static_cast<double>(random_() >> 11), -53);
        const int exponent = static_cast<int>(random_() % 90) - 30;  // 2^-30 .. 2^60
        return std::ldexp(significand, exponent) * (random_() % 2 == 0 ? 1.0 : -1.0);
      }
      default: {
        // Within ±1000, or within ±10 where the 0.00 band is often met.
        const std::uint64_t span = random_() % 2 == 0 ? 2'000'000 : 20'000;
        // Both parts become doubles first, since the unsigned difference would wrap instead of
        // going negative. The span 20000 gives −10000 to 9999 thousandths, and the 0.0005 or 0.001
        // added below can turn 0.004 into 0.0045 or 0.005.
        const auto thousandths = static_cast<double>(random_() % span) - static_cast<double>(span / 2);
        return thousandths / 1000.0 + 0.0005 * static_cast<double>(random_() % 3);
      }
    }
  }

  // Fails the text if the parser rejects it or reads back a value further
  // from the input than the shown digits allow.
  void ExpectReadBack(double value, const std::string& text, char mark, double tolerance) {
    double parsed = 0.0;
    // A rejected text is recorded together with its input and the loop goes on, whereas an
    // escaping exception would end the test.
    try {
      parsed = ParseNumber(text, mark);
    } catch (const Exception& error) {
      Fail(value, text, std::string("parse failed: ") + error.what());
      return;
    }
    // The parser rounds the text to a double: allow one unit in the last place.
    const double slack = tolerance + std::fabs(std::nextafter(value, 0.0) - value) * 2.0;
    // The negated comparison makes a NaN count as a failure. The slack doubles the gap toward zero
    // because at a power of two that gap is half the one above.
    if (!(std::fabs(parsed - value) <= slack)) {
      Fail(value, text, "reads back as " + Hex(parsed));
    }
    // The distance check cannot see this, as −0.0 and 0.0 compare equal.
    if (parsed == 0.0 && text.find('-') != std::string::npos) {
      Fail(value, text, "minus sign on a zero");
    }
  }

  void Fail(double value, const std::string& text, const std::string& what) {
    ++failures_;
    ADD_FAILURE() << "input " << Hex(value) << ": text \"" << text << "\": " << what;
  }

  // Without an E, find returns npos and substr keeps the whole text. The view points into the
  // caller's string, which must outlive it.
  static std::string_view Mantissa(std::string_view text) { return text.substr(0, text.find('E')); }

  // Counts from the first nonzero digit, so leading zeros are left out but later ones are
  // included: 0.00120 has 3, and a zero has 0.
  static int SignificantDigits(std::string_view mantissa) {
    int count = 0;
    bool started = false;
    for (const char c : mantissa) {
      if (c >= '1' && c <= '9') {
        started = true;
      }
      if (started && c >= '0' && c <= '9') {
        ++count;
      }
    }
    return count;
  }

  static bool EndsInZeroAfterMark(std::string_view mantissa, char mark) {
    return mantissa.find(mark) != std::string_view::npos && mantissa.back() == '0';
  }

  int failures_ = 0;
  std::mt19937_64 random_{424242};
};

TEST_F(RoundTrip, GeneralFormat) {
  // The few doubles at the top whose 15-digit text lies beyond the range.
  std::vector<double> top{std::numeric_limits<double>::max()};
  // Neighbours here are about 2E292 apart and 15-digit texts 1E294, so six steps down pass the
  // point where the text ends in 231E308 instead of 232E308 and parses again.
  for (int i = 0; i < 6; ++i) {
    top.push_back(std::nextafter(top.back(), 0.0));
  }
  int overflowTexts = 0;
  for (int i = 0; i < 150'000 + static_cast<int>(2 * top.size()) && failures_ < kMaxFailures; ++i) {
    // For i below 150000 this wraps to a huge number, but it is not used then. The 14 extra rounds
    // take the seven top values in pairs, first positive, then negative.
    const auto fromTop = static_cast<std::size_t>(i - 150'000);
    const double value = i < 150'000 ? Next(i) : top[fromTop / 2] * (fromTop % 2 == 0 ? 1.0 : -1.0);
    const char mark = i % 2 == 0 ? '.' : ',';
    const std::string text = FormatGeneral(value, mark);
    const std::string_view mantissa = Mantissa(text);
    if (SignificantDigits(mantissa) > 15) {
      Fail(value, text, "more than 15 significant digits");
    }
    if (EndsInZeroAfterMark(mantissa, mark)) {
      Fail(value, text, "trailing zero after the separator");
    }
    const std::string_view unsignedText = std::string_view(text).substr(text[0] == '-' ? 1 : 0);
    if (unsignedText == std::string("1") + mark + "79769313486232E308") {
      // Its 15-digit form lies beyond the largest double: the one text that
      // does not parse back.
      EXPECT_THROW(ParseNumber(text, mark), EOverflow);
      ++overflowTexts;
      continue;
    }
    // Half a unit of the 15th significant digit of the value, with room for
    // a carry into the next power of ten.
    const double unit = std::pow(10.0, std::ceil(std::log10(std::fabs(value))) - 15.0);
    // For 123 the unit is 10^(3 − 15) = 10^-12. A zero must read back exactly. For the smallest
    // subnormals the unit underflows to 0, and the slack in ExpectReadBack carries the comparison.
    ExpectReadBack(value, text, mark, value == 0.0 ? 0.0 : unit * 0.5000001);
  }
  EXPECT_GE(overflowTexts, 2);  // DBL_MAX and -DBL_MAX at least
}

TEST_F(RoundTrip, TwoDecimalsFormat) {
  int zeroDecimals = 0;
  for (int i = 0; i < 150'000 && failures_ < kMaxFailures; ++i) {
    const double value = Next(i);
    const char mark = i % 2 == 0 ? '.' : ',';
    const std::string text = FormatTwoDecimals(value, mark);
    if (text.find('E') != std::string::npos) {
      // The literal is stored as 999999999999999872, the largest double below 1E18, so that one
      // value is not checked here; the eighteen-digit table has it.
      if (std::fabs(value) < 9.999999999999999e17) {
        Fail(value, text, "general format below 1E18");
      }
      continue;  // the general format, checked above
    }
    const std::size_t markAt = text.find(mark);
    if (markAt != std::string::npos && text.size() - markAt - 1 > 2) {
      Fail(value, text, "more than two decimals");
    }
    // 0.00 is the one text that may end in a zero after the mark. A −0.00 does not match it and is
    // reported as a trailing zero.
    if (text == std::string{'0', mark, '0', '0'}) {
      ++zeroDecimals;
    } else if (EndsInZeroAfterMark(text, mark)) {
      Fail(value, text, "trailing zero after the separator");
    }
    // Half a unit of the second decimal, or of the 18th significant digit.
    const double unit = std::max(0.01, std::pow(10.0, std::ceil(std::log10(std::fabs(value))) - 18.0));
    // For small values 0.01 is the larger unit, so 0.0049 shown as 0.00 is within the allowed
    // 0.005. At 1.2E17 the 18th digit is the ones place and the unit is 1.
    ExpectReadBack(value, text, mark, unit * 0.5000001);
  }
  EXPECT_GT(zeroDecimals, 0);
}

}  // namespace
}  // namespace noruka
