#include <gtest/gtest.h>

#include <cfenv>

#include "common/FloatingPointEnvironment.h"

namespace noruka {
namespace {

TEST(FloatingPointEnvironmentTest, RoundsToNearestWithNoFlagRaisedAndNoTrap) {
#if defined(FE_UPWARD) && defined(FE_INEXACT) && defined(FE_OVERFLOW) && defined(FE_DIVBYZERO)
  std::fesetround(FE_UPWARD);
  std::feraiseexcept(FE_INEXACT | FE_OVERFLOW | FE_DIVBYZERO);
#else
  // WebAssembly has one rounding mode and no exception flags: nothing to
  // disturb beforehand, and the set-up must still leave them as they are.
#endif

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
