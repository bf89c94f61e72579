#include "shell/ApplicationTitle.h"

#include <windows.h>

#include "common/ApplicationTitle.h"

namespace noruka::win32 {

namespace {

// One character through CharLowerBuffW, as UTF-16: a character whose lower
// case would not be one character again is kept as it is.
char32_t LowerCase(char32_t character) {
  wchar_t units[2] = {};
  DWORD count = 1;
  if (character >= 0x10000) {
    units[0] = static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
    count = 2;
  } else {
    units[0] = static_cast<wchar_t>(character);
  }
  if (CharLowerBuffW(units, count) != count) return character;
  if (count == 1) return static_cast<char16_t>(units[0]);
  const auto high = static_cast<char16_t>(units[0]);
  const auto low = static_cast<char16_t>(units[1]);
  if (high < 0xD800 || high > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return character;
  return 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
}

}  // namespace

std::wstring DeriveApplicationTitle(std::wstring_view executablePath) {
  return noruka::DeriveApplicationTitle(executablePath, L'\\', LowerCase);
}

const std::wstring& ApplicationTitle() {
  static const std::wstring title = [] {
    // No fixed buffer: a path longer than MAX_PATH is reported whole.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length < path.size()) {
        path.resize(length);
        break;
      }
      path.resize(path.size() * 2);
    }
    return DeriveApplicationTitle(path);
  }();
  return title;
}

}  // namespace noruka::win32
