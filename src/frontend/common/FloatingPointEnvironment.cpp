/*
 * Resets the calling thread's rounding mode and sticky exception flags.
 */
#include "common/FloatingPointEnvironment.h"

#include <cfenv>

namespace noruka {

void SetUpFloatingPointEnvironment() noexcept {
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace noruka
