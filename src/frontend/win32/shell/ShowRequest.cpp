/*
 * Reads the start-up information and passes on its show value with whether the flag validates it.
 */
#include "shell/ShowRequest.h"

#include <windows.h>

namespace noruka::win32 {

int StartupShowRequest() noexcept {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  return ShowRequestFrom((startup.dwFlags & STARTF_USESHOWWINDOW) != 0, startup.wShowWindow);
}

}  // namespace noruka::win32
