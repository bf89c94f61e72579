#pragma once

#include <windows.h>

namespace noruka::win32 {

// Makes a push button one of the form's keys. Besides the mouse and Space,
// Enter clicks the key that has the focus; the dialog manager would pass
// Enter to the default button instead, and the form has none, so Enter typed
// in a display clicks nothing. Shift, Ctrl or Alt make it something else.
void MakeKey(HWND button);

}  // namespace noruka::win32
