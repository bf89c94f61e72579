#pragma once

#include <windows.h>

#include <commctrl.h>

namespace noruka::win32 {

// What a key or display sends the form's window when it has taken the focus
// other than by a click of the mouse (Tab, Shift+Tab, the arrow keys, the
// program's own moves), with the control in wParam: the form scrolls it into
// view. A click goes to a control in view already, and leaves it where it is.
inline constexpr UINT kFocusTakenMessage = WM_APP + 1;

// A key's or display's WM_SETFOCUS, in its subclass procedure: the control
// takes the focus as it would, then tells the form.
inline LRESULT TakeFocusAndTell(HWND control, WPARAM wParam, LPARAM lParam) noexcept {
  const LRESULT result = DefSubclassProc(control, WM_SETFOCUS, wParam, lParam);
  if (GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0) {
    SendMessageW(GetAncestor(control, GA_ROOT), kFocusTakenMessage, reinterpret_cast<WPARAM>(control), 0);
  }
  return result;
}

}  // namespace noruka::win32
