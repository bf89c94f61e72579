#include "shell/ShowRequest.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace noruka {

int PlatformShowRequest() noexcept {
#ifdef Q_OS_WIN
  STARTUPINFOW startupInfo{};
  startupInfo.cb = sizeof startupInfo;
  GetStartupInfoW(&startupInfo);
  if ((startupInfo.dwFlags & STARTF_USESHOWWINDOW) != 0) {
    return startupInfo.wShowWindow;
  }
#endif
  return kShowDefault;
}

void ApplyShowRequest(QWidget& window, int showRequest) {
  switch (showRequest) {
    case kShowMaximized:
      window.showMaximized();
      break;
    case kShowMinimizedWithoutActivation:
      window.setAttribute(Qt::WA_ShowWithoutActivating);
      window.showMinimized();
      // Restoring it later activates it as usual.
      window.setAttribute(Qt::WA_ShowWithoutActivating, false);
      break;
    default:
      window.show();
      break;
  }
}

}  // namespace noruka
