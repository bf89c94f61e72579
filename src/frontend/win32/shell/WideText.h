#pragma once

#include <string>
#include <string_view>

namespace noruka::win32 {

// The program's texts are UTF-8; Windows' wide-character API takes UTF-16.
// Invalid sequences become U+FFFD both ways, so no text is ever refused.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace noruka::win32
