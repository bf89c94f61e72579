// Every entry of the power-of-ten tables against the exact power of ten,
// computed here by plain multiplication by ten.

#include "numbertext/PowersOfTen.h"
#include "reference/ExactInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace noruka {
namespace {

using reference::ExactInteger;
using reference::PowerOfTen;

// The entry is the extended value nearest to 10^k: within half a unit in the
// last place, an even significand on a tie, and, for a significand of 2^63
// above 10^k, within half of the finer unit of the binade below.
void ExpectNearestToPowerOfTen(const ExtendedFloat& entry, int k) {
  SCOPED_TRACE("10^" + std::to_string(k));
  ASSERT_FALSE(entry.IsNegative());
  ASSERT_NE(entry.Significand() >> 63, 0u) << "not normalized";

  // Scale both sides by 2^shift so that half a unit is an integer.
  const int exponent = entry.Exponent();
  const int shift = (exponent < 0 ? -exponent : 0) + 2;
  const ExactInteger value = ExactInteger(entry.Significand()).ShiftedLeft(exponent + shift);
  const ExactInteger exact = PowerOfTen(k).ShiftedLeft(shift);
  const ExactInteger error = Distance(value, exact);
  const ExactInteger halfUnit = ExactInteger::PowerOfTwo(exponent + shift - 1);

  EXPECT_LE(error, halfUnit) << "more than half a unit away";
  if (error == halfUnit) {
    EXPECT_EQ(entry.Significand() & 1, 0u) << "a tie must go to the even significand";
  }
  if (entry.Significand() == std::uint64_t{1} << 63 && value > exact) {
    EXPECT_LE(error, ExactInteger::PowerOfTwo(exponent + shift - 2)) << "the binade below is nearer";
  }
}

TEST(PowersOfTen, OnesAreNearestToTenToTheIndex) {
  for (int i = 0; i < 32; ++i)
    ExpectNearestToPowerOfTen(kPowersOfTen[static_cast<std::size_t>(i)], i);
}

TEST(PowersOfTen, ThirtyTwosAreNearestToTenToThe32Multiples) {
  for (int i = 0; i < 16; ++i)
    ExpectNearestToPowerOfTen(kPowersOfTen32[static_cast<std::size_t>(i)], 32 * i);
}

TEST(PowersOfTen, FiveTwelvesAreNearestToTenToThe512Multiples) {
  for (int i = 0; i < 10; ++i)
    ExpectNearestToPowerOfTen(kPowersOfTen512[static_cast<std::size_t>(i)], 512 * i);
}

TEST(PowersOfTen, ExactUpToTenToThe27) {
  // 10^k = 5^k × 2^k, and 5^27 < 2^63 < 5^28: exact up to 10^27, rounded
  // from 10^28 (5^28 is odd and has 66 bits).
  for (int k = 0; k <= 28; ++k) {
    const ExtendedFloat& entry = kPowersOfTen[static_cast<std::size_t>(k)];
    const int exponent = entry.Exponent();
    const ExactInteger value = ExactInteger(entry.Significand()).ShiftedLeft(exponent < 0 ? 0 : exponent);
    const ExactInteger exact = PowerOfTen(k).ShiftedLeft(exponent < 0 ? -exponent : 0);
    EXPECT_EQ(value == exact, k <= 27) << "10^" << k;
  }
}

}  // namespace
}  // namespace noruka
