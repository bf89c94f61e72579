// The display formats: the general format, the two-decimal picture "0.##" and
// the integer format.

#include "numbertext/Formats.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "numbertext/NumberFormatSettings.h"

namespace noruka {
namespace {

std::string Hex(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (bits %016llx)", value,
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
  return text;
}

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
static_assert(999999999999999.5 - 999999999999999.0 == 0.5);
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
      {999999999999999.0, "999999999999999", "999999999999999",
       "the largest 15-digit integer"},
  });
}

TEST(Formats, SignificantDigitLimits) {
  ExpectRows({
      {1.0 / 3.0, "0.333333333333333", "0.33", "15 significant digits, two decimals"},
      {2.0 / 3.0, "0.666666666666667", "0.67", "the last kept digit rounds up"},
      {0.1 + 0.2, "0.3", "0.3", "0.30000000000000004 loses its tail at 15 digits"},
      {999999999999999.375, "999999999999999", "999999999999999.38",
       "the picture shows up to 18 significant digits, the general format 15"},
      {1e15, "1E15", "1000000000000000", "10^15 switches the general format to scientific"},
      {1e16 + 2, "1E16", "10000000000000002", "17 digits in the picture"},
      {123456789012345680.0, "1.23456789012346E17", "123456789012345680",
       "18 digits in the picture"},
  });
}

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

TEST(Formats, HalfwayCasesDecidedOnTheEighteenDigitString) {
  // The exact values lie just below the half, but their 18-digit roundings
  // end in 5000...: the display rounding sees the 5 and goes up.
  ExpectRows({
      {0x1.ca04221fcaccp-1, "0.894562784558183", "0.89",
       "0.89456278455818249999..., 18 digits ...182500"},
      {0x1.e787c11d90fd7p+39, "1046963326664.5", "1046963326664.5",
       "1046963326664.49499511..., 18 digits ...49500: both cuts see the 5"},
  });
}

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

TEST(Formats, TheEighteenDigitBoundary) {
  ExpectRows({
      {999999999999999872.0, "1E18", "999999999999999872",
       "largest double below 1E18: still the picture"},
      {1e18, "1E18", "1E18", "from 1E18 on the picture gives way to the general format"},
      {-2.5e20, "-2.5E20", "-2.5E20", "large negative"},
      {1e20, "1E20", "1E20", "large positive"},
  });
}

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
  EXPECT_EQ(FormatGeneral(0.5, '\xB7'), "0\xB7" "5");
  EXPECT_EQ(FormatTwoDecimals(1.25, '\xB7'), "1\xB7" "25");
}

class CurrentDecimalMark : public ::testing::Test {
 protected:
  void TearDown() override { CurrentNumberFormatSettings().DecimalMark = saved_; }

 private:
  char saved_ = CurrentNumberFormatSettings().DecimalMark;
};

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

}  // namespace
}  // namespace noruka
