/*
 * Sets the calling thread's rounding mode and clears its exception flags.
 */
#include "shell/FloatingPointEnvironment.h"

#include <cfenv>

namespace noruka::win32 {

void SetUpFloatingPointEnvironment() noexcept {
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace noruka::win32
