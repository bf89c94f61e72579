#pragma once

#include "common/ShowRequest.h"

class QWidget;

namespace noruka::qt {

// The show value of the process's start-up information where the platform has
// one (Windows); kShowDefault everywhere else.
int PlatformShowRequest() noexcept;

// Shows the main window as requested: kShowMaximized maximizes it,
// kShowMinimizedWithoutActivation starts it minimized without activating it,
// every other value shows it normally at the place it was designed for.
void ApplyShowRequest(QWidget& window, int showRequest);

}  // namespace noruka::qt
