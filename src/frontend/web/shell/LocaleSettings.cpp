/*
 * Replaces the decimal mark in the current number settings and touches no other field there.
 */
#include "shell/LocaleSettings.h"

#include "common/DecimalMark.h"
#include "numbertext/NumberFormatSettings.h"

namespace noruka::web {

void ReadNumberFormatSettings(std::string_view decimalSeparator) {
  CurrentNumberFormatSettings().DecimalMark = DecimalMarkFrom(decimalSeparator);
}

}  // namespace noruka::web
