// The 64-bit-significand float: hand-checked rounding cases, written as raw
// significands and exponents or hex-float literals, and a randomised
// comparison with the x87 extended format where `long double` is that format.

#include "numbertext/ExtendedFloat.h"
#include "support/Bits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace noruka {
namespace {

using test::Bits;

// Table rows pair operands with a hand-derived result; the arithmetic tables run through Apply and
// the conversion tables through CheckToDouble. Extended values are compared as text showing sign,
// significand and exponent, doubles bit by bit. For the differential test, Generator builds
// operands as Twin pairs, the same number in both formats, and both sides then run the same
// operation and round the result to double. Results feed back in as later operands, so chains of
// roundings are covered. That test depends on the x87 memory layout and checks for it before using
// it.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The significand need not have bit 63 set, since FromParts shifts it there: Make(5, 0) becomes 5
// × 2^61 with exponent −61. Rows can therefore write small numbers directly.
ExtendedFloat Make(std::uint64_t significand, std::int32_t exponent, bool negative = false) {
  return ExtendedFloat::FromParts(negative, significand, exponent);
}

// Both signs are explicit and the significand is padded to 16 hex digits, so two texts are equal
// exactly when sign, significand and exponent agree. +0 and −0 differ in the first character.
std::string Describe(const ExtendedFloat& v) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%c0x%016" PRIx64 "p%+" PRId32, v.IsNegative() ? '-' : '+',
                v.Significand(), v.Exponent());
  return buffer;
}

// Same sign, significand and exponent, printed as significand × 2^exponent.
void ExpectSame(const ExtendedFloat& got, const ExtendedFloat& expected, const char* why) {
  EXPECT_EQ(Describe(got), Describe(expected)) << why;
}

// --- Construction -----------------------------------------------------------

TEST(ExtendedFloatConstruction, FromPartsNormalizesAndKeepsZeroSign) {
  ExpectSame(Make(1, 0), Make(kTop, -63), "1 is 2^63 × 2^-63");
  ExpectSame(Make(3, 5), Make(3 * (kTop >> 1), -57), "3 × 2^5: the significand moves to bit 63");
  // A zero has no bit to move up to bit 63, so its exponent must become 0 whatever was passed in,
  // here 77, while the sign survives.
  EXPECT_TRUE(Make(0, 77, true).IsZero());
  EXPECT_TRUE(Make(0, 77, true).IsNegative());
  EXPECT_EQ(Make(0, 77, true).Exponent(), 0);
  EXPECT_NE(Make(0, 0, true), Make(0, 0, false)) << "+0 and -0 are different representations";
}

// A double has at most 53 significant bits, so 64 hold it without rounding. A normal significand
// moves up 11 places and the exponent drops to match: 1023 − 52 − 11 = 960 for DBL_MAX. Subnormals
// have fewer bits and move further, the single bit of 2^-1074 by 63.
TEST(ExtendedFloatConstruction, FromDoubleIsExact) {
  struct Row {
    double value;
    ExtendedFloat expected;
    const char* why;
  } const rows[] = {
      {1.0, Make(kTop, -63), "one"},
      {-2.5, Make(kTop | (kTop >> 2), -62, true), "2.5 = 0b10.1"},
      {0x1p-1074, Make(kTop, -1074 - 63), "smallest subnormal"},
      {0x0.fffffffffffffp-1022, Make(((std::uint64_t{1} << 52) - 1) << 12, -1074 - 12),
       "largest subnormal: 52 ones"},
      {0x1p-1022, Make(kTop, -1022 - 63), "smallest normal"},
      {DBL_MAX, Make(((std::uint64_t{1} << 53) - 1) << 11, 1023 - 52 - 11), "largest double"},
      {0.0, Make(0, 0), "positive zero"},
      {-0.0, Make(0, 0, true), "negative zero"},
  };
  for (const Row& row : rows)
    ExpectSame(ExtendedFloat::FromDouble(row.value), row.expected, row.why);
}

// With bit 63 set, the limit is reached once exponent + 63 is 16384. The first two checks are
// neighbours across it: one unit added to the all-ones significand gives exactly 2^16384.
TEST(ExtendedFloatConstruction, ExceedsExtendedRangeAtTwoToThe16384) {
  EXPECT_FALSE(Make(kAllOnes, 16384 - 64).ExceedsExtendedRange()) << "2^16384 − 2^16320";
  EXPECT_TRUE(Make(kTop, 16384 - 63).ExceedsExtendedRange()) << "2^16384";
  EXPECT_TRUE(Make(kTop, 16384 - 63, true).ExceedsExtendedRange()) << "−2^16384";
  EXPECT_FALSE(Make(kTop, -20000).ExceedsExtendedRange()) << "tiny values are no overflow";
}

// --- Arithmetic ----------------------------------------------------------

enum class Op { Add, Subtract, Multiply, Divide };

