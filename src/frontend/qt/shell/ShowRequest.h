#pragma once

#include "common/ShowRequest.h"

class QWidget;

namespace noruka::qt {

// The show value the program was started with: kShowDefault, as a Linux
// desktop gives none (the Windows program reads its start-up information).
int StartupShowRequest() noexcept;

// Shows the main window as requested: kShowMaximized maximizes it,
// kShowMinimizedWithoutActivation starts it minimized without activating it,
// every other value shows it normally at the place it was designed for.
void ApplyShowRequest(QWidget& window, int showRequest);

}  // namespace noruka::qt
