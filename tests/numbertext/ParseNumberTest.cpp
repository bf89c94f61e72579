// ParseNumber: the grammar, the value, the two error classes and their
// messages, the decimal mark, long texts, and two sweeps: shortest and
// 17-digit texts of random doubles read back, and random texts against the
// same value steps carried out in x87 extended arithmetic.

#include "numbertext/ParseNumber.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <typeinfo>

#include "numbertext/Exceptions.h"
#include "numbertext/ExtendedFloat.h"
#include "numbertext/NumberFormatSettings.h"
#include "numbertext/Portability.h"
#include "reference/ExactInteger.h"
#include "reference/X87.h"
#include "support/Bits.h"

namespace noruka {
namespace {

using reference::ExactInteger;
using reference::PowerOfTen;
using test::Bits;
using test::Hex;

// The messages, written out here rather than taken from the program.
constexpr std::string_view kNotANumberTail = "' は浮動小数点数ではありません";
// The whole message: an overflow does not quote the text, so ExpectOverflow can compare it as it
// stands, while the other error is checked through NotANumberMessage.
constexpr std::string_view kOverflowMessage = "浮動小数点数のオーバーフロー";

// The shortest text that reads back as x: std::to_chars, or where the library
// has no floating-point to_chars, the fewest "%.*g" digits that strtod reads
// back (the same digits, written as printf writes them).
std::string ShortestText(double x) {
  // The longest results, such as -2.2250738585072014e-308, take 24 characters, so 64 leaves ample
  // room and the error code of to_chars need not be looked at.
  char text[64];
#if NORUKA_FLOAT_TO_CHARS
  // to_chars writes no terminating NUL, so the string is built from the range between the buffer
  // and the returned end.
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
#else
  // The loop needs no end condition, because 17 digits identify every double and are returned
  // without another check. For 0.1 the first round already gives "0.1", which strtod reads back.
  for (int digits = 1;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    if (digits == 17 || std::strtod(text, nullptr) == x) return text;
  }
#endif
}

// Joins the parts as plain strings, so that percent signs, NUL bytes and invalid UTF-8 in the text
// come out byte for byte.
std::string NotANumberMessage(std::string_view text) {
  return "'" + std::string(text) + std::string(kNotANumberTail);
}

// What a parse gave: a value, or which error with which message.
struct Outcome {
  // OtherError stands for an Exception of neither expected class, even one derived from them, so
  // that such a change fails the kind check instead of passing as the base class.
  enum class Kind { Value, NotANumber, Overflow, OtherError };
  Kind kind = Kind::Value;
  double value = 0;
  std::string message;
};

// Turns the result of ParseNumber or its Exception into data the tests can compare. Every error
// carries the value 0, which lets the sweeps compare kind and bits without treating errors
// separately. Anything thrown that is not an Exception passes through to the test framework.
Outcome Parse(std::string_view text, char mark) {
  try {
    return {Outcome::Kind::Value, ParseNumber(text, mark), {}};
  } catch (const Exception& e) {
    // The exact class, not merely one derived from it.
    if (typeid(e) == typeid(EConvertError)) return {Outcome::Kind::NotANumber, 0, e.Message()};
    if (typeid(e) == typeid(EOverflow)) return {Outcome::Kind::Overflow, 0, e.Message()};
    return {Outcome::Kind::OtherError, 0, e.Message()};
  }
}

// Keeps the megabyte texts out of failure messages: up to 60 bytes are shown whole, longer ones as
// their first 40 bytes and their size.
std::string Shorten(std::string_view text) {
  return text.size() <= 60 ? std::string(text)
                           : std::string(text.substr(0, 40)) + "…(" + std::to_string(text.size()) + " bytes)";
}

// Compares bit patterns, not numbers, so a 0.0 where -0.0 is expected fails, and so does a
// difference in the last bit. A failing ASSERT leaves only this helper, so a loop over rows goes
// on with the next row.
void ExpectValue(std::string_view text, char mark, double expected, const char* why) {
  const Outcome got = Parse(text, mark);
  ASSERT_EQ(got.kind, Outcome::Kind::Value) << '"' << Shorten(text) << "\": " << why << ": " << got.message;
  EXPECT_EQ(Bits(got.value), Bits(expected)) << '"' << Shorten(text) << "\": " << why << ": got "
                                             << Hex(got.value) << ", expected " << Hex(expected);
}

void ExpectNotANumber(std::string_view text, char mark, const char* why) {
  const Outcome got = Parse(text, mark);
  ASSERT_EQ(got.kind, Outcome::Kind::NotANumber)
      << '"' << Shorten(text) << "\": " << why
      << (got.kind == Outcome::Kind::Value ? ": got " + Hex(got.value) : "");
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings in full, which for the
  // long texts means a megabyte each.
  EXPECT_TRUE(got.message == NotANumberMessage(text))
      << '"' << Shorten(text) << "\": message " << Shorten(got.message);
}

// Expects EOverflow, the error for a number that the extended steps can hold but a double cannot;
// beyond the extended range ExpectNotANumber applies.
void ExpectOverflow(std::string_view text, char mark, const char* why) {
  const Outcome got = Parse(text, mark);
  ASSERT_EQ(got.kind, Outcome::Kind::Overflow)
      << '"' << Shorten(text) << "\": " << why
      << (got.kind == Outcome::Kind::Value ? ": got " + Hex(got.value) : "");
  EXPECT_EQ(got.message, kOverflowMessage);
}

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// --- Values -----------------------------------------------------------------

struct ValueRow {
  // Owned strings, because some rows are put together with Repeat and a view of such a temporary
  // would dangle.
  std::string text;
  // Compared by its bits in ExpectValue, so the sign of a zero counts here too.
  double expected;
  const char* why;
};

TEST(ParseNumberValues, AcceptedTexts) {
  const ValueRow rows[] = {
      {"12", 12.0, "integer digits"},
      {"  -3.5  ", -3.5, "blanks on both sides, a minus sign"},
      {"+1", 1.0, "a plus sign"},
      {"00012", 12.0, "leading zeros"},
      {"1.", 1.0, "a mark without decimals"},
      {".5", 0.5, "decimals without integer digits"},
      {".", 0.0, "a lone mark is zero"},
      {"+.", 0.0, "a sign in front of a lone mark"},
      {"1e5", 1e5, "small e"},
      {"1E5", 1e5, "capital E"},
      {"1e+5", 1e5, "signed exponent"},
      {"1E00000000000005", 1e5, "leading exponent zeros keep the exponent below 500"},
      {"1e-5", 1e-5, "the literal is the double nearest to 10^-5"},
      {"1E", 1.0, "an exponent without digits is 0"},
      {"1E-", 1.0, "the same with a sign"},
      {"1E+", 1.0, "the same with a plus"},
      {".E5", 0.0, "a zero mantissa stays zero"},
      {"0E4999", 0.0, "zero times the largest exponent"},
      {"0.1", 0.1, "the double nearest to 0.1"},
      {"99999999999999999999", 1e20,
       "10^20 − 1: ×10 rounds 99999999999999999990 to …992 (unit 8), +9 gives 10^20 + 1, which rounds to "
       "10^20"},
      {"123456789012345678901234567890", 0x1.8ee90ff6c373ep+96,
       "0x18ee90ff6c373e0ee4e3f0ad2: 97 bits, the 44 dropped ones start 0x0ee…, below half"},
      {"18446744073709551615", 0x1p64, "2^64 − 1, the last mantissa a 64-bit integer holds"},
      {"18446744073709551616", 0x1p64, "2^64, the first that needs the extended steps"},
      {"1.7976931348623157E308", DBL_MAX, "the largest double"},
      {"-1.7976931348623157E308", -DBL_MAX, "and its negative"},
      {"1E308", 1e308, "the double nearest to 10^308"},
      {"2.2250738585072014E-308", 0x1p-1022, "the smallest normal double"},
      {"1E-310", 1e-310, "the subnormal nearest to 10^-310"},
      {"4.9406564584124654E-324", 0x1p-1074, "the smallest subnormal"},
      {"2.4703282292062328E-324", 0x1p-1074,
       "just above half the smallest subnormal (2^-1075 = 2.47032822920623272…E-324)"},
      {"2.4703282292062327E-324", 0.0, "just below half the smallest subnormal"},
      {"1E-400", 0.0, "far below the subnormals"},
      {"1E-4999", 0.0, "the smallest exponent"},
      {"0." + Repeat('0', 5200) + "1", 0.0, "n = −5202: zero without scaling"},
      {Repeat('0', 6000) + "7", 7.0, "leading zeros do not count against the extended range"},
      {"0", 0.0, "the display of zero"},
      {"1E20", 1e20, "a scientific display text"},
      {"1.5E-6", 1.5e-6, "a small scientific display text"},
      {"-2.5E20", -2.5e20, "a negative scientific display text"},
      {"0.00", 0.0, "a two-decimals display text"},
  };
  for (const ValueRow& row : rows)
    ExpectValue(row.text, '.', row.expected, row.why);
}

TEST(ParseNumberValues, MinusSignGivesNegativeZero) {
  for (const char* text : {"-.", "-0", "-0.0", "-0E5", "-1E-400", "  -.E-7 "}) {
    const Outcome got = Parse(text, '.');
    ASSERT_EQ(got.kind, Outcome::Kind::Value) << text;
    // This holds for both zeros, since -0.0 == 0.0; the signbit check after it is what tells them
    // apart.
    EXPECT_EQ(got.value, 0.0) << text;
    EXPECT_TRUE(std::signbit(got.value)) << text << " must be a negative zero";
  }
  EXPECT_FALSE(std::signbit(ParseNumber("0", '.'))) << "no sign: positive zero";
  EXPECT_FALSE(std::signbit(ParseNumber("+0", '.')));
}

TEST(ParseNumberValues, ValuesAtTheZeroCutOff) {
  // 1 and 4900 zeros is 10^4900; n = −5119 still scales to about 10^-219,
  // n = −5120 gives zero without scaling.
  const std::string mantissaDigits = "1" + Repeat('0', 4900);
  // The mantissa has 4901 digits. With 4781 in front of the mark, 120 are decimals, so n = −4999 −
  // 120 = −5119 and the value is 10^(4900 − 5119) = 10^-219.
  const std::string at5119 = mantissaDigits.substr(0, 4781) + "." + mantissaDigits.substr(4781) + "E-4999";
  // One digit fewer in front makes 121 decimals and n = −5120. The exact value, 10^-220, is still
  // a normal double, so the zero expected below comes from the cut-off on n and not from
  // underflow.
  const std::string at5120 = mantissaDigits.substr(0, 4780) + "." + mantissaDigits.substr(4780) + "E-4999";
  const double scaled = ParseNumber(at5119, '.');
  // Dividing first makes the tolerance relative. An absolute difference of 1e-12 would accept zero
  // as well, as both numbers are far smaller than that.
  EXPECT_NEAR(scaled / 1e-219, 1.0, 1e-12) << Hex(scaled);
  ExpectValue(at5120, '.', 0.0, "n = −5120");
}

// --- Errors -----------------------------------------------------------------

TEST(ParseNumberErrors, TextsThatAreNoNumber) {
  const struct {
    // A std::string can hold the row with a NUL byte, whose length is given explicitly because a
    // plain literal would end at the NUL. Where a 1 follows a hexadecimal escape the literal is
    // split, or the digit would be read as part of the escape.
    std::string text;
    const char* why;
  } rows[] = {
      {"", "empty text"},
      {" ", "one blank"},
      {"   ", "blanks only"},
      {"+", "a sign alone"},
      {"-", "a minus alone"},
      {"E5", "an exponent without mantissa"},
      {"e", "the letter alone"},
      {"1,000", "a thousands separator"},
      {"1 000", "a blank inside the digits"},
      {"\t1", "a tab is no blank"},
      {"1\t", "a trailing tab"},
      {"1\n", "a trailing line feed"},
      {std::string("1\0", 2), "a NUL byte after the digits"},
      {"--1", "two signs"},
      {"+-1", "two different signs"},
      {"- 1", "a blank between sign and digits"},
      {"1.2.3", "a second mark"},
      {"..", "two marks"},
      {"1e5e5", "a second exponent"},
      {"1E--5", "two exponent signs"},
      {"1E 5", "a blank inside the exponent"},
      {"1 E5", "a blank before the exponent"},
      {"INF", "infinity is no number"},
      {"inf", "in any case"},
      {"Infinity", "nor spelled out"},
      {"NAN", "nor is NaN"},
      {"nan", "in any case"},
      {"0x10", "no hexadecimal"},
      {"$10", "no currency sign"},
      {"1d5", "no other exponent letter"},
      {"\xEF\xBC\x91", "a full-width digit (UTF-8)"},
      {"\x82\x50", "a full-width digit (Shift-JIS)"},
      {"\xE3\x80\x80"
       "1",
       "a full-width space before 1 (UTF-8)"},
      {"\x81\x40"
       "1",
       "a full-width space before 1 (Shift-JIS)"},
      {"1E5000", "the exponent stops at 500, the last 0 is left over"},
      {"1E50000", "two digits left over"},
      {"0E5000", "the digit cap holds for a zero mantissa too"},
      {"1E-5000", "and for a negative exponent"},
      {"1E4990", "10^4990 is beyond the extended range"},
      {"1E4999", "the largest exponent"},
      {"1E4933", "10^4933 > 2^16384 ≈ 1.1897E4932"},
      {"2E4932", "2E4932 > 2^16384"},
      {"1" + Repeat('0', 4933), "a mantissa of 10^4933 leaves the extended range while it is read"},
      {"1" + Repeat('0', 5000), "1 and 5000 zeros"},
      {"1" + Repeat('0', 5000) + "E-4999", "the exponent cannot bring the mantissa back"},
      {"0." + Repeat('1', 5000), "5000 significant decimals: the mantissa is read in full first"},
  };
  for (const auto& row : rows)
    ExpectNotANumber(row.text, '.', row.why);
}

// These rows lie between the largest double and 2^16384. Together with the rows of
// TextsThatAreNoNumber they fix the border between the two error classes: 1E4932 is an overflow,
// 2E4932 is no number.
TEST(ParseNumberErrors, NumbersBeyondTheLargestDouble) {
  const struct {
    std::string text;
    const char* why;
  } rows[] = {
      {"1.79769313486232E308", "the 15-digit display of the largest double lies above it"},
      {"1.8E308", "just beyond"},
      {"1E400", "well inside the extended range"},
      {"-1E400", "negative"},
      {"1E499", "the largest exponent of three digits"},
      {"1E500", "the exponent stops after reaching 500, nothing left over"},
      {"1E0500", "leading zero"},
      {"1E4932", "10^4932 < 2^16384 ≈ 1.1897E4932"},
      {"1.1E4932", "still inside the extended range"},
      {"1" + Repeat('0', 4932), "a mantissa of 10^4932 stays inside it"},
  };
  for (const auto& row : rows)
    ExpectOverflow(row.text, '.', row.why);
}

TEST(ParseNumberErrors, MessageHoldsTheTextVerbatim) {
  EXPECT_EQ(Parse("", '.').message, "'' は浮動小数点数ではありません") << "the two apostrophes meet";
  EXPECT_EQ(Parse("1,000", '.').message, "'1,000' は浮動小数点数ではありません");
  EXPECT_EQ(Parse("  x  ", '.').message, "'  x  ' は浮動小数点数ではありません") << "blanks included";

  // Format directives and bytes that are no valid UTF-8 are data.
  const std::string hostile = "%s%n%d %% \x82\xA0\xFF\x80 '%1$s'";
  // If the text were ever used as a format string, the directives would be expanded or would read
  // arguments that do not exist; the message must equal the plain concatenation.
  EXPECT_EQ(Parse(hostile, '.').message, "'" + hostile + "' は浮動小数点数ではありません");
  // The length 4 keeps the NUL and the two bytes after it. Read as a C string this would be the
  // valid number 1, so the error also shows that the parser goes by the length of the view.
  const std::string withNul("1\0%s", 4);
  EXPECT_EQ(Parse(withNul, '.').message, "'" + withNul + "' は浮動小数点数ではありません");
}

// --- Decimal mark -------------------------------------------------------------

TEST(ParseNumberDecimalMark, CommaIsTheOnlySeparatorWhenChosen) {
  ExpectValue("1,5", ',', 1.5, "comma as mark");
  ExpectValue(",5", ',', 0.5, "comma without integer digits");
  ExpectValue("1,5E3", ',', 1500.0, "with an exponent");
  ExpectValue("1,000", ',', 1.0, "with a comma mark, 1,000 is one");
  // The expected -0.0 matters, as the bit comparison would reject a positive zero.
  ExpectValue("-,", ',', -0.0, "a lone comma with a minus");
  ExpectNotANumber("1.5", ',', "a full stop is no mark then");
  ExpectNotANumber(".5", ',', "not even in front");
  ExpectNotANumber("1,5,5", ',', "a second comma");
}

// Saves and restores the current decimal mark, which the one-argument ParseNumber reads. Tests
// that change it must use this fixture, or the change would leak into later tests in the same
// process.
class ParseNumberCurrentMark : public ::testing::Test {
protected:
  void SetUp() override { saved_ = CurrentNumberFormatSettings().DecimalMark; }
  // Runs even after a failed assertion in the test body, so the mark is restored in that case too.
  void TearDown() override { CurrentNumberFormatSettings().DecimalMark = saved_; }

private:
  char saved_ = '.';
};

TEST_F(ParseNumberCurrentMark, ReadsTheMarkAtEachCall) {
  CurrentNumberFormatSettings().DecimalMark = ',';
  EXPECT_EQ(ParseNumber("1,5"), 1.5);
  EXPECT_THROW(ParseNumber("0.5"), EConvertError) << "a text shown before the switch is no number";
  // Switching back within one test shows that the mark is not remembered from the first call.
  CurrentNumberFormatSettings().DecimalMark = '.';
  EXPECT_EQ(ParseNumber("0.5"), 0.5);
  EXPECT_THROW(ParseNumber("1,5"), EConvertError);
}

// --- Long texts ---------------------------------------------------------------

// A megabyte of text parses or fails in one pass; these complete quickly with
// the right result (speed itself is measured by the benchmark).
TEST(ParseNumberLongTexts, AMegabyteInOnePass) {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  // The largest extended value is about 1.1897E4932. A run of 4933 ones is about 1.11E4932 and
  // still fits; the next digit takes it out of range, long before the end of the text.
  ExpectNotANumber(Repeat('1', kMegabyte), '.', "a megabyte of digits leaves the extended range");
  ExpectValue("0." + Repeat('0', kMegabyte), '.', 0.0, "zeros after the mark");
  // The last digit is decimal number 1,048,577, so n is far below the cut-off of −5120 and the
  // result is zero, with the minus sign kept.
  ExpectValue("-0." + Repeat('0', kMegabyte) + "1", '.', -0.0, "a digit a megabyte after the mark");
  ExpectValue(Repeat('0', kMegabyte) + "7", '.', 7.0, "a megabyte of leading zeros");
  ExpectValue(Repeat(' ', kMegabyte) + "1" + Repeat(' ', kMegabyte), '.', 1.0, "blanks around");
  ExpectNotANumber(Repeat('x', kMegabyte), '.', "a megabyte of garbage");
  ExpectNotANumber(Repeat('1', kMegabyte) + "x", '.', "digits with a bad last byte");
}

// --- Sweeps -------------------------------------------------------------------

// A decimal text split into what the value steps use.
struct DecimalParts {
  bool negative = false;
  std::string digits;         // integer and decimal digits together
  std::int64_t decimals = 0;  // digits after the mark
  int exponent = 0;
};

// Expects a valid, non-empty number with a full stop as mark and no blanks, and checks none of
// this. For example, "-1.25e+3" gives negative, digits "125", decimals 2 and exponent 3, that is
// 125 × 10^1.
DecimalParts SplitDecimal(std::string_view text) {
  DecimalParts parts;
  std::size_t i = 0;
  // The index moves past either sign, but only a minus sets the flag.
  if (text[i] == '-' || text[i] == '+') parts.negative = text[i++] == '-';
  bool afterMark = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      afterMark = true;
      continue;
    }
    parts.digits += text[i];
    if (afterMark) ++parts.decimals;
  }
  // The copy gives atoi the terminating NUL that a view lacks. atoi accepts a leading plus or
  // minus, so the exponent's sign needs no handling here.
  if (i < text.size()) parts.exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
  return parts;
}

