#pragma once

#include <windows.h>

namespace noruka::win32 {

// The end of the user's session reaches the program as WM_QUERYENDSESSION and
// WM_ENDSESSION, sent to every top-level window; each of them passes its
// messages through HandleSessionEnd first.

// True from the moment the system asks whether the user's session may end
// until it says that it does not. No box opens meanwhile.
bool SessionEnding() noexcept;

// The session-end messages, for every top-level window of the program: the
// answer is always yes, and once the session does end the process ends at
// once with exit code 0, whatever box or menu is open. True when `message`
// was one of them, with the procedure's result in `result`.
bool HandleSessionEnd(UINT message, WPARAM wParam, LRESULT& result) noexcept;

}  // namespace noruka::win32
