#pragma once

#include <windows.h>

#include "common/FormLayout.h"

namespace noruka::win32 {

// Gives a key or a display the name and description a screen reader says for
// it (the form table's), and the role of a push button or an editable text.
// Active Accessibility and UI Automation would otherwise take a key's caption
// (足) as its name, not what it does (足し算). Controls without a name in the
// table are left as they are. Call once, right after the control is created;
// nothing is loaded until a screen reader asks.
void GiveAccessibleName(HWND control, const noruka::form::Control& entry);

}  // namespace noruka::win32