// The value steps carried out in x87 extended arithmetic, where long double
// is that format.
Outcome ReferenceParse(std::string_view text) {
  const reference::Parsed parsed = reference::ReferenceParse(text, '.');
  switch (parsed.Result) {
    case reference::Outcome::Value:
      return {Outcome::Kind::Value, parsed.Value, {}};
    case reference::Outcome::NotANumber:
      return {Outcome::Kind::NotANumber, 0, {}};
    case reference::Outcome::Overflow:
      return {Outcome::Kind::Overflow, 0, {}};
    default:
      return {Outcome::Kind::OtherError, 0, {}};
  }
}

// Whether the exact value of the text lies so far inside the rounding
// interval of x that the parser's few roundings cannot move it out: the
// mantissa is exact, or rounded in at most a few steps, and together with at
// most three factors and three operations the extended result is within
// 2^-58 of the exact value, that is within 1/32 of a unit of x. So when
// |text − x| ≤ 15/32 of a unit, the parse must give x.
bool ClearlyRoundsTo(const DecimalParts& parts, double x) {
  const double magnitude = std::fabs(x);
  int q;  // x = m × 2^q, m an integer
  std::uint64_t m;
  if (magnitude < DBL_MIN) {
    q = -1074;
    // With an exponent field of zero the raw bits are the integer m itself, counted in units of
    // 2^-1074: the smallest subnormal gives m = 1, and zero gives m = 0.
    m = noruka::BitCast<std::uint64_t>(magnitude);
  } else {
    int e;
    const double fraction = std::frexp(magnitude, &e);  // [0.5, 1)
    q = e - 53;
    // Exact, as the fraction has at most 53 bits. For x = 1, frexp gives 0.5 and e = 1, so q = −52
    // and m = 2^52.
    m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  }
  ExactInteger mantissa;
  for (const char c : parts.digits)
    mantissa.MultiplySmall(10).AddSmall(static_cast<std::uint32_t>(c - '0'));
  const std::int64_t n = parts.exponent - parts.decimals;
  // Multiplying both sides by 10^a and 2^b removes every negative power, so the comparison is
  // exact and has no rounding of its own. The exponents left over, n + a and q + b, are never
  // negative.
  const int a = n < 0 ? static_cast<int>(-n) : 0;  // scale by 10^a 2^b: all integers
  const int b = q < 0 ? -q : 0;
  const ExactInteger text = mantissa.Times(PowerOfTen(static_cast<int>(n + a))).ShiftedLeft(b);
  const ExactInteger value = ExactInteger(m).Times(PowerOfTen(a)).ShiftedLeft(q + b);
  ExactInteger lhs = Distance(text, value);
  lhs.MultiplySmall(32);
  // One unit of x, 2^q, on the same scale. The test |text − x| ≤ 15/32 unit is multiplied out to
  // stay in integers. For the text 0.1: a = 1, q = −56 and b = 56, so text is 2^56 =
  // 72057594037927936 and value is 72057594037927940. The distance 4 gives 128 ≤ 150, so the text
  // is clear of the edge.
  ExactInteger rhs = PowerOfTen(a).ShiftedLeft(q + b);
  rhs.MultiplySmall(15);
  return lhs <= rhs;
}

