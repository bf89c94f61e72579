#include "shell/ShowRequest.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace noruka::qt {

int PlatformShowRequest() noexcept {
#ifdef Q_OS_WIN
  STARTUPINFOW startupInfo{};
  startupInfo.cb = sizeof startupInfo;
  GetStartupInfoW(&startupInfo);
  return ShowRequestFrom((startupInfo.dwFlags & STARTF_USESHOWWINDOW) != 0, startupInfo.wShowWindow);
#else
  return kShowDefault;
#endif
}

void ApplyShowRequest(QWidget& window, int showRequest) {
  switch (ShowStateFor(showRequest)) {
    case ShowState::Maximized:
      window.showMaximized();
      break;
    case ShowState::MinimizedWithoutActivation:
      window.setAttribute(Qt::WA_ShowWithoutActivating);
      window.showMinimized();
      // Restoring it later activates it as usual.
      window.setAttribute(Qt::WA_ShowWithoutActivating, false);
      break;
    case ShowState::Normal:
      window.show();
      break;
  }
}

}  // namespace noruka::qt
