#include <gtest/gtest.h>

#include <cfenv>

#include "common/FloatingPointEnvironment.h"

namespace noruka {
namespace {

TEST(FloatingPointEnvironmentTest, RoundsToNearestWithNoFlagRaisedAndNoTrap) {
  std::fesetround(FE_UPWARD);
  std::feraiseexcept(FE_INEXACT | FE_OVERFLOW | FE_DIVBYZERO);

  SetUpFloatingPointEnvironment();

  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
#ifdef __GLIBC__
  // Qt's own code computes with infinities and NaNs: no trap may be enabled.
  EXPECT_EQ(fegetexcept(), 0);
#endif
}

}  // namespace
}  // namespace noruka