class Doubles {
public:
  // The same seed gives the same doubles on each run, so a failure can be repeated.
  explicit Doubles(std::uint64_t seed) : random_(seed) {}

  // Any finite double from its raw bits, often a subnormal or one near the
  // top of the range.
  double Next() {
    for (;;) {
      std::uint64_t bits = random_();
      const auto kind = random_() % 8;
      // Keeps the sign and the 52 fraction bits and clears the exponent field, which leaves a
      // subnormal or, rarely, a zero.
      if (kind == 0) bits &= 0x800FFFFFFFFFFFFFu;
      // Sets the upper ten exponent bits and leaves the lowest one random. The field becomes
      // 0x7FE, the top binade of finite doubles, or 0x7FF, an infinity or NaN that the check below
      // rejects and draws again.
      if (kind == 1) bits |= 0x7FE0000000000000u;
      const double d = noruka::BitCast<double>(bits);
      if (std::isfinite(d)) return d;
    }
  }

private:
  std::mt19937_64 random_;
};

TEST(ParseNumberSweep, DisplayTextsOfRandomDoublesReadBack) {
  // The shortest text that reads back and the 17-digit text both lie well
  // inside the rounding interval of their double, except in rare cases
  // close to its edge; those must give the double on one side or the other,
  // and, where x87 arithmetic is at hand, what the value steps give there.
  constexpr std::uint64_t kSeed = 20261216;
  constexpr int kDoubles = 50'000;
  Doubles doubles(kSeed);
  int checked = 0;
  int nearEdge = 0;
  int failures = 0;
  // Stops after five failures, so a broken parser does not flood the log.
  for (int i = 0; i < kDoubles && failures < 5; ++i) {
    const double x = doubles.Next();
    const std::string shortest = ShortestText(x);
    char seventeen[64];
    // The returned end marks the length of the text, and the view below is built from it without
    // relying on a terminator. The last argument, 16, counts the digits after the mark, which
    // makes 17 in all.
    const char* const end = ToScientificChars(seventeen, seventeen + sizeof seventeen, x, 16);
    for (const std::string_view text :
         {std::string_view(shortest),
          std::string_view(seventeen, static_cast<std::size_t>(end - seventeen))}) {
      const Outcome got = Parse(text, '.');
      const DecimalParts parts = SplitDecimal(text);
      ++checked;
      bool good;
      if (ClearlyRoundsTo(parts, x)) {
        good = got.kind == Outcome::Kind::Value && Bits(got.value) == Bits(x);
      } else {
        ++nearEdge;
        const double below = std::nextafter(x, -INFINITY);
        const double above = std::nextafter(x, INFINITY);
        // The neighbours are compared with ==, so next to the smallest subnormal a zero of either
        // sign is accepted. At the largest double the upper neighbour is infinity, which the
        // parser reports as an overflow, hence the second alternative.
        good = (got.kind == Outcome::Kind::Value &&
                (Bits(got.value) == Bits(x) || got.value == below || got.value == above)) ||
               (got.kind == Outcome::Kind::Overflow && std::fabs(x) == DBL_MAX);
        if (reference::kHaveX87) {
          const Outcome expected = ReferenceParse(text);
          // Narrows the choice of neighbours to the single result of the reference. For an
          // overflow both values are 0, so the bit comparison holds there as well.
          good = good && got.kind == expected.kind && Bits(got.value) == Bits(expected.value);
        }
      }
      if (!good) {
        ++failures;
        ADD_FAILURE() << "\"" << text << "\" of " << Hex(x) << ": got "
                      << (got.kind == Outcome::Kind::Value ? Hex(got.value) : got.message);
      }
    }
  }
  std::printf("read back %d texts, %d of them near the edge of the rounding interval (seed %" PRIu64 ")\n",
              checked, nearEdge, kSeed);
}

