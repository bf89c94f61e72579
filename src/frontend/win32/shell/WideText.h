#pragma once

#include <windows.h>

#include <string>

namespace noruka::win32 {

// A window's text (a caption, a display's contents), whole, and its class
// name, as the wide API gives them; common/Utf.h converts them to and from
// the program's UTF-8.
std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);

}  // namespace noruka::win32
