#pragma once

#include <functional>

class QWidget;

namespace noruka::qt {

// The program's entry routine, once the application object exists: creates
// the main window, shows it as the show request asks, and runs the event loop
// until the main window is closed. An Exception, or another std::exception,
// from creating the window is reported in the error box and the loop never
// runs; one that escapes the loop is reported and ends it. Returns the exit
// code, 0 on every way out. The main window is destroyed before it returns.
int RunEntryRoutine(int showRequest, const std::function<QWidget*()>& createMainWindow);

}  // namespace noruka::qt