// The enumerators must stay in the order Add, Subtract, Multiply, Divide, because the differential
// test casts its numbers 0 to 3 to Op. Reordering them would pair an operation with a different
// x87 one.
ExtendedFloat Apply(Op op, const ExtendedFloat& a, const ExtendedFloat& b) {
  switch (op) {
    case Op::Add:
      return a + b;
    case Op::Subtract:
      return a - b;
    case Op::Multiply:
      return a * b;
    case Op::Divide:
      return a / b;
  }
  return {};
}

struct ArithmeticRow {
  Op op;
  ExtendedFloat a;
  ExtendedFloat b;
  ExtendedFloat expected;
  const char* why;
};

TEST(ExtendedFloatArithmetic, AddAndSubtractRoundToNearestEven) {
  // From 2^64 up the last bit is worth 2, so adding an odd integer lands halfway between two
  // significands and the even one must win. Just below 2^64 it is worth 1, which makes 2^64 − 1/2
  // a tie as well.
  const ExtendedFloat two64 = Make(kTop, 1);
  const ExtendedFloat onePlusUlp = Make(kTop + 1, -63);  // 1 + 2^-63
  // Several rows put a bit far below the result. When the smaller operand is shifted right, the
  // bits that fall off must leave a trace: without it 2^64 + 1 + 2^-63 would look like a plain tie
  // and go down to 2^64 instead of up to 2^64 + 2.
  const ArithmeticRow rows[] = {
      {Op::Add, two64, Make(1, 0), two64, "2^64 + 1: halfway, down to the even 2^64"},
      {Op::Add, two64, Make(3, 0), Make(kTop + 2, 1), "2^64 + 3: halfway, up to the even 2^64 + 4"},
      {Op::Add, two64, onePlusUlp, Make(kTop + 1, 1),
       "2^64 + 1 + 2^-63: a bit 127 places below the result's last bit breaks the tie upward"},
      {Op::Subtract, Make(kTop + 2, 1), onePlusUlp, Make(kTop + 1, 1),
       "2^64 + 4 − (1 + 2^-63) = 2^64 + 3 − 2^-63: just below halfway, down to 2^64 + 2"},
      {Op::Add, Make(kAllOnes, 1), Make(1, 0), Make(kTop, 2),
       "2^65 − 2 + 1: halfway above an all-ones significand, the carry raises the exponent"},
      {Op::Subtract, two64, Make(1, -1), two64,
       "2^64 − 1/2: halfway between 2^64 − 1 (odd) and 2^64 across the binade"},
      {Op::Subtract, two64, Make(3, -1), Make(kAllOnes - 1, 0),
       "2^64 − 3/2: halfway between 2^64 − 2 (even) and 2^64 − 1"},
      {Op::Subtract, two64, Make(1, -1000), two64, "2^64 − 2^-1000 rounds back to 2^64"},
      {Op::Subtract, Make(kTop + 1, 1), Make(1, -1000), Make(kTop + 1, 1),
       "2^64 + 2 − 2^-1000: the borrow stays far below the last bit"},
      {Op::Add, Make(1, 0), Make(1, -2000), Make(1, 0), "1 + 2^-2000: only a sticky bit"},
      {Op::Subtract, Make(1, 0), Make(1, -2000), Make(1, 0), "1 − 2^-2000 rounds to 1"},
      {Op::Subtract, Make(1, 0), Make(kAllOnes, -64), Make(1, -64),
       "1 − (1 − 2^-64): total cancellation leaves one exact bit"},
      {Op::Add, Make(3, 0, true), Make(5, 0), Make(2, 0), "−3 + 5: the larger magnitude gives the sign"},
      {Op::Add, Make(3, 0), Make(5, 0, true), Make(2, 0, true), "3 + (−5)"},
      {Op::Subtract, Make(3, 0, true), Make(5, 0), Make(8, 0, true), "−3 − 5"},
  };
  for (const ArithmeticRow& row : rows)
    ExpectSame(Apply(row.op, row.a, row.b), row.expected, row.why);
}

