#include "shell/ApplicationTitle.h"

#include <windows.h>

namespace noruka::win32 {

namespace {
constexpr std::size_t kMaxTitleLength = 255;

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
}  // namespace

std::wstring DeriveApplicationTitle(std::wstring_view executablePath) {
  std::wstring_view name = executablePath.substr(executablePath.rfind(L'\\') + 1);
  name = name.substr(0, name.find(L'.'));
  std::wstring title(name.substr(0, kMaxTitleLength));
  if (title.size() == kMaxTitleLength && IsHighSurrogate(title.back())) {
    title.pop_back();
  }
  if (title.size() > 1) {
    // Windows' own case mapping, the one its file names follow; the first
    // character is kept even when it is one half of a surrogate pair.
    const std::size_t first = IsHighSurrogate(title.front()) ? 2 : 1;
    if (title.size() > first) {
      CharLowerBuffW(title.data() + first, static_cast<DWORD>(title.size() - first));
    }
  }
  return title;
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
