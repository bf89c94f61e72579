#pragma once

#include <windows.h>

namespace noruka::win32 {

// The application object: the program's title and icon, its invisible
// task-bar window and the one message loop.
//
// The task-bar window is a top-level popup with the application title as its
// text and no extent (0 × 0 at the main window's place): shown, so that the
// task bar gives the program one entry labelled with the title, and seen
// nowhere else. It owns the main window, which therefore has no entry of its
// own, and every message box. Minimizing the main window hides it and
// minimizes the task-bar window instead; restoring that entry shows the main
// window again.
class TApplication {
public:
  explicit TApplication(HINSTANCE instance);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  HWND Handle() const noexcept { return handle_; }
  // The icon resource MAINICON, or the system's application icon.
  HICON Icon() const noexcept { return icon_; }

  // Shows the main window as whoever started the program asked (ShowRequest.h):
  // maximized, minimized to the task bar without activation, or normally.
  void ShowMainWindow(HWND mainWindow, int showRequest);

  // Takes and dispatches messages until the quit request: keyboard navigation
  // of the main window first (Tab, Shift+Tab, Space on a key, the menu's
  // access keys, and what a control asks for itself, such as Enter on a key),
  // each message inside the event-dispatch guard.
  void Run(HWND mainWindow);

private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

  HINSTANCE instance_;
  HICON icon_ = nullptr;
  HWND handle_ = nullptr;
};

// One message as the loop handles it, inside the event-dispatch guard: the
// dialog manager takes the main window's keyboard navigation (Tab, Shift+Tab,
// Space on a key) and passes on what the focused control asks for (Enter on
// a key), and everything else is translated and dispatched.
void HandleMessage(HWND mainWindow, MSG& message) noexcept;

// The running application's task-bar window; nullptr while there is none.
HWND TaskBarWindow() noexcept;

// Ends the loop: posts the quit request with code 0.
void Terminate() noexcept;

// Minimizes the program to its task-bar entry (the main window's minimize box).
void MinimizeApplication() noexcept;

}  // namespace noruka::win32
