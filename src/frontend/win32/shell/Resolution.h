#pragma once

#include <windows.h>

namespace noruka::win32 {

// The resolution functions that systems after Windows 7 add, looked up at run
// time: the program is built against Windows 7, so that its import table
// names nothing a Windows 7 lacks (its loader would refuse to start it), and
// it uses each newer function only where the system has it. A function the
// system lacks is null.
struct ResolutionFunctions {
  // Windows 10 version 1607 (user32): the resolution a window is drawn at.
  UINT(WINAPI* getDpiForWindow)(HWND window) = nullptr;
  // Windows 8.1 (shcore): a monitor's resolution; the type 0 is its
  // effective resolution, the one windows are scaled for. Looked up only
  // where the window's own is missing.
  HRESULT(WINAPI* getDpiForMonitor)(HMONITOR monitor, int type, UINT* x, UINT* y) = nullptr;
  // Windows 10 version 1607 (user32): a window's caption bar and menu bar
  // follow its monitor's resolution under the first per-monitor awareness,
  // which is what version 1607 takes from the manifest (later versions take
  // the second, which scales them by itself).
  BOOL(WINAPI* enableNonClientDpiScaling)(HWND window) = nullptr;
};

// What this system has; looked up once.
ResolutionFunctions SystemResolutionFunctions() noexcept;

// The functions used from now on in place of the system's: a test passes
// none to be a system that has none of them. Returns those used before.
ResolutionFunctions UseResolutionFunctions(const ResolutionFunctions& functions) noexcept;

// The resolution the window is drawn at: its own where the system tells it,
// else its monitor's (Windows 8.1), else the system's resolution, which is
// what a program aware of the system's resolution alone (Windows 7 and 8)
// is drawn at.
int WindowDpi(HWND window) noexcept;

// The system's resolution: the screen's pixels per logical inch.
int SystemDpi() noexcept;

// Called for a window while it is being created (WM_NCCREATE): its caption
// bar and menu bar scale with its monitor where the system can do that.
void ScaleNonClientArea(HWND window) noexcept;

}  // namespace noruka::win32
