#pragma once

#include <windows.h>

namespace noruka::win32 {

// What a key or display sends the form's window when it has taken the focus
// other than by a click of the mouse (Tab, Shift+Tab, the arrow keys, the
// program's own moves), with the control in wParam: the form scrolls it into
// view. A click goes to a control in view already, and leaves it where it is.
inline constexpr UINT kFocusTakenMessage = WM_APP + 1;

// Called by the control's procedure on WM_SETFOCUS.
inline void TellFocusTaken(HWND control) noexcept {
  if (GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0) return;
  SendMessageW(GetAncestor(control, GA_ROOT), kFocusTakenMessage, reinterpret_cast<WPARAM>(control), 0);
}

}  // namespace noruka::win32
