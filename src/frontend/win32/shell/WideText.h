#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace noruka::win32 {

// The program's texts are UTF-8; Windows' wide-character API takes UTF-16.
// Invalid sequences become U+FFFD both ways, so no text is ever refused.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A window's text (a caption, a display's contents), whole, and its class
// name, as the wide API gives them.
std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);

}  // namespace noruka::win32
