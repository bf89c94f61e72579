#include "shell/LocaleSettings.h"

#include <windows.h>

#include <string_view>

#include "common/DecimalMark.h"
#include "numbertext/NumberFormatSettings.h"

namespace noruka::win32 {

void ReadNumberFormatSettings() noexcept {
  // The user's default locale by name, whatever the thread's locale is: the
  // thread's own is never changed by this program.
  wchar_t separator[LOCALE_NAME_MAX_LENGTH] = {};
  const int length =
      GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, LOCALE_NAME_MAX_LENGTH);
  // The length counts the terminating null; 0 is a failure, read as ".".
  const std::wstring_view text(separator, length > 0 ? static_cast<std::size_t>(length - 1) : 0);
  CurrentNumberFormatSettings().DecimalMark = DecimalMarkFrom(text);
}

}  // namespace noruka::win32
