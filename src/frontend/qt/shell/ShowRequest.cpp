#include "shell/ShowRequest.h"

#include <QWidget>

namespace noruka::qt {

// An X or Wayland program gets no show request from whoever starts it.
int StartupShowRequest() noexcept { return kShowDefault; }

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