TEST(ExtendedFloatArithmetic, MultiplyAndDivideRoundToNearestEven) {
  // A product of two 64-bit significands has 127 or 128 bits, and the exponent depends on which:
  // (2^63 + 1)^2 keeps exponent 63, (2^64 − 1)^2 moves to 64. In a quotient the remainder decides
  // the rounding: 2^65 / 3 is 0xAAAAAAAAAAAAAAAA and two thirds, so it goes up to …AB.
  const ArithmeticRow rows[] = {
      {Op::Multiply, Make(3, 0), Make(kTop + 1, 0), Make(kTop + (kTop >> 1) + 2, 1),
       "3 × (2^63 + 1) = 2^64 + 2^63 + 3: halfway, up to the even …+4"},
      {Op::Multiply, Make(3, 0), Make(kTop + 3, 0), Make(kTop + (kTop >> 1) + 4, 1),
       "3 × (2^63 + 3) = 2^64 + 2^63 + 9: halfway, down to the even …+8"},
      {Op::Multiply, Make(kAllOnes, 0), Make(kAllOnes, 0), Make(kAllOnes - 1, 64),
       "(2^64 − 1)^2 = (2^64 − 2) × 2^64 + 1"},
      {Op::Multiply, Make(kTop + 1, 0), Make(kTop + 1, 0), Make(kTop + 2, 63),
       "(2^63 + 1)^2 = (2^63 + 2) × 2^63 + 1"},
      {Op::Multiply, Make(1, -9000), Make(1, 9000), Make(1, 0), "exponents add"},
      {Op::Divide, Make(1, 0), Make(3, 0), Make(0xAAAAAAAAAAAAAAABu, -65),
       "1/3 = 0.0101…: the next bits 1010… are above half"},
      {Op::Divide, Make(2, 0), Make(3, 0), Make(0xAAAAAAAAAAAAAAABu, -64), "2/3"},
      {Op::Divide, Make(1, 0), Make(kAllOnes, 0), Make(kTop + 1, -127),
       "1/(2^64 − 1) = 2^-64 (1 + 2^-64 + 2^-128 …): the remainder breaks the tie upward"},
      {Op::Divide, Make(1, 0), Make(kTop + 1, 0), Make(kAllOnes - 1, -127),
       "1/(2^63 + 1) = 2^-127 (2^64 − 2 + 2^-62 − …)"},
      {Op::Divide, Make(7, 3), Make(7, 1), Make(4, 0), "exact quotient"},
      {Op::Divide, Make(6, 0, true), Make(4, 0), Make(3, -1, true), "−6/4: exponents subtract"},
  };
  for (const ArithmeticRow& row : rows)
    ExpectSame(Apply(row.op, row.a, row.b), row.expected, row.why);
}

// The product is rounded before the digit is added, so the result can differ from a single
// rounding. The exact (2^65 − 2) × 10 + 9 is 10 × 2^65 − 11 and would round to 10 × 2^65. In two
// steps −20 first becomes −32, and + 9 is less than half the unit 32, which leaves 10 × 2^65 − 32.
TEST(ExtendedFloatArithmetic, TimesTenPlusRoundsBothSteps) {
  const ExtendedFloat two64 = Make(kTop, 1);
  const struct {
    ExtendedFloat value;
    unsigned digit;
    ExtendedFloat expected;
    const char* why;
  } rows[] = {
      {Make(12, 0), 3, Make(123, 0), "small values are exact"},
      {two64, 8, Make(0xA000000000000000u, 4),
       "10 × 2^64 has the unit 16: + 8 is a tie that stays on the even significand"},
      {two64, 9, Make(0xA000000000000001u, 4), "+ 9 is above the tie"},
      {Make(kTop + 1, 1), 8, Make(0xA000000000000002u, 4),
       "(2^64 + 2) × 10 rounds to 10 × 2^64 + 16 (odd); + 8 is a tie that goes up"},
      {Make(kTop + 1, 1), 0, Make(0xA000000000000001u, 4),
       "(2^64 + 2) × 10 = 10 × 2^64 + 20: 1.25 units, down"},
      {Make(kAllOnes, 1), 9, Make(0x9FFFFFFFFFFFFFFFu, 5),
       "(2^65 − 2) × 10 = 10 × 2^65 − 20: 0.625 of the unit 32 below 10 × 2^65, up; + 9 adds nothing"},
      {Make(0xCCCCCCCCCCCCCCCCu, 1), 9, Make(kTop, 5),
       "0xCCCC…CC × 2 × 10 = 2^68 − 16 is exact with an all-ones significand; + 9 carries out of it"},
      {Make(kTop, 100), 9, Make(0xA000000000000000u, 103), "a digit far below the unit adds nothing"},
      {Make(3, 0, true), 4, Make(26, 0, true), "negative values: −30 + 4"},
  };
  for (const auto& row : rows)
    ExpectSame(row.value.TimesTenPlus(row.digit), row.expected, row.why);
}

#ifndef NDEBUG
// A digit out of range is a caller's error, caught where assertions are on.
TEST(ExtendedFloatArithmeticDeathTest, TimesTenPlusAssertsItsDigit) {
  // EXPECT_DEATH runs the call in a child process and matches the pattern against its stderr, so
  // the pattern has to follow the wording of the asserted expression. 10 is the first digit out of
  // range, tried on a large and a small value.
  EXPECT_DEATH((void)Make(kTop, 1).TimesTenPlus(10), "digit <= 9");
  EXPECT_DEATH((void)Make(12, 0).TimesTenPlus(10), "digit <= 9");
}
#endif

