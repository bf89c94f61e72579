#include "shell/TApplication.h"

#include <commctrl.h>

#include "shell/ApplicationTitle.h"
#include "shell/EventGuard.h"
#include "shell/LocaleSettings.h"
#include "shell/SessionEnd.h"
#include "shell/ShowRequest.h"
#include "shell/SystemError.h"

namespace noruka::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TApplication";

HWND taskBarWindow = nullptr;
HWND mainWindow = nullptr;

}  // namespace

TApplication::TApplication(HINSTANCE instance) : instance_(instance) {
  // The common controls of version 6 that the manifest asks for, loaded
  // before the first control is created: the keys and displays in the
  // desktop's visual style.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  icon_ = LoadIconW(instance, L"MAINICON");
  if (icon_ == nullptr) icon_ = LoadIconW(nullptr, IDI_APPLICATION);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon_;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);

  // A caption, a system menu and a minimize box, so that the task bar's entry
  // can be minimized and restored; no extent, so that nothing of it is seen.
  handle_ = CreateWindowExW(0, kClassName, ApplicationTitle().c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr, nullptr,
                            instance, nullptr);
  if (handle_ == nullptr) {
    // No entry in the task bar and no window would follow: the program ends
    // here, with the error box, rather than run on unseen.
    const DWORD error = GetLastError();
    UnregisterClassW(kClassName, instance_);
    ThrowSystemError("タスク バーのウィンドウを作成できません", error);
  }
  taskBarWindow = handle_;
}

TApplication::~TApplication() {
  taskBarWindow = nullptr;
  mainWindow = nullptr;
  if (handle_ != nullptr) DestroyWindow(handle_);
  UnregisterClassW(kClassName, instance_);
}

void TApplication::ShowMainWindow(HWND main, int showRequest) {
  mainWindow = main;
  RECT frame{};
  GetWindowRect(main, &frame);
  // At the main window's place, so that the boxes it owns open on the main
  // window's monitor.
  SetWindowPos(handle_, nullptr, frame.left, frame.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
  const ShowState state = ShowStateFor(showRequest);
  if (state == ShowState::MinimizedWithoutActivation) {
    ShowWindow(handle_, SW_SHOWMINNOACTIVE);
    return;
  }
  ShowWindow(handle_, SW_SHOWNOACTIVATE);
  ShowWindow(main, state == ShowState::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  SetForegroundWindow(main);
}

void TApplication::Run(HWND main) {
  mainWindow = main;
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    HandleMessage(main, message);
  }
}

void HandleMessage(HWND main, MSG& message) noexcept {
  RunGuarded([&] {
    if (IsWindow(main) && IsDialogMessageW(main, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  });
}

LRESULT CALLBACK TApplication::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  LRESULT sessionResult = 0;
  if (HandleSessionEnd(message, wParam, sessionResult)) return sessionResult;
  return GuardedResult(
      [&]() -> LRESULT {
        switch (message) {
          case WM_SETTINGCHANGE:  // the same value as WM_WININICHANGE
            ReadNumberFormatSettings();
            break;
          case WM_CLOSE:
            // The task bar's close command closes the main window.
            if (mainWindow != nullptr) PostMessageW(mainWindow, WM_CLOSE, 0, 0);
            return 0;
          case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_RESTORE && mainWindow != nullptr) {
              const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
              ShowWindow(mainWindow, IsZoomed(mainWindow) ? SW_SHOWMAXIMIZED : SW_SHOW);
              SetForegroundWindow(mainWindow);
              return result;
            }
            break;
          case WM_ACTIVATE:
            // The task-bar window is never the one to work in: its activation
            // goes on to the main window.
            if (LOWORD(wParam) != WA_INACTIVE && mainWindow != nullptr && IsWindowVisible(mainWindow) &&
                IsWindowEnabled(mainWindow)) {
              SetActiveWindow(mainWindow);
              return 0;
            }
            break;
          default:
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
      },
      0);
}

HWND TaskBarWindow() noexcept { return taskBarWindow; }

void Terminate() noexcept { PostQuitMessage(0); }

void MinimizeApplication() noexcept {
  if (taskBarWindow == nullptr || mainWindow == nullptr) return;
  ShowWindow(mainWindow, SW_HIDE);
  ShowWindow(taskBarWindow, SW_MINIMIZE);
}

}  // namespace noruka::win32
