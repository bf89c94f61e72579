#pragma once

#include <string_view>

namespace noruka::web {

// Takes the decimal separator of the browser's language (what
// Intl.NumberFormat writes for it, UTF-8) into CurrentNumberFormatSettings(),
// by the rule every front-end shares (common/DecimalMark.h); the next
// conversion uses it. Called at start-up and on every languagechange.
void ReadNumberFormatSettings(std::string_view decimalSeparator);

}  // namespace noruka::web
