#pragma once

namespace noruka::win32 {

// Takes the decimal separator of the user's default locale (LOCALE_SDECIMAL)
// into CurrentNumberFormatSettings(), by the rule every front-end shares
// (common/DecimalMark.h); the next conversion uses it. Called at start-up
// and on every settings-change broadcast.
void ReadNumberFormatSettings() noexcept;

}  // namespace noruka::win32