TEST(ExtendedFloatArithmetic, ZeroSignsFollowRoundToNearest) {
  const ExtendedFloat pz = Make(0, 0);
  const ExtendedFloat nz = Make(0, 0, true);
  const ExtendedFloat five = Make(5, 0);
  const ExtendedFloat minusFive = Make(5, 0, true);
  // A difference is the sum with the second operand negated, so one rule covers both: an exact
  // zero sum is +0 unless both terms are −0. Hence (−0) − (+0) = −0 but (−0) − (−0) = +0. A zero
  // product or quotient is negative when the operand signs differ.
  const ArithmeticRow rows[] = {
      {Op::Subtract, five, five, pz, "x − x = +0"},
      {Op::Subtract, minusFive, minusFive, pz, "(−x) − (−x) = +0"},
      {Op::Add, five, minusFive, pz, "x + (−x) = +0"},
      {Op::Add, nz, nz, nz, "(−0) + (−0) = −0"},
      {Op::Add, pz, nz, pz, "(+0) + (−0) = +0"},
      {Op::Add, nz, pz, pz, "(−0) + (+0) = +0"},
      {Op::Subtract, nz, pz, nz, "(−0) − (+0) = −0"},
      {Op::Subtract, nz, nz, pz, "(−0) − (−0) = +0"},
      {Op::Subtract, pz, pz, pz, "(+0) − (+0) = +0"},
      {Op::Add, nz, five, five, "−0 + 5 = 5"},
      {Op::Subtract, pz, five, minusFive, "0 − 5 = −5"},
      {Op::Multiply, nz, five, nz, "(−0) × 5 = −0"},
      {Op::Multiply, minusFive, pz, nz, "(−5) × 0 = −0"},
      {Op::Multiply, minusFive, nz, pz, "(−5) × (−0) = +0"},
      {Op::Divide, pz, minusFive, nz, "0 / (−5) = −0"},
      {Op::Divide, nz, minusFive, pz, "(−0) / (−5) = +0"},
  };
  for (const ArithmeticRow& row : rows)
    ExpectSame(Apply(row.op, row.a, row.b), row.expected, row.why);
}

// --- ToDouble --------------------------------------------------------------

struct ToDoubleRow {
  ExtendedFloat value;
  std::optional<double> expected;  // std::nullopt: overflow
  const char* why;
};

// Doubles are compared as bit patterns because == would accept 0.0 for −0.0. The ASSERT leaves
// this helper before an empty optional is read, and the caller's loop goes on with its next row.
void CheckToDouble(const ToDoubleRow& row) {
  const std::optional<double> got = row.value.ToDouble();
  if (!row.expected) {
    EXPECT_FALSE(got.has_value()) << row.why << ": got " << (got ? *got : 0.0);
    return;
  }
  ASSERT_TRUE(got.has_value()) << row.why;
  EXPECT_EQ(Bits(*got), Bits(*row.expected))
      << row.why << ": got " << std::hexfloat << *got << ", expected " << *row.expected;
}

TEST(ExtendedFloatToDouble, NormalRangeRoundsToNearestEven) {
  // A double keeps 53 of the 64 bits and drops the low 11, whose midpoint is 2^10. A tail of 2^10
  // is a tie, 2^10 + 1 goes up and 2^10 − 1 goes down.
  const std::uint64_t halfDoubleUlp = std::uint64_t{1} << 10;  // 2^-53 at 1
  const ToDoubleRow rows[] = {
      {Make(kTop + halfDoubleUlp, -63), 1.0, "1 + 2^-53: halfway, down to even"},
      {Make(kTop + 3 * halfDoubleUlp, -63), 0x1.0000000000002p+0, "1 + 3 × 2^-53: halfway, up to even"},
      {Make(kTop + halfDoubleUlp + 1, -63), 0x1.0000000000001p+0, "1 + 2^-53 + 2^-63: above halfway"},
      {Make(kTop + halfDoubleUlp - 1, -63), 1.0, "1 + 2^-53 − 2^-63: below halfway"},
      {Make(kAllOnes, -64), 1.0, "1 − 2^-64 rounds up into the next binade"},
      {Make(kAllOnes, -64, true), -1.0, "and so does its negative"},
      {Make(0, 0), 0.0, "+0"},
      {Make(0, 0, true), -0.0, "−0 keeps its sign"},
  };
  for (const ToDoubleRow& row : rows)
    CheckToDouble(row);
}

