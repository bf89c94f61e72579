// A message box of the program as a test saw it before closing it: the
// record that the in-process box watcher and the out-of-process driver both
// return. Standard C++ and Win32 only, since the driver is built without the
// program's code.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace noruka::test {

struct SeenBox {
  std::wstring Caption;
  std::wstring Text;
  // A picture beside the text: the stop icon of the error box; a notice box
  // has none.
  bool HasIcon = false;
  // The window that owns the box.
  HWND Owner = nullptr;
  // The top-level windows of the program that were enabled while the box was
  // shown, the box itself apart: none when the box is modal for the program.
  // Only the watcher, inside the program's process, fills it in.
  std::vector<HWND> EnabledWindows;
};

}  // namespace noruka::test
