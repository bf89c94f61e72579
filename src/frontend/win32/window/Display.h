#pragma once

#include <windows.h>

namespace noruka::win32 {

// Makes an edit control one of the form's displays. The text has no length
// limit. A single-line field: every text that arrives, pasted or set by the
// program, is kept up to its first line break by the rule every front-end
// shares (a lone "\r", a form feed, U+2028 and the like included), where the
// edit control itself would cut a paste only at its first "\n" and a text
// set from outside not at all.
void MakeDisplay(HWND edit);

}  // namespace noruka::win32
