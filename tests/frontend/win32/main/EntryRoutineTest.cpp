// The program when the system refuses it a window: whichever window cannot
// be made, the error box says so, nothing of the program is left behind and
// the entry routine returns 0. The refusal comes from a CBT hook, as a system
// out of window handles or desktop heap would refuse.

#include "main/EntryRoutine.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/Utf.h"
#include "shell/WideText.h"
#include "support/win32/MessageBoxWatcher.h"

namespace noruka::win32 {
namespace {

// While it lives, every window of one class that this thread creates is
// refused. It keeps what the refused creations asked for, and the windows of
// the program's two classes that were made, to look at afterwards.
class WindowsRefused {
public:
  explicit WindowsRefused(std::wstring className) : className_(std::move(className)) {
    active_ = this;
    hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~WindowsRefused() {
    UnhookWindowsHookEx(hook_);
    active_ = nullptr;
  }
  WindowsRefused(const WindowsRefused&) = delete;
  WindowsRefused& operator=(const WindowsRefused&) = delete;

  bool Installed() const { return hook_ != nullptr; }
  int Refusals() const { return refusals_; }
  // The main windows that still existed as a message box opened.
  int FormsLeftAtTheBox() const { return formsLeftAtTheBox_; }
  // The menus handed to refused windows.
  const std::vector<HMENU>& RefusedMenus() const { return refusedMenus_; }
  // The windows of the form's and the application's classes that were made.
  const std::vector<HWND>& ProgramWindows() const { return programWindows_; }

private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && active_ != nullptr) {
      const auto window = reinterpret_cast<HWND>(wParam);
      const std::wstring className = ClassOf(window);
      if (className == active_->className_) {
        ++active_->refusals_;
        const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if (create.hMenu != nullptr && (create.style & WS_CHILD) == 0)
          active_->refusedMenus_.push_back(create.hMenu);
        return 1;
      }
      if (className == L"#32770") {
        // The error box opens: by now the form that failed has gone, and
        // with it its window, which would otherwise be left to the box's
        // loop pointing at a freed object.
        for (const HWND made : active_->programWindows_) {
          if (ClassOf(made) == L"TForm1" && IsWindow(made)) ++active_->formsLeftAtTheBox_;
        }
      } else if (className == L"TForm1" || className == L"TApplication") {
        active_->programWindows_.push_back(window);
        // Waiting for whichever loop runs next: if the window outlived its
        // form, the error box's loop would hand this to a freed object.
        if (className == L"TForm1") PostMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 100));
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline WindowsRefused* active_ = nullptr;
  std::wstring className_;
  HHOOK hook_ = nullptr;
  int refusals_ = 0;
  int formsLeftAtTheBox_ = 0;
  std::vector<HMENU> refusedMenus_;
  std::vector<HWND> programWindows_;
};

struct RefusedCase {
  const wchar_t* className;
  // What the error box says, up to the system's reason.
  std::string message;
  const char* name;
};

class WindowRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(WindowRefused, ShowsTheErrorBoxLeavesNothingAndReturnsZero) {
  const RefusedCase& refused = GetParam();
  test::MessageBoxWatcher boxes;
  int result = -1;
  std::vector<HWND> made;
  std::vector<HMENU> menus;
  {
    WindowsRefused refusal(refused.className);
    ASSERT_TRUE(refusal.Installed());
    result = RunProgram(GetModuleHandleW(nullptr));
    EXPECT_GE(refusal.Refusals(), 1);
    EXPECT_EQ(refusal.FormsLeftAtTheBox(), 0) << "a main window outlived its form into the error box";
    made = refusal.ProgramWindows();
    menus = refusal.RefusedMenus();
  }
  EXPECT_EQ(result, 0);

  const std::vector<test::SeenBox> seen = boxes.Take();
  ASSERT_EQ(seen.size(), 1u) << "one error box, and no window to run a loop for";
  const std::string text = ToUtf8(seen[0].Text);
  EXPECT_EQ(text.rfind(refused.message, 0), 0u) << text;
  EXPECT_EQ(text.back(), '.') << "the error box's full stop: " << text;
  EXPECT_TRUE(seen[0].HasIcon) << "the stop icon";

  for (const HWND window : made) {
    EXPECT_FALSE(IsWindow(window)) << "a window of the program outlived it";
  }
  for (const HMENU menu : menus) {
    EXPECT_FALSE(IsMenu(menu)) << "the menu bar of a window that was never made";
  }
  EXPECT_EQ(FindWindowW(L"TForm1", nullptr), nullptr);
  EXPECT_EQ(FindWindowW(L"TApplication", nullptr), nullptr);
  // The messages still waiting reach no form that is gone.
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message != WM_QUIT) DispatchMessageW(&message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowRefused,
    ::testing::Values(
        // Before the main window: the task bar's entry.
        RefusedCase{L"TApplication", "タスク バーのウィンドウを作成できません", "TaskBarWindow"},
        // The main window itself, with its menu bar made for it.
        RefusedCase{L"TForm1", "ウィンドウ Form1 を作成できません", "MainWindow"},
        // A display, once the main window exists and knows its form: the
        // constructor fails half-way and must take the window with it.
        RefusedCase{L"Edit", "ウィンドウ Edit1 を作成できません", "Display"},
        RefusedCase{L"TPanel", "ウィンドウ Panel1 を作成できません", "Panel"}),
    [](const ::testing::TestParamInfo<RefusedCase>& refused) { return std::string(refused.param.name); });

}  // namespace
}  // namespace noruka::win32
