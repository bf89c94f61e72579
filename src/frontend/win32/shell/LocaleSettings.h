#pragma once

#include <string_view>

namespace noruka::win32 {

// The decimal mark for a locale's separator text: that character if it is a
// single ASCII character, "." otherwise.
char DecimalMarkFrom(std::wstring_view separator) noexcept;

// Takes the decimal separator of the user's default locale (LOCALE_SDECIMAL)
// into CurrentNumberFormatSettings(); the next conversion uses it. Called at
// start-up and on every settings-change broadcast.
void ReadNumberFormatSettings() noexcept;

}  // namespace noruka::win32
