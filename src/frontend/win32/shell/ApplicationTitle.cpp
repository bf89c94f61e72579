#include "shell/ApplicationTitle.h"

#include <windows.h>

#include "common/ApplicationTitle.h"
#include "common/Utf.h"

namespace noruka::win32 {

namespace {

// One character through CharLowerBuffW, as UTF-16: a character whose lower
// case would not be one character again is kept as it is.
char32_t LowerCase(char32_t character) {
  std::wstring units;
  AppendUtf16(units, character);
  const auto count = static_cast<DWORD>(units.size());
  if (CharLowerBuffW(units.data(), count) != count) return character;
  if (count == 1) return static_cast<char16_t>(units[0]);
  const auto high = static_cast<char16_t>(units[0]);
  const auto low = static_cast<char16_t>(units[1]);
  if (!IsHighSurrogate(high) || !IsLowSurrogate(low)) return character;
  return CombineSurrogates(high, low);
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