TEST(ExtendedFloatToDouble, SubnormalsRoundOnceAtTheirOwnPrecision) {
  const std::int32_t unit = -1074 - 63;  // Make(kTop, unit) is 2^-1074
  // Below 2^-1022 the unit stays at 2^-1074, so fewer bits are kept as values shrink, and the cut
  // must be placed before rounding. Rounding 2^63 + 2^11 + 1 to 53 bits first would drop the final
  // 1 and leave a false tie, giving 2^-1023 instead of the next subnormal.
  const ToDoubleRow rows[] = {
      {Make(kTop, unit), 0x1p-1074, "smallest subnormal"},
      {Make(kTop, unit, true), -0x1p-1074, "its negative"},
      {Make(kTop, unit - 1), 0.0, "2^-1075: halfway between 0 and 2^-1074, to the even 0"},
      {Make(kTop, unit - 1, true), -0.0, "−2^-1075 becomes −0"},
      {Make(kTop + 1, unit - 1), 0x1p-1074, "just above 2^-1075"},
      {Make(kAllOnes, unit - 2), 0.0, "just below 2^-1075"},
      {Make(kTop, unit - 2), 0.0, "2^-1076"},
      {Make(kTop, -20000, true), -0.0, "far below the double range: a zero of the same sign"},
      {Make(3, -1075), 0x1p-1073, "1.5 × 2^-1074: halfway, up to the even 2"},
      {Make(5, -1075), 0x1p-1073, "2.5 × 2^-1074: halfway, down to the even 2"},
      {Make((std::uint64_t{1} << 52) - 1, -1074), 0x0.fffffffffffffp-1022, "largest subnormal"},
      {Make((std::uint64_t{1} << 53) - 1, -1075), 0x1p-1022,
       "(2^52 − 1/2) × 2^-1074: halfway, up to the even 2^52, the smallest normal"},
      {Make((((std::uint64_t{1} << 53) - 1) << 11) - 1, -1075 - 11), 0x0.fffffffffffffp-1022,
       "just below that halfway point"},
      {Make(kTop, -1022 - 63), 0x1p-1022, "smallest normal"},
      {Make(kTop + (std::uint64_t{1} << 11), -1086), 0x0.8p-1022,
       "2^-1023 + 2^-1075: halfway at the subnormal precision, to the even 2^-1023"},
      {Make(kTop + (std::uint64_t{1} << 11) + 1, -1086), 0x0.8000000000001p-1022,
       "2^-1023 + 2^-1075 + 2^-1086: one rounding sees the last bit (53 bits first would lose it)"},
  };
  for (const ToDoubleRow& row : rows)
    CheckToDouble(row);
}

TEST(ExtendedFloatToDouble, OverflowWhenTheRoundedMagnitudeReachesTwoTo1024) {
  // This is 2^64 − 2^11, so times 2^960 it is DBL_MAX. Overflow depends on the rounded value: half
  // an ulp more is 2^1024 − 2^970, still below 2^1024, but the tie goes there because the
  // significand of DBL_MAX is odd.
  const std::uint64_t doubleMax = ((std::uint64_t{1} << 53) - 1) << 11;
  const std::uint64_t halfUlp = std::uint64_t{1} << 10;
  const ToDoubleRow rows[] = {
      {Make(doubleMax, 960), DBL_MAX, "largest double"},
      {Make(doubleMax + halfUlp - 1, 960), DBL_MAX, "just below DBL_MAX + half an ulp"},
      {Make(doubleMax + halfUlp, 960), std::nullopt,
       "DBL_MAX + half an ulp: a tie that goes to the even 2^1024"},
      {Make(doubleMax + halfUlp - 1, 960, true), -DBL_MAX, "negative, just below"},
      {Make(doubleMax + halfUlp, 960, true), std::nullopt, "negative, at the tie"},
      {Make(kTop, 1024 - 63), std::nullopt, "2^1024"},
      {Make(kTop, 16000), std::nullopt, "far beyond"},
  };
  for (const ToDoubleRow& row : rows)
    CheckToDouble(row);
}

TEST(ExtendedFloatToDouble, DoubleRoundingOfTheExtendedIntermediate) {
  // 1 + 2^-53 + 2^-70 lies above the midpoint between 1 and 1 + 2^-52, but its
  // 64-bit rounding 1 + 2^-53 is that midpoint, which then goes to the even 1.
  const ExtendedFloat sum = Make(kTop + (std::uint64_t{1} << 10), -63) + Make(1, -70);
  // 2^-70 is 1/128 of the last unit 2^-63, so the addition drops it. A single rounding of the
  // exact sum would have given 1 + 2^-52.
  ExpectSame(sum, Make(kTop + (std::uint64_t{1} << 10), -63), "the sum rounded to 64 bits");
  CheckToDouble({sum, 1.0, "then rounded to the even double"});
}

TEST(ExtendedFloatToDouble, InvertsFromDoubleForEveryKindOfDouble) {
  // Raw bit patterns: every exponent field, subnormals and both zeros.
  std::mt19937_64 random(0x726f756e64);
  int failures = 0;
  for (int i = 0; i < 1'000'000 && failures < 5; ++i) {
    std::uint64_t bits = random();
    // Plain random bits have a zero exponent field about once in 2048 draws. Clearing it in every
    // fourth round, with sign and fraction kept, gives subnormals a real share.
    if (i % 4 == 0) bits &= 0x800FFFFFFFFFFFFFu;  // subnormal or zero
    const double d = noruka::BitCast<double>(bits);
    if (!std::isfinite(d)) continue;
    const std::optional<double> back = ExtendedFloat::FromDouble(d).ToDouble();
    if (!back || Bits(*back) != bits) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << d << " came back as " << (back ? *back : 0.0);
    }
  }
}

