#pragma once

#include <windows.h>

#include <string_view>

namespace noruka::win32 {

// The two boxes of the program are system message boxes: the notice with one
// OK button and no picture, the error box with the stop icon (0x10).
inline constexpr UINT kNoticeBoxStyle = MB_OK;
inline constexpr UINT kErrorBoxStyle = MB_OK | MB_ICONSTOP;

// Shows a message box with the text, the application title as caption and
// the style, owned by the application's task-bar window and modal for the
// whole program: every visible, enabled top-level window of the thread is
// disabled while it is shown and enabled again afterwards, and the window
// that was active before is active again. Returns once it is dismissed; once
// the user's session is ending, no box opens and it returns at once. A text
// too long for the system's box to stay on its monitor's work area is shown
// in a box of the same caption, icon and OK button that holds it in a
// read-only view, wrapped and scrolling, within the work area.
void ShowProgramModalBox(std::wstring_view text, UINT style);

}  // namespace noruka::win32
