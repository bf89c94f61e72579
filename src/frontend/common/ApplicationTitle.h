#pragma once

#include <cwchar>
#include <string>
#include <string_view>

namespace noruka {

// The longest title, in characters (code points).
inline constexpr std::size_t kMaxApplicationTitleLength = 255;

// The lower case of one character (a Unicode code point), as the platform
// knows it: Qt passes QChar::toLower, Win32 a wrapper of CharLowerBuffW.
using LowerCaseFunction = char32_t (*)(char32_t);

// The program's title from the path of its executable, in UTF-16 (what both
// QString and the wide Win32 API hold): the file name after the last
// separator, cut at its first "." (the extension goes, and everything after
// the first dot of a name with several), the first character kept as it is
// and every following one passed through lowerCase, character by character,
// at most kMaxApplicationTitleLength characters. A surrogate pair is one
// character: neither split by the limit nor lower-cased half by half; a lone
// surrogate counts as one character and is kept as it is.
std::u16string DeriveApplicationTitle(std::u16string_view executablePath, char16_t separator,
                                      LowerCaseFunction lowerCase);

#if WCHAR_MAX <= 0xFFFF
// The same on the wide characters of a platform whose wchar_t is UTF-16
// (Windows), so that a path from GetModuleFileNameW needs no copy.
std::wstring DeriveApplicationTitle(std::wstring_view executablePath, wchar_t separator,
                                    LowerCaseFunction lowerCase);
#endif

}  // namespace noruka
