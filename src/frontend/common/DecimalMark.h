#pragma once

#include <string_view>

namespace noruka {

// The decimal mark for the decimal separator a locale gives: that character if
// it is a single ASCII character, "." otherwise (none given, a longer text, a
// character beyond ASCII, which number text cannot hold in one byte). The
// separator comes as the platform has it: UTF-8, UTF-16 (QString, and wchar_t
// on Windows) or UTF-32 (wchar_t elsewhere); a single code unit below 0x80 is
// the same character in all three.
char DecimalMarkFrom(std::string_view separator) noexcept;
char DecimalMarkFrom(std::u16string_view separator) noexcept;
char DecimalMarkFrom(std::wstring_view separator) noexcept;

}  // namespace noruka
