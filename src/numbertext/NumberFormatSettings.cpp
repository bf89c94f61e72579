/*
 * Hands out a mutable reference to one function-local static, shared by its callers.
 */
#include "numbertext/NumberFormatSettings.h"

namespace noruka {

NumberFormatSettings& CurrentNumberFormatSettings() noexcept {
  static NumberFormatSettings settings;
  return settings;
}

}  // namespace noruka
