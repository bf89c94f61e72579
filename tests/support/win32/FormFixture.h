// The Win32 main window as the window tests use it: the application object
// and the program's one TForm1 in Form1, shown as the program shows it, a
// message-box watcher, and keys and clicks sent as messages through the
// program's own message handling.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "shell/TApplication.h"
#include "support/win32/MessageBoxWatcher.h"
#include "window/Unit1.h"

namespace noruka::test {

class Win32FormTest : public ::testing::Test {
protected:
  // How the window is shown at the start, as the start-up information asks.
  virtual int ShowRequest() const;
  void SetUp() override;
  void TearDown() override;

  TForm1& Form() { return *form_; }
  win32::TApplication& Application() { return *application_; }
  HWND Control(std::string_view name) const;
  // The name in the layout table of the control with the focus; "(none)".
  std::string FocusName() const;

  // Handles every message waiting, as the loop would, until none has come
  // for a short while.
  void Pump();
  // The text of a display or a key, in UTF-8.
  std::string Text(std::string_view name) const;
  // Replaces a display's text, as typing it would (WM_SETTEXT).
  void Type(std::string_view name, std::string_view text);
  // A click on a key (BM_CLICK), then the messages it caused.
  void Click(std::string_view name);
  // A key pressed on the keyboard, to whatever has the focus, with Shift held
  // or not; the program's message handling sees it as it would a real one.
  void Press(WORD virtualKey, bool shift = false);
  // The selection of a display as (start, end).
  std::pair<int, int> Selection(std::string_view name) const;

  MessageBoxWatcher boxes_;

private:
  std::unique_ptr<win32::TApplication> application_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace noruka::test
