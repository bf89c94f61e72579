#include <gtest/gtest.h>

#include <cstdio>

#include "support/win32/NorukaDriver.h"

namespace noruka::test::win32 {
namespace {

std::wstring NorukaPath() {
  std::wstring path = Wide(NORUKA_EXE);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return L"Z:" + path;
}

TEST(EndToEndTest, Probe) {
  Noruka noruka(NorukaPath());
  ASSERT_TRUE(noruka.Started());
  for (HWND w : noruka.TopLevelWindows()) {
    RECT r = RectOf(w);
    std::printf("top %p class %s text '%s' visible %d rect %ld %ld %ld %ld owner %p\n", static_cast<void*>(w),
                Utf8(ClassOf(w)).c_str(), Utf8(TextOf(w)).c_str(), IsWindowVisible(w), r.left, r.top,
                r.right - r.left, r.bottom - r.top, static_cast<void*>(GetWindow(w, GW_OWNER)));
  }
  std::printf("foreground %p\n", static_cast<void*>(GetForegroundWindow()));
  noruka.Type("Edit1", "12");
  auto boxes = noruka.Click("掛");
  std::printf("after 掛: %s boxes %zu\n", noruka.DisplayText("Edit1").c_str(), boxes.size());
  noruka.Type("Edit1", "3");
  boxes = noruka.Click("答");
  std::printf("after 答: %s\n", noruka.DisplayText("Edit1").c_str());
  noruka.Type("Edit1", "5");
  noruka.Click("割");
  noruka.Type("Edit1", "0");
  boxes = noruka.Click("答");
  for (auto& b : boxes)
    std::printf("box '%s' '%s' stop %d\n", Utf8(b.Caption).c_str(), Utf8(b.Text).c_str(), b.StopIcon);
  noruka.Type("Edit1", "abc");
  boxes = noruka.Click("足");
  for (auto& b : boxes)
    std::printf("box '%s' '%s' stop %d\n", Utf8(b.Caption).c_str(), Utf8(b.Text).c_str(), b.StopIcon);
  PostMessageW(noruka.Form(), WM_CLOSE, 0, 0);
  auto code = noruka.WaitForExit(std::chrono::milliseconds(10000));
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0u);
}

}  // namespace
}  // namespace noruka::test::win32
