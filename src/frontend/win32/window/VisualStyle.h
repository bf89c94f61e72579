#pragma once

#include <windows.h>

namespace noruka::win32 {

// Draws the push button `button` onto `dc` within `rect` (pressed or not) as
// the desktop's visual style draws one, with its parent's background behind
// it; false, having drawn nothing, where no visual style is active or the
// visual-style library (uxtheme, loaded from the system folder on first use)
// is not to be had, which is when the caller draws the classic frame.
bool DrawStyledPushButton(HWND button, HDC dc, const RECT& rect, bool pushed) noexcept;

}  // namespace noruka::win32
