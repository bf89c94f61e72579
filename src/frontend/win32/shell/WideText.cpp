/*
 * Reads a window's text and class name into strings cut to the length copied.
 */
#include "shell/WideText.h"

namespace noruka::win32 {

std::wstring WindowText(HWND window) {
  // Room for the terminating null, which the resize drops again.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  // 256 characters: the longest class name there is.
  wchar_t name[257] = {};
  const int length = GetClassNameW(window, name, 257);
  // A failed call returns 0 and gives an empty name.
  return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace noruka::win32
