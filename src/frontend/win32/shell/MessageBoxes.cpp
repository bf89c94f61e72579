/*
 * Shows a message box while a scoped object keeps the thread's windows disabled, then gives
 * activation back to the window that had it.
 */
#include "shell/MessageBoxes.h"

#include <string>
#include <vector>

#include "shell/ApplicationTitle.h"
#include "shell/SessionEnd.h"
#include "shell/TApplication.h"

namespace noruka::win32 {

namespace {

BOOL CALLBACK DisableOne(HWND window, LPARAM list) {
  // Only windows disabled here are listed, so one that was already disabled stays so afterwards.
  if (IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  }
  return TRUE;
}

// Disables the thread's windows for as long as it lives, even when the box
// fails to open.
class ProgramDisabled {
public:
  ProgramDisabled() {
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&windows_));
  }
  ~ProgramDisabled() {
    for (HWND window : windows_) {
      // A listed window may have been destroyed while the box was open.
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
  }
  ProgramDisabled(const ProgramDisabled&) = delete;
  ProgramDisabled& operator=(const ProgramDisabled&) = delete;

private:
  std::vector<HWND> windows_;
};

}  // namespace

void ShowProgramModalBox(std::wstring_view text, UINT style) {
  if (SessionEnding()) return;
  const std::wstring message(text);
  // Read first, since disabling the windows and opening the box change the active window.
  const HWND previouslyActive = GetActiveWindow();
  {
    // This scope ends before the activation below, so the window is enabled again by then.
    const ProgramDisabled disabled;
    MessageBoxW(TaskBarWindow(), message.c_str(), ApplicationTitle().c_str(), style);
  }
  if (previouslyActive != nullptr && IsWindow(previouslyActive) && IsWindowVisible(previouslyActive)) {
    SetActiveWindow(previouslyActive);
  }
}

}  // namespace noruka::win32
