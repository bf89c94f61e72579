#pragma once

#include <windows.h>

namespace noruka::win32 {

// The program from start to end: the library search narrowed to the system
// folder, the floating-point set-up, the show request and the decimal mark
// first, then the application object, the main window and the message loop.
// Every way out returns 0; an error during the main window's construction or
// escaping the loop is shown in the error box first.
int RunProgram(HINSTANCE instance) noexcept;

}  // namespace noruka::win32
