#include "shell/EventGuard.h"

#include <QWidget>

#include <exception>

#include "shell/ErrorBox.h"

namespace noruka::qt {

void RunGuarded(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    // A widget that grabbed the mouse would otherwise keep its pressed or
    // dragging state behind the error box.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
      grabber->releaseMouse();
    }
    ReportError(error);
  }
}

}  // namespace noruka::qt
