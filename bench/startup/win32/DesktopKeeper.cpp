// Holds the Wine prefix's desktop open while the start-up benchmark runs.
// Wine's desktop process (explorer.exe) ends soon after the last program on
// its desktop has ended, and the next program to start would start it again,
// about 100 ms that a desktop which has long been up never spends. This
// program is on the desktop, shows nothing and waits until it is ended.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"DesktopKeeper";
  RegisterClassExW(&windowClass);
  // A top-level window that is never shown: it makes the process one of the
  // desktop's users, as a program with a window of its own is.
  CreateWindowExW(0, L"DesktopKeeper", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0)
    DispatchMessageW(&message);
  return 0;
}