// Integers of 20 to 120 digits leave the 64-bit integer and are read with
// rounded extended steps; they must round exactly like ExtendedFloat's own
// operators, one step after the other.
TEST(ParseNumberSweep, LongMantissasRoundStepByStep) {
  std::mt19937_64 random(0x646967697473);
  const ExtendedFloat ten = ExtendedFloat::FromUint64(10);
  int failures = 0;
  for (int i = 0; i < 20'000 && failures < 5; ++i) {
    const auto length = 20 + random() % 101;
    // One digit, 0 or 9, is favoured throughout a text. Runs of it bring mantissas close to round
    // values, where the rounding of a single step is more likely to show.
    const char run = "09"[random() % 2];
    // The first digit is never 0, so all 20 to 120 digits are significant.
    std::string text(1, static_cast<char>('1' + random() % 9));
    ExtendedFloat expected = ExtendedFloat::FromUint64(static_cast<std::uint64_t>(text[0] - '0'));
    while (text.size() < length) {
      const char c = random() % 3 == 0 ? run : static_cast<char>('0' + random() % 10);
      text += c;
      // The product and the sum are rounded separately, in this order. While the number still fits
      // in 64 bits both are exact, so starting with extended steps gives the same value as
      // starting with an integer.
      expected = expected * ten + ExtendedFloat::FromUint64(static_cast<std::uint64_t>(c - '0'));
    }
    const double got = ParseNumber(text, '.');
    // An empty result means overflow. With fewer than 121 digits the number stays below 10^120, so
    // each text should have a value.
    const std::optional<double> want = expected.ToDouble();
    if (!want || Bits(got) != Bits(*want)) {
      ++failures;
      ADD_FAILURE() << text << ": got " << Hex(got) << ", expected " << (want ? Hex(*want) : "overflow");
    }
  }
}

