#pragma once

#include <functional>

class QWidget;

namespace noruka::qt {

// The program from start to end: the floating-point set-up, the session-end
// signals, the show request and the decimal mark first, then the start-up's
// decisions handed to Qt, the application object, and the main window run by
// RunMainWindow. Every way out returns 0. The command line is ignored.
int RunProgram(int argc, char* argv[]);

// The part of the program once the application object exists: creates the
// main window, shows it as the show request asks, and runs the event loop
// until the main window is closed. An Exception, or another std::exception,
// from creating the window is reported in the error box and the loop never
// runs; one that escapes the loop is reported and ends it. Returns the exit
// code, 0 on every way out. The main window is destroyed before it returns.
int RunMainWindow(int showRequest, const std::function<QWidget*()>& createMainWindow);

}  // namespace noruka::qt
