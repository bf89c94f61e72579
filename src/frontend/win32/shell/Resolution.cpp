#include "shell/Resolution.h"

#include "shell/SystemLibrary.h"

namespace noruka::win32 {

namespace {

// The design resolution, for a screen that cannot be asked.
constexpr int kDefaultDpi = 96;

template <typename Function>
void Find(Function& function, HMODULE module, const char* name) noexcept {
  function = FunctionOf<Function>(module, name);
}

ResolutionFunctions LookUp() noexcept {
  ResolutionFunctions found;
  // user32 is loaded with the program; shcore is a system library like any
  // other (shell/SystemLibrary.h).
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  Find(found.getDpiForWindow, user32, "GetDpiForWindow");
  Find(found.enableNonClientDpiScaling, user32, "EnableNonClientDpiScaling");
  // The monitor's resolution is asked for only where the window's is not
  // known (Windows 8.1 and the first Windows 10 releases): no other system
  // loads shcore for it.
  if (found.getDpiForWindow == nullptr) {
    const HMODULE shcore = LoadSystemLibrary(L"shcore.dll");
    Find(found.getDpiForMonitor, shcore, "GetDpiForMonitor");
  }
  return found;
}

ResolutionFunctions& InUse() noexcept {
  static ResolutionFunctions functions = SystemResolutionFunctions();
  return functions;
}

}  // namespace

ResolutionFunctions SystemResolutionFunctions() noexcept {
  static const ResolutionFunctions system = LookUp();
  return system;
}

ResolutionFunctions UseResolutionFunctions(const ResolutionFunctions& functions) noexcept {
  const ResolutionFunctions previous = InUse();
  InUse() = functions;
  return previous;
}

int WindowDpi(HWND window) noexcept {
  const ResolutionFunctions& functions = InUse();
  if (functions.getDpiForWindow != nullptr) {
    if (const UINT dpi = functions.getDpiForWindow(window); dpi != 0) return static_cast<int>(dpi);
  }
  if (functions.getDpiForMonitor != nullptr) {
    UINT x = 0;
    UINT y = 0;
    const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    if (SUCCEEDED(functions.getDpiForMonitor(monitor, 0, &x, &y)) && y != 0) return static_cast<int>(y);
  }
  return SystemDpi();
}

int SystemDpi() noexcept {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return kDefaultDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDefaultDpi;
}

void ScaleNonClientArea(HWND window) noexcept {
  if (const auto scale = InUse().enableNonClientDpiScaling; scale != nullptr) scale(window);
}

}  // namespace noruka::win32