// Random texts, with long mantissas, leading zeros and exponents anywhere in
// the accepted range, against the value steps in x87 arithmetic.
TEST(ParseNumberSweep, RandomTextsMatchTheStepsInX87Arithmetic) {
  if (!reference::kHaveX87) GTEST_SKIP() << "long double is not the x87 extended format here";
  std::mt19937_64 random(0x70617273);
  // Both bounds are included. The standard fixes the output of the generator but not that of the
  // distribution, so another standard library may draw other texts from the same seed.
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };

  constexpr int kTexts = 200'000;
  int values = 0;
  int notNumbers = 0;
  int overflows = 0;
  int failures = 0;
  for (int i = 0; i < kTexts && failures < 5; ++i) {
    std::string text;
    const int sign = uniform(0, 2);
    if (sign != 0) text += sign == 1 ? '+' : '-';

    const int leadingZeros = uniform(0, 4) == 0 ? uniform(1, 30) : 0;
    const int integerDigits = uniform(0, 3) == 0 ? uniform(0, 40) : uniform(0, 20);
    const int decimalDigits = uniform(0, 3) == 0 ? uniform(0, 40) : uniform(0, 20);
    // Without any integer digit the mark is forced, so the mantissa has at least a digit or a mark
    // and is valid. With exponents held to ±4999 the grammar accepts each text, and a NotANumber
    // here comes from leaving the extended range.
    const bool mark = integerDigits + leadingZeros == 0 || uniform(0, 3) != 0;
    const char run = "09"[uniform(0, 1)];
    const auto digit = [&] { return uniform(0, 2) == 0 ? run : static_cast<char>('0' + uniform(0, 9)); };
    for (int k = 0; k < leadingZeros; ++k)
      text += '0';
    for (int k = 0; k < integerDigits; ++k)
      text += digit();
    if (mark) text += '.';
    for (int k = 0; k < decimalDigits; ++k)
      text += digit();

    if (uniform(0, 1) == 0) {
      // Of the texts with an exponent, a quarter use the full range, a quarter the surroundings of
      // the double range, and half small exponents that mostly give ordinary values.
      const int range = uniform(0, 3);
      const int exponent = range == 0   ? uniform(-4999, 4999)
                           : range == 1 ? uniform(-350, 350)
                                        : uniform(-30, 30);
      text += "eE"[uniform(0, 1)];
      if (exponent < 0) {
        text += '-';
      } else if (uniform(0, 1) == 0) {
        text += '+';
      }
      // Leading zeros must not count towards the limit on the exponent: "004999" is still read as
      // 4999.
      if (uniform(0, 4) == 0) text += "00";
      // The sign has already been written, so only the magnitude follows.
      text += std::to_string(exponent < 0 ? -exponent : exponent);
    }

    const Outcome got = Parse(text, '.');
    const Outcome expected = ReferenceParse(text);
    if (got.kind == Outcome::Kind::Value) ++values;
    if (got.kind == Outcome::Kind::NotANumber) ++notNumbers;
    if (got.kind == Outcome::Kind::Overflow) ++overflows;
    if (got.kind != expected.kind || Bits(got.value) != Bits(expected.value)) {
      ++failures;
      // The kinds print as numbers in the order of the enum: 0 value, 1 not a number, 2 overflow,
      // 3 other error.
      ADD_FAILURE() << "\"" << text << "\": got " << static_cast<int>(got.kind) << ' ' << Hex(got.value)
                    << ", expected " << static_cast<int>(expected.kind) << ' ' << Hex(expected.value);
    }
  }
  std::printf("compared %d texts: %d values, %d not numbers, %d overflows\n", kTexts, values, notNumbers,
              overflows);
  // Guards the sweep itself: if the ranges above were narrowed until neither error occurred, the
  // comparison would still pass but no longer cover the limits.
  EXPECT_GT(notNumbers, 0);
  EXPECT_GT(overflows, 0);
}

}  // namespace
}  // namespace noruka
