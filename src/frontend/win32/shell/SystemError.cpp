#include "shell/SystemError.h"

#include <string>

#include "common/Utf.h"
#include "numbertext/Exceptions.h"

namespace noruka::win32 {

void ThrowSystemError(std::string_view what, DWORD code) {
  std::string message(what);
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason(text != nullptr ? std::wstring_view(text, length) : std::wstring_view());
  LocalFree(text);
  // The system's texts end with a full stop and a line break; the error box
  // adds its own full stop.
  while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ' ||
                             reason.back() == L'.' || reason.back() == L'。')) {
    reason.pop_back();
  }
  message += reason.empty() ? " (" + std::to_string(code) + ")" : ": " + ToUtf8(reason);
  throw Exception(std::move(message));
}

}  // namespace noruka::win32
