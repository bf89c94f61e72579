// The arithmetic of the keys: a 64-bit significand first, then a double, and
// the three conditions that stop a key.

#include "calculator/Arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>

#include "numbertext/Exceptions.h"

namespace noruka {
namespace {

constexpr double kMax = DBL_MAX;
constexpr double kTrueMin = 0x1p-1074;

struct ValueCase {
  const char* why;
  OperationCode op;
  double accumulator;
  double entry;
  double expected;
};

// Named by why: the default prints the row's bytes, pointer included, which
// changes the test's name from one build to the next.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.why; }

class ComputesValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ComputesValue, Exactly) {
  const ValueCase& c = GetParam();
  const double got = ComputeOperation(c.op, c.accumulator, c.entry);
  EXPECT_EQ(got, c.expected) << c.why << ": got " << std::hexfloat << got;
  EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << c.why << ": sign of zero";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ComputesValue,
    testing::Values(
        ValueCase{"add is entry + accumulator", OperationCode::Add, 10, 5, 15},
        ValueCase{"subtract is accumulator - entry", OperationCode::Subtract, 10, 3, 7},
        ValueCase{"multiply", OperationCode::Multiply, 12, 3, 36},
        ValueCase{"divide is accumulator / entry", OperationCode::Divide, 100, 5, 20},
        ValueCase{"x - x is +0", OperationCode::Subtract, 2.5, 2.5, 0.0},
        ValueCase{"0 / -5 is -0 (shown as 0 by the formats)", OperationCode::Divide, 0, -5, -0.0},
        ValueCase{"-0 + -0 stays -0", OperationCode::Add, -0.0, -0.0, -0.0},
        // (1 + 2^-52)(1.5 + 2^-52) = 1.5 + 2.5·2^-52 + 2^-104. Rounded to 64 bits
        // the tiny tail goes and 1.5 + 2.5·2^-52 is exactly halfway between two
        // doubles, so ties-to-even gives 1.5 + 2·2^-52; a direct rounding to
        // double would give 1.5 + 3·2^-52.
        ValueCase{"double rounding through the 64-bit significand", OperationCode::Multiply, 1 + 0x1p-52,
                  1.5 + 0x1p-52, 1.5 + 0x1p-51},
        ValueCase{"underflow to zero is silent", OperationCode::Multiply, 1e-200, 1e-200, 0.0},
        ValueCase{"underflow to a subnormal is silent", OperationCode::Multiply, 0x1p-1000, 0x1p-70,
                  0x1p-1070},
        ValueCase{"subnormal operands are fine", OperationCode::Add, kTrueMin, kTrueMin, 0x1p-1073},
        ValueCase{"the largest double itself is no overflow", OperationCode::Multiply, kMax, 1, kMax},
        // The sum is exact in 64 bits and below the tie, so it rounds down.
        ValueCase{"below the overflow tie rounds down to the largest double", OperationCode::Add, kMax,
                  0x1p970 - 0x1p960, kMax}));

struct FaultCase {
  const char* why;
  OperationCode op;
  double accumulator;
  double entry;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.why; }

class Overflows : public testing::TestWithParam<FaultCase> {};

TEST_P(Overflows, WithEOverflow) {
  const FaultCase& c = GetParam();
  EXPECT_THROW(ComputeOperation(c.op, c.accumulator, c.entry), EOverflow) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Range, Overflows,
    testing::Values(FaultCase{"product beyond the range", OperationCode::Multiply, 1e300, 1e10},
                    FaultCase{"sum beyond the range", OperationCode::Add, kMax, kMax},
                    FaultCase{"negative difference beyond the range", OperationCode::Subtract, -kMax, kMax},
                    FaultCase{"quotient beyond the range", OperationCode::Divide, 1e300, 1e-10},
                    // Half an ulp above the largest double is a tie, and the even neighbour is 2^1024.
                    FaultCase{"the tie above the largest double", OperationCode::Add, kMax, 0x1p970},
                    // Just below the tie, but within half a 64-bit ulp of it: the first
                    // rounding lands on the tie and the second goes to 2^1024.
                    FaultCase{"double rounding onto the tie", OperationCode::Add, kMax, 0x1p970 - 0x1p917}));

TEST(ZeroDivisor, NonZeroDividendIsEZeroDivideForEitherZero) {
  for (double zero : {0.0, -0.0}) {
    for (double dividend : {8.0, -8.0, kTrueMin}) {
      EXPECT_THROW(ComputeOperation(OperationCode::Divide, dividend, zero), EZeroDivide)
          << dividend << " / " << zero;
    }
  }
}

TEST(ZeroDivisor, ZeroDividedByZeroIsEInvalidOp) {
  for (double dividend : {0.0, -0.0}) {
    for (double zero : {0.0, -0.0}) {
      EXPECT_THROW(ComputeOperation(OperationCode::Divide, dividend, zero), EInvalidOp)
          << dividend << " / " << zero;
    }
  }
}

TEST(ZeroDivisor, ErrorsCarryTheirMessages) {
  try {
    ComputeOperation(OperationCode::Divide, 1, 0);
    FAIL() << "no error";
  } catch (const EMathError& e) {
    EXPECT_EQ(e.Message(), "0 による浮動小数点数除算");
  }
  try {
    ComputeOperation(OperationCode::Divide, 0, 0);
    FAIL() << "no error";
  } catch (const EMathError& e) {
    EXPECT_EQ(e.Message(), "不正な浮動小数点数演算命令");
  }
  try {
    ComputeOperation(OperationCode::Multiply, 1e300, 1e300);
    FAIL() << "no error";
  } catch (const EMathError& e) {
    EXPECT_EQ(e.Message(), "浮動小数点数のオーバーフロー");
  }
}

}  // namespace
}  // namespace noruka