// --- Differential test against the x87 extended format ----------------------

// The x87 80-bit layout: 64-bit significand with explicit integer bit, then
// 15-bit biased exponent and sign.
struct X87Parts {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};

// Reads the 10 meaningful bytes in little-endian order and ignores the padding behind them. It
// needs the x87 layout, which the differential test checks before any call gets here.
X87Parts Decompose(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  X87Parts parts{};
  std::memcpy(&parts.significand, bytes, 8);
  std::memcpy(&parts.signAndExponent, bytes + 8, 2);
  return parts;
}

// Reverses Decompose. The significand must have bit 63 set and the exponent must fit in 15 bits,
// or it would spill into the sign. 1.0 is the significand 2^63 with the biased exponent 16383. The
// buffer is zeroed so that the padding copied into the result is defined.
long double Compose(bool negative, std::uint64_t significand, int biasedExponent) {
  unsigned char bytes[sizeof(long double)] = {};
  const auto signAndExponent =
      static_cast<std::uint16_t>((negative ? 0x8000 : 0) | static_cast<unsigned>(biasedExponent));
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

constexpr int kX87Bias = 16383;

// A value held in both formats.
struct Twin {
  ExtendedFloat ours;
  long double x87;
};

// Extended values stay within ±kSafeTop binades so that no product, quotient
// or sum of two of them leaves the x87 normal range, which this class does
// not model below 2^-16382.
constexpr int kSafeTop = 8000;

// Exponent + 63 is the power of two of the top bit, so a nonzero value passes from 2^-7999 up to
// just under 2^8000. Two such values multiply to less than 2^16000 and divide to more than
// 2^-16000, inside the x87 normal range. Zero is accepted apart, as its exponent says nothing
// about its size.
bool IsSafe(const ExtendedFloat& v) {
  const int top = v.Exponent() + 63;
  return v.IsZero() || (top > -kSafeTop && top < kSafeTop);
}

// Setting bit 63 normalizes an arbitrary draw, so the value lies in [2^top, 2^(top + 1)). Without
// it FromParts would shift the significand while Compose stored it unshifted, and the two members
// would no longer agree.
Twin FromRawParts(bool negative, std::uint64_t significand, int top) {
  significand |= kTop;
  return {ExtendedFloat::FromParts(negative, significand, top - 63),
          Compose(negative, significand, top + kX87Bias)};
}

// Draws operands that crowd around carries, ties, cancellation and the limits of double. One
// engine supplies all draws, so adding, removing or reordering one changes the operations that
// follow for the same seed.
class Generator {
public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Bits() { return random_(); }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool OneIn(int n) { return Uniform(0, n - 1) == 0; }

  // A significand: random, or with long runs of ones or zeros, which is where
  // carries and ties happen.
  std::uint64_t Significand() {
    // Values 4 and 5 fall to the default, so a third of the significands are plain random bits.
    // Those may lack bit 63, which FromRawParts sets.
    switch (Uniform(0, 5)) {
      case 0:
        return kAllOnes << Uniform(0, 63);
      case 1:
        return kTop | (Bits() & 0xFF);
      case 2:
        return kAllOnes ^ (Bits() & 0xFF);
      case 3:
        // The second bit stops at 62, so it cannot merge with bit 63. At bit 10 it makes an exact
        // tie between two normal doubles.
        return kTop | (std::uint64_t{1} << Uniform(0, 62));
      default:
        return Bits();
    }
  }

  // A double from a raw bit pattern: any finite value, often a subnormal or
  // a value near the ends of the range.
  double Double() {
    for (;;) {
      std::uint64_t bits = Bits();
      switch (Uniform(0, 7)) {
        case 0:
          bits &= 0x800FFFFFFFFFFFFFu;
          break;  // subnormal or zero
        case 1:
          // The fields 2030 to 2046 are the binades 2^1007 to 2^1023. 2047 is left out because it
          // encodes infinity and NaN.
          bits = (bits & 0x800FFFFFFFFFFFFFu) | (static_cast<std::uint64_t>(Uniform(2030, 2046)) << 52);
          break;
        case 2:
          bits = (bits & 0x800FFFFFFFFFFFFFu) | (static_cast<std::uint64_t>(Uniform(1, 60)) << 52);
          break;
        case 3:
          bits = (bits & 0x800FFFFFFFFFFFFFu) | (static_cast<std::uint64_t>(Uniform(1000, 1050)) << 52);
          break;
        default:
          break;
      }
      const double d = noruka::BitCast<double>(bits);
      if (std::isfinite(d)) return d;
    }
  }

  // The top binade of an extended value whose double rounding matters: near
  // the double range, its overflow boundary and its subnormal range.
  int DoubleRangeTop() {
    switch (Uniform(0, 3)) {
      case 0:
        return Uniform(1018, 1026);
      case 1:
        // Starts below the smallest subnormal 2^-1074, so that values rounding to zero occur too,
        // and ends in the normal range above 2^-1022.
        return Uniform(-1080, -1018);
      default:
        return Uniform(-1100, 1100);
    }
  }

  // A random significand in a random binade from low to high. (Each draw is
  // its own statement: the order of evaluating arguments varies between
  // compilers, and the seed must give the same operations everywhere.)
  Twin Random(bool negative, int low, int high) {
    const std::uint64_t significand = Significand();
    return FromRawParts(negative, significand, Uniform(low, high));
  }

  // Draws a partner for the other operand. Five of the eleven outcomes depend on it: two stay
  // close to it, two lie at a chosen exponent gap and one repeats or negates it.
  Twin Operand(const Twin& other) {
    const bool negative = OneIn(2);
    switch (Uniform(0, 10)) {
      case 0:
      case 1: {
        const double d = Double();
        return {ExtendedFloat::FromDouble(d), static_cast<long double>(d)};
      }
      case 2:
        return Random(negative, -kSafeTop / 2, kSafeTop / 2);
      case 3: {
        const std::uint64_t significand = Significand();
        return FromRawParts(negative, significand, DoubleRangeTop());
      }
      case 4:
      case 5: {
        // Close to the other operand: same or neighbouring exponent and
        // nearly the same significand, for cancellation.
        if (other.ours.IsZero()) return Random(negative, 0, 0);
        const int top = other.ours.Exponent() + 63 + Uniform(-1, 1);
        std::uint64_t s = other.ours.Significand();
        // The sum or difference may wrap past 2^64 or fall below 2^63. FromRawParts then sets bit
        // 63 again, so the operand stays normalized but may no longer be close.
        s = OneIn(2) ? s + (Bits() & 0xFFFF) : s - (Bits() & 0xFFFF);
        return FromRawParts(negative, s, top);
      }
      case 6:
      case 7: {
        // An exponent gap around the widths that matter: the significand,
        // the 128-bit intermediate, and far beyond.
        if (other.ours.IsZero()) return Random(negative, 0, 0);
        static constexpr int kGaps[] = {1, 2, 62, 63, 64, 65, 66, 126, 127, 128, 129, 130, 200, 3000};
        // The bound 13 is the last index of the 14 gaps and has to follow any change to the table.
        int gap = kGaps[Uniform(0, 13)];
        if (OneIn(2)) gap = -gap;
        const int top = other.ours.Exponent() + 63 + gap;
        // Repeated large gaps could walk out of the safe range, so a partner at or beyond binade
        // ±4000 is replaced by one in the binade of 1: from top 2000 a gap of 3000 is refused.
        if (top <= -kSafeTop / 2 || top >= kSafeTop / 2) return Random(negative, 0, 0);
        return FromRawParts(negative, Significand(), top);
      }
      case 8:
        return OneIn(2) ? Twin{ExtendedFloat::FromParts(negative, 0, 0), negative ? -0.0L : 0.0L}
                        : Random(negative, -3, 3);
      case 9:
        return OneIn(2) ? other : Twin{-other.ours, -other.x87};  // exact cancellation
      default:
        return Random(negative, -70, 70);
    }
  }

private:
  std::mt19937_64 random_;
};

std::string DescribeX87(long double v) {
  const X87Parts p = Decompose(v);
  char buffer[96];
  // Follows the form of Describe so that both lines of a failure can be compared by eye. A zero is
  // shown with exponent 0, as ExtendedFloat stores it; the bias formula would give −16446.
  std::snprintf(buffer, sizeof buffer, "%c0x%016" PRIx64 "p%+d (%La)",
                (p.signAndExponent & 0x8000) ? '-' : '+', p.significand,
                p.significand == 0 ? 0 : (p.signAndExponent & 0x7FFF) - kX87Bias - 63, v);
  return buffer;
}

TEST(ExtendedFloatDifferential, MatchesX87ExtendedArithmetic) {
  // The exponent range alone does not identify the format: IEEE quadruple precision also has
  // 16384, but 113 digits. GTEST_SKIP returns from the test, so the layout code below does not run
  // elsewhere.
  if (std::numeric_limits<long double>::digits != 64 ||
      std::numeric_limits<long double>::max_exponent != 16384) {
    GTEST_SKIP() << "long double is not the x87 extended format here";
  }

  constexpr std::uint64_t kSeed = 0x6e6f72756b61;  // fixed, so that a failure repeats
  constexpr long kOperations = 3'000'000;
  Generator generator(kSeed);

  Twin previous = FromRawParts(false, kTop, 0);
  long compared = 0;
  int mismatches = 0;
  // How often the paths that are easy to get wrong were reached.
  long doubleTies = 0;  // the 64-bit result lies exactly halfway between two doubles
  long subnormalResults = 0;
  long doubleOverflows = 0;
  long cancellations = 0;  // x − x to zero
  const auto start = std::chrono::steady_clock::now();

  for (long i = 0; i < kOperations && mismatches < 5; ++i) {
    // Half of the operations go on from the previous result, so that values
    // which are no doubles and chains of roundings get their share.
    const bool chained = generator.OneIn(2) && IsSafe(previous.ours);
    Twin a = chained ? previous : generator.Operand(previous);
    // Drawn relative to a, so that closeness and gaps refer to the actual partner. The swap below
    // puts the special operand on either side, which matters for subtraction and division.
    Twin b = generator.Operand(a);
    if (generator.OneIn(2)) std::swap(a, b);

    // Operation 4 is TimesTenPlus with a digit, often on the large positive
    // values of long digit strings.
    const int op = generator.Uniform(0, 4);
    const auto digit = static_cast<unsigned>(generator.Uniform(0, 9));
    // In binades 64 to 70 the last bit is worth 2 to 128, so a digit such as 8 ranges from four
    // units down to a sixteenth of one.
    if (op == 4 && generator.OneIn(2)) a = generator.Random(false, 64, 70);
    if (op == 3 && b.ours.IsZero()) continue;
    const ExtendedFloat got =
        op == 4 ? a.ours.TimesTenPlus(digit) : Apply(static_cast<Op>(op), a.ours, b.ours);
    long double expected = 0;
    switch (op) {
      case 0:
        expected = a.x87 + b.x87;
        break;
      case 1:
        expected = a.x87 - b.x87;
        break;
      case 2:
        expected = a.x87 * b.x87;
        break;
      case 3:
        expected = a.x87 / b.x87;
        break;
      default:
        // Two separate operations, so that the x87 side also rounds after the product and again
        // after the sum, as TimesTenPlus does.
        expected = a.x87 * 10 + static_cast<long double>(digit);
        break;
    }

    const X87Parts e = Decompose(expected);
    const int biased = e.signAndExponent & 0x7FFF;
    // Exponent field 0 with a nonzero significand is below the x87 normal range, and 0x7FFF is
    // infinity or NaN. A true zero also has field 0 but must go on to the comparison, hence the
    // test of the significand.
    if (e.significand != 0 && (biased == 0 || biased == 0x7FFF)) {
      previous = FromRawParts(false, kTop, 0);  // outside the modelled range: start over
      continue;
    }
    // Taking off the bias and 63 gives the exponent of an integer significand: for 1.0, 16383 −
    // 16383 − 63 = −63. A zero is matched against exponent 0 instead.
    const bool sameBits =
        got.IsNegative() == ((e.signAndExponent & 0x8000) != 0) && got.Significand() == e.significand &&
        (e.significand == 0 ? got.Exponent() == 0 : got.Exponent() == biased - kX87Bias - 63);
    ++compared;

    const std::optional<double> ourDouble = got.ToDouble();
    const double x87Double = static_cast<double>(expected);
    const bool sameDouble =
        std::isinf(x87Double) ? !ourDouble.has_value() : ourDouble && Bits(*ourDouble) == Bits(x87Double);
    if ((got.Significand() & 0x7FF) == 0x400) ++doubleTies;
    if (std::fpclassify(x87Double) == FP_SUBNORMAL) ++subnormalResults;
    if (std::isinf(x87Double)) ++doubleOverflows;
    if (got.IsZero() && !a.ours.IsZero() && !b.ours.IsZero()) ++cancellations;

    if (!sameBits || !sameDouble) {
      ++mismatches;
      static constexpr const char* kNames[] = {"+", "-", "*", "/", "× 10 +"};
      ADD_FAILURE() << "operation " << i << ": " << Describe(a.ours) << ' ' << kNames[op] << ' '
                    << (op == 4 ? std::to_string(digit) : Describe(b.ours)) << "\n  got      "
                    << Describe(got) << " -> " << (ourDouble ? std::to_string(*ourDouble) : "overflow")
                    << " (" << std::hexfloat << (ourDouble ? *ourDouble : 0.0) << std::defaultfloat
                    << ")\n  expected " << DescribeX87(expected) << " -> " << std::hexfloat << x87Double;
    }
    previous = IsSafe(got) ? Twin{got, expected} : FromRawParts(false, kTop, 0);
  }

  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("compared %ld operations and their double roundings in %.2f s (seed %#" PRIx64
              "); %ld double ties, %ld subnormal and %ld overflowing doubles, %ld cancellations\n",
              compared, elapsed.count(), kSeed, doubleTies, subnormalResults, doubleOverflows, cancellations);
  // Guards against a run that passes because it compared too little. A run stopped early by five
  // mismatches can fail here as well, merely as a consequence.
  EXPECT_GT(compared, kOperations / 2) << "too many operations left the compared range";
  // These counters do the same for the hard paths: a change to Generator that no longer reaches
  // them fails the test instead of passing quietly.
  EXPECT_GT(doubleTies, 0);
  EXPECT_GT(subnormalResults, 0);
  EXPECT_GT(doubleOverflows, 0);
  EXPECT_GT(cancellations, 0);
}

}  // namespace
}  // namespace noruka
