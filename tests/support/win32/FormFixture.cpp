/*
 * Builds a fresh application and form for each test and drives them on the test's own thread.
 * SetUp creates the application first because the form takes its handle and icon, and TearDown
 * destroys the two in the reverse order. Click and Press end in Pump, so the messages they cause
 * are handled before the test looks at the result.
 */
#include "support/win32/FormFixture.h"

#include <chrono>
#include <thread>

#include "common/FormLayout.h"
#include "common/ShowRequest.h"
#include "common/Utf.h"
#include "shell/WideText.h"

namespace noruka::test {

int Win32FormTest::ShowRequest() const { return kShowDefault; }

void Win32FormTest::SetUp() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  application_ = std::make_unique<win32::TApplication>(instance);
  form_ = std::make_unique<TForm1>(instance, application_->Handle(), application_->Icon());
  // Form1 only borrows the form that form_ owns; it is set before the window is shown, so code run
  // by showing it can already use it.
  Form1 = form_.get();
  application_->ShowMainWindow(form_->Handle(), ShowRequest());
  Pump();
}

void Win32FormTest::TearDown() {
  Form1 = nullptr;
  form_.reset();
  application_.reset();
  // Runs with form_ empty, so messages are handled with a null window. Pump posts a quit request
  // again, hence the separate removal below.
  Pump();
  // A quit request posted by a closing window must not end the next test's loop.
  MSG message{};
  while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

HWND Win32FormTest::Control(std::string_view name) const { return form_->Control(name); }

std::string Win32FormTest::FocusName() const {
  const HWND focus = GetFocus();
  for (const form::Control& control : form::kControls) {
    if (form_->Control(control.name) == focus) return std::string(control.name);
  }
  return "(none)";
}

void Win32FormTest::Pump() {
  using Clock = std::chrono::steady_clock;
  // Each handled message restarts the 50 ms: one arriving at 40 ms extends the wait to about 90
  // ms.
  auto quietSince = Clock::now();
  while (Clock::now() - quietSince < std::chrono::milliseconds(50)) {
    MSG message{};
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Put back for the test that waits for it.
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      win32::HandleMessage(form_ ? form_->Handle() : nullptr, message);
      quietSince = Clock::now();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
}

std::string Win32FormTest::Text(std::string_view name) const { return ToUtf8(WindowText(Control(name))); }

void Win32FormTest::Type(std::string_view name, std::string_view text) {
  SendMessageW(Control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

void Win32FormTest::Click(std::string_view name) {
  SendMessageW(Control(name), BM_CLICK, 0, 0);
  Pump();
}

void Win32FormTest::Press(WORD virtualKey, bool shift) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // Posted key messages leave the thread's key state alone, so Shift is set here, 0x80 meaning
  // down, and must stay set until Pump has handled them.
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_LSHIFT] = keys[VK_SHIFT];
  SetKeyboardState(keys);
  const HWND target = GetFocus() != nullptr ? GetFocus() : form_->Handle();
  const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  // Bit 0 is a repeat count of one and the scan code starts at bit 16; key-up adds bits 30 and 31.
  // Scan code 0x1C gives 0x001C0001, then 0xC01C0001.
  PostMessageW(target, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scan << 16)));
  PostMessageW(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
  Pump();
  keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
  SetKeyboardState(keys);
}

std::pair<int, int> Win32FormTest::Selection(std::string_view name) const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Control(name), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

}  // namespace noruka::test
