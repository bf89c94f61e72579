// The real noruka.exe under Wine, driven from this second Windows program in
// the same prefix and on the same display (an Xvfb with openbox, started by
// the emulator wrapper): typed keys, the memory keys, the notice and the error
// box with their exact texts, the window's rectangle, exit code 0 on every way
// out, a session's end from every box state, the locale's decimal mark, and
// one task-bar entry in every state on Wine's shell desktop.
// The expected texts come from the core, not from copies of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "calculator/Calculator.h"
#include "common/ErrorText.h"
#include "numbertext/Exceptions.h"
#include "numbertext/NumberFormatSettings.h"
#include "support/CalculatorKeys.h"
#include "support/ProgramStates.h"
#include "support/RecordingDisplays.h"
#include "support/win32/NorukaDriver.h"

namespace noruka::test::win32 {
namespace {

using namespace std::chrono_literals;

// Built into the same tree.
std::wstring NorukaPath() { return WindowsPath(NORUKA_EXECUTABLE); }

// The caption of every box: the executable's name without its extension,
// first character kept, the rest in lower case.
const std::wstring kTitle = L"noruka";

class EndToEndTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The test sees the screen in the pixels the program draws in: noruka is
    // aware of the resolution, and a test that is not would be shown a
    // 96-dpi screen and rectangles scaled to it (Windows, and Wine 10 on
    // Debian 13; Wine 8 scales nothing for a program that is not aware).
    SetProcessDPIAware();
    noruka_ = std::make_unique<Noruka>(NorukaPath());
    ASSERT_TRUE(noruka_->Started()) << "noruka.exe showed no window";
  }

  std::unique_ptr<Noruka> noruka_;
};

TEST_F(EndToEndTest, KeysTypedOnTheKeyboardMultiply) {
  // At the start the focus is on 足; four Tabs reach the entry display.
  ASSERT_TRUE(noruka_->Activate());
  PressKeys({VK_TAB, VK_TAB, VK_TAB, VK_TAB});
  TypeUnicode(L"12");
  // Back to 掛 (割, then 掛), Space clicks it and puts the focus into the
  // entry with the result selected; 3 replaces it; Tab reaches 答, Enter
  // clicks it.
  PressChord({VK_SHIFT}, VK_TAB);
  PressChord({VK_SHIFT}, VK_TAB);
  PressKeys({VK_SPACE});
  TypeUnicode(L"3");
  ASSERT_TRUE(WaitUntil([&] { return noruka_->DisplayText("Edit1") == "3"; }, 10s))
      << "the entry shows " << noruka_->DisplayText("Edit1");
  PressKeys({VK_TAB, VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return noruka_->DisplayText("Edit1") == "36"; }, 10s))
      << "the entry shows " << noruka_->DisplayText("Edit1");
  EXPECT_EQ(noruka_->OpenBox(), nullptr);
}

// Plays the steps (a key's caption, or else a text typed into the entry) on
// the program and on the core's own calculator; the displays agree after
// every step, and the program's notices are the core's.
void PlayAndCompare(const Noruka& noruka, const std::vector<std::string>& steps) {
  Calculator calculator;
  RecordingDisplays displays;
  for (const std::string& step : steps) {
    displays.Notices.clear();
    std::vector<SeenBox> boxes;
    if (IsKey(step)) {
      PressKey(calculator, displays, step);
      boxes = noruka.Click(step);
    } else {
      displays.Entry = step;
      noruka.Type("Edit1", step);
    }
    EXPECT_EQ(noruka.DisplayText("Edit1"), displays.Entry) << "after " << step;
    EXPECT_EQ(noruka.DisplayText("Edit2"), displays.Memory) << "after " << step;
    ASSERT_EQ(boxes.size(), displays.Notices.size()) << "after " << step;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(Utf8(boxes[i].Text), displays.Notices[i]) << "after " << step;
      EXPECT_EQ(boxes[i].Caption, kTitle);
      EXPECT_FALSE(boxes[i].HasIcon) << "a notice has no picture";
    }
  }
}

TEST_F(EndToEndTest, KeysClickedMultiplyAndMemory) {
  PlayAndCompare(*noruka_, {"12", kMultiply, "3", kAnswer});
  EXPECT_EQ(noruka_->DisplayText("Edit1"), "36");
  // 記 stores the entry, 出 recalls it over another text, 忘 resets the
  // memory display.
  PlayAndCompare(*noruka_, {"2.5", kStore, "7", kRecall, kForget, kRecall, "1", kStore, kRecall});
}

TEST_F(EndToEndTest, ZeroDivisorNotice) {
  // 5 割 0 答: the answer key's notice, then the operator key's own.
  PlayAndCompare(*noruka_, {"5", kDivide, "0", kAnswer});
  PlayAndCompare(*noruka_, {"5", kDivide, "0", kDivide, "4", kAnswer});
  // Both notices really were shown (and are not empty).
  Calculator calculator;
  RecordingDisplays displays;
  Play(calculator, displays, {"5", kDivide, "0", kAnswer, "5", kDivide, "0", kDivide});
  ASSERT_EQ(displays.Notices.size(), 2u);
  EXPECT_EQ(displays.Notices[0], AnswerZeroDivisorNotice());
  EXPECT_EQ(displays.Notices[1], ZeroDivisorNotice(OperationCode::Divide));
}

TEST_F(EndToEndTest, ErrorBoxForATextThatIsNoNumber) {
  const std::string text = "12abc";
  noruka_->Type("Edit1", text);
  const std::vector<SeenBox> boxes = noruka_->Click(kAdd);
  ASSERT_EQ(boxes.size(), 1u);
  // The message ends in a Japanese character, so the box adds a full stop.
  EXPECT_EQ(Utf8(boxes[0].Text), EConvertError::NotANumber(text).Message() + ".");
  EXPECT_EQ(boxes[0].Caption, kTitle);
  EXPECT_TRUE(boxes[0].HasIcon);
  // The program goes on, the state as the failed key left it.
  noruka_->Type("Edit1", "2");
  noruka_->Click(kAdd);
  EXPECT_EQ(noruka_->DisplayText("Edit1"), "2");
}

// An error box for an entry of any length, as a paste can make it: the box
// lies on its monitor's work area with its OK button, which a click of the
// mouse closes, and its text is the core's whole message.
struct LongEntry {
  const char* name;
  std::string entry;
  // The resolution of the prefix the case runs in (NORUKA_WINE_DPI).
  int dpi;
};

std::string Repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += part;
  return text;
}

const LongEntry kLongEntries[] = {
    {"ShortText", "12abc", 96},
    // One word far wider than the screen, longer than an edit control holds
    // by default.
    {"OneVeryWideWord", std::string(40000, '1'), 96},
    // Short words that wrap into far more lines than the screen holds.
    {"VeryTallText", Repeated("12 ", 3000), 96},
    {"OneVeryWideWordAt192dpi", std::string(40000, '1'), 192},
};

void PrintTo(const LongEntry& entry, std::ostream* out) { *out << entry.name; }

class ErrorBoxOnTheWorkAreaTest : public EndToEndTest, public ::testing::WithParamInterface<LongEntry> {};

// The left button pressed and released at a point of the screen, through the
// system's input queue as a mouse's are.
void ClickAt(POINT point) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[3]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(point.x, 65535, width - 1);
    input.mi.dy = MulDiv(point.y, 65535, height - 1);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &inputs[0], sizeof(INPUT));
  Sleep(100);
  SendInput(2, &inputs[1], sizeof(INPUT));
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Corners(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + " - " + std::to_string(rect.right) +
         "," + std::to_string(rect.bottom);
}

TEST_P(ErrorBoxOnTheWorkAreaTest, OkButtonReachableAndClickedTheTextWhole) {
  const LongEntry& entry = GetParam();
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(dpi, entry.dpi) << "the prefix's resolution";

  Calculator calculator;
  RecordingDisplays displays;
  displays.Entry = entry.entry;
  std::string expected;
  try {
    PressKey(calculator, displays, kAnswer);
  } catch (const std::exception& error) {
    expected = ErrorBoxText(error);
  }
  ASSERT_FALSE(expected.empty()) << "the entry makes no error";

  noruka_->Paste("Edit1", entry.entry);
  ASSERT_EQ(noruka_->DisplayText("Edit1"), entry.entry);
  noruka_->PostClick(kAnswer);
  const HWND box = noruka_->WaitForBox();
  ASSERT_NE(box, nullptr);
  Settle(box);
  const RECT frame = RectOf(box);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
  EXPECT_TRUE(Inside(frame, monitor.rcWork))
      << "box " << Corners(frame) << ", work area " << Corners(monitor.rcWork);
  const HWND ok = GetDlgItem(box, IDOK);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(IsWindowVisible(ok));
  const RECT button = RectOf(ok);
  EXPECT_TRUE(Inside(button, frame)) << "OK " << Corners(button) << ", box " << Corners(frame);

  const SeenBox seen = Noruka::Read(box);
  EXPECT_TRUE(Utf8(seen.Text) == expected)
      << "read back " << seen.Text.size() << " characters, " << Wide(expected).size() << " shown";
  EXPECT_EQ(seen.Caption, kTitle);
  EXPECT_TRUE(seen.HasIcon);
  EXPECT_EQ(seen.Owner, noruka_->TaskBarWindow());

  ClickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
  const bool closed = WaitUntil([&] { return !IsWindow(box); }, 20s);
  EXPECT_TRUE(closed) << "a click on OK left the box open";
  // Never leave the program in a box that the click missed.
  if (!closed) Noruka::Close(box, CloseBy::OkButton);
  EXPECT_EQ(noruka_->OpenBox(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Entries, ErrorBoxOnTheWorkAreaTest, ::testing::ValuesIn(kLongEntries),
                         [](const ::testing::TestParamInfo<LongEntry>& entry) { return entry.param.name; });

TEST_F(EndToEndTest, WindowRectangleAndTaskBarEntry) {
  const RECT frame = RectOf(noruka_->Form());
  EXPECT_EQ(frame.left, 203);
  EXPECT_EQ(frame.top, 115);
  EXPECT_EQ(frame.right - frame.left, 163);
  EXPECT_EQ(frame.bottom - frame.top, 272);
  EXPECT_EQ(TextOf(noruka_->Form()), L"Form1");
  // The owner that stands for the program in the task bar carries the title.
  ASSERT_NE(noruka_->TaskBarWindow(), nullptr);
  EXPECT_EQ(TextOf(noruka_->TaskBarWindow()), kTitle);
}

TEST_F(EndToEndTest, MenuAccessKeysOnTheKeyboard) {
  ASSERT_TRUE(noruka_->Activate());
  // Alt+Z, Y: the information notice.
  PressChord({VK_MENU}, 'Z');
  ASSERT_TRUE(WaitUntil([&] { return noruka_->OpenMenu() != nullptr; }, 10s));
  PressKeys({'Y'});
  const HWND about = noruka_->WaitForBox();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(Utf8(Noruka::Read(about).Text), "ノルカ [製作：ペルト]");
  ASSERT_TRUE(Noruka::Close(about, CloseBy::Enter));

  // Alt+Z, Z: the two usage notices, one after the other.
  ASSERT_TRUE(noruka_->Activate());
  PressChord({VK_MENU}, 'Z');
  ASSERT_TRUE(WaitUntil([&] { return noruka_->OpenMenu() != nullptr; }, 10s));
  PressKeys({'Z'});
  const HWND first = noruka_->WaitForBox();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Utf8(Noruka::Read(first).Text), "数値計算にのみ使用可能");
  ASSERT_TRUE(Noruka::Close(first, CloseBy::Escape));
  const HWND second = noruka_->WaitForBox(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Utf8(Noruka::Read(second).Text), "再度計算時は一度[消]ボタンを押してクリアが必要");
  ASSERT_TRUE(Noruka::Close(second, CloseBy::CloseBox));
  EXPECT_TRUE(Settle(noruka_->Form()));
}

// The user changes the locale's decimal separator to "," and the system
// announces it. A program started afterwards reads and writes ",". (Wine keeps
// the value a running process has read once, so a program already running
// is only checked to go on working; the live re-reading is tested inside the
// program's own process.)
TEST_F(EndToEndTest, DecimalMarkOfTheLocale) {
  ASSERT_NE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","), 0);
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                      SMTO_ABORTIFHUNG, 5000, &answer);
  EXPECT_TRUE(Settle(noruka_->Form()));
  noruka_->Type("Edit1", "1,5");
  const std::vector<SeenBox> boxes = noruka_->Click(kAdd);
  std::printf("the program that ran before the change, on 1,5 足: %s%s\n",
              noruka_->DisplayText("Edit1").c_str(),
              boxes.empty() ? "" : (", " + Utf8(boxes[0].Text)).c_str());
  // Whichever mark it took, it goes on: no box left open, and the next key
  // works.
  EXPECT_EQ(noruka_->OpenBox(), nullptr);
  noruka_->Click(kClear);
  EXPECT_EQ(noruka_->DisplayText("Edit1"), "0");

  const Noruka later(NorukaPath());
  ASSERT_TRUE(later.Started());
  NumberFormatSettings& settings = CurrentNumberFormatSettings();
  const char saved = settings.DecimalMark;
  settings.DecimalMark = ',';
  Calculator calculator;
  RecordingDisplays displays;
  Play(calculator, displays, {"1,5", kAdd, "1,25", kAnswer});
  EXPECT_EQ(displays.Entry, "2,75");
  PlayAndCompare(later, {"1,5", kAdd, "1,25", kAnswer, "0,5", kSubtract, "0,125", kAnswer});
  settings.DecimalMark = saved;
  EXPECT_EQ(later.DisplayText("Edit1"), "1,88");  // 1,5 + 0,5 - 0,125, two decimals
}

// Saved where NORUKA_SCREENSHOTS names a folder (a Windows path), for the
// pictures in docs/windows.
void SaveIfAsked(const Picture& picture, const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"NORUKA_SCREENSHOTS", folder, MAX_PATH) == 0) return;
  Save(picture, std::wstring(folder) + L"\\" + name);
}

// The distinct glyph shapes that the window draws in `area` (a line of text),
// taken again while the window is still drawing (a box that has just opened,
// or moved into place) until there are `wanted` of them or the time is up.
std::size_t DistinctGlyphs(HWND window, const RECT& area, std::size_t wanted) {
  std::size_t most = 0;
  WaitUntil(
      [&] {
        most = std::max(most, DistinctShapes(GlyphRuns(CaptureDrawn(window, area))));
        return most >= wanted;
      },
      5s);
  return most;
}

std::size_t DistinctGlyphsInBox(HWND box, std::size_t wanted) {
  const HWND text = GetDlgItem(box, 0xFFFF);
  return DistinctGlyphs(text, RectOf(text), wanted);
}

// Distinct characters draw distinct shapes, where a face without them would
// draw one empty box for each: in the keys, the menu bar and both boxes.
TEST_F(EndToEndTest, JapaneseGlyphsDrawn) {
  // The focus into the entry display, so that no key shows a focus frame.
  ASSERT_TRUE(noruka_->Activate());
  PressKeys({VK_TAB, VK_TAB, VK_TAB, VK_TAB});
  const HWND edit1 = noruka_->Display("Edit1");
  ASSERT_TRUE(WaitUntil(
      [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(edit1, nullptr), &info) != 0 &&
               info.hwndFocus == edit1;
      },
      10s));
  SaveIfAsked(CaptureWindow(noruka_->Form()), L"window.bmp");

  std::vector<Shape> keys;
  for (const std::string* caption :
       {&kAdd, &kSubtract, &kMultiply, &kDivide, &kAnswer, &kClear, &kStore, &kRecall, &kForget}) {
    const HWND key = noruka_->Key(*caption);
    ASSERT_NE(key, nullptr) << *caption;
    keys.push_back(AllInk(Inner(CaptureWindow(key), 4)));
    EXPECT_GT(keys.back().Ink.size(), 20u) << *caption << " shows no caption";
  }
  EXPECT_EQ(DistinctShapes(keys), keys.size()) << "two keys draw the same shape";
  EXPECT_NE(keys[0], keys[1]) << "足 and 引 look the same";

  // The menu bar, just above the client area: 目次(Y) 補助(Z). Without the
  // glyphs its shapes would be the empty box, "(", "Y", ")" and "Z".
  POINT client{0, 0};
  ClientToScreen(noruka_->Form(), &client);
  const RECT form = RectOf(noruka_->Form());
  const RECT menuBar{client.x, client.y - GetSystemMetrics(SM_CYMENU), form.right - 4, client.y};
  EXPECT_GE(DistinctGlyphs(noruka_->Form(), menuBar, 7), 7u) << "the menu bar";

  // The information notice: ノルカ [製作：ペルト], eight different Japanese
  // characters beside "[" and "]".
  noruka_->PostMenu('z', 'y');
  const HWND notice = noruka_->WaitForBox();
  ASSERT_NE(notice, nullptr);
  EXPECT_GE(DistinctGlyphsInBox(notice, 8), 8u) << "the notice";
  SaveIfAsked(CaptureWindow(notice), L"notice.bmp");
  ASSERT_TRUE(Noruka::Close(notice, CloseBy::OkButton));

  // The error box: '12abc' は浮動小数点数ではありません. — twelve different
  // Japanese characters beside seven ASCII ones.
  noruka_->Type("Edit1", "12abc");
  noruka_->PostClick(kAdd);
  const HWND error = noruka_->WaitForBox();
  ASSERT_NE(error, nullptr);
  EXPECT_GE(DistinctGlyphsInBox(error, 14), 14u) << "the error box";
  SaveIfAsked(CaptureWindow(error), L"error.bmp");
  ASSERT_TRUE(Noruka::Close(error, CloseBy::OkButton));
}

// Every way out ends the process with exit code 0, with a calculation pending.
enum class WayOut { MenuExit, CloseBox, CloseMessage, AltF4, TaskBarClose };

class WayOutTest : public EndToEndTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, ExitCodeZero) {
  noruka_->Type("Edit1", "7");
  noruka_->Click(kSubtract);
  switch (GetParam()) {
    case WayOut::MenuExit:
      // Alt+Y, Z: 目次, 終了.
      ASSERT_TRUE(noruka_->Activate());
      PressChord({VK_MENU}, 'Y');
      ASSERT_TRUE(WaitUntil([&] { return noruka_->OpenMenu() != nullptr; }, 10s));
      PressKeys({'Z'});
      break;
    case WayOut::CloseBox:
      // What the frame's close box sends.
      PostMessageW(noruka_->Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case WayOut::CloseMessage:
      PostMessageW(noruka_->Form(), WM_CLOSE, 0, 0);
      break;
    case WayOut::AltF4:
      ASSERT_TRUE(noruka_->Activate());
      PressChord({VK_MENU}, VK_F4);
      break;
    case WayOut::TaskBarClose:
      PostMessageW(noruka_->TaskBarWindow(), WM_CLOSE, 0, 0);
      break;
  }
  const std::optional<DWORD> code = noruka_->WaitForExit(10s);
  ASSERT_TRUE(code.has_value()) << "the program still runs";
  EXPECT_EQ(*code, 0u);
}

std::string WayOutName(const ::testing::TestParamInfo<WayOut>& way) {
  static const char* const names[] = {"MenuExit", "CloseBox", "CloseMessage", "AltF4", "TaskBarClose"};
  return names[static_cast<int>(way.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, WayOutTest,
                         ::testing::Values(WayOut::MenuExit, WayOut::CloseBox, WayOut::CloseMessage,
                                           WayOut::AltF4, WayOut::TaskBarClose),
                         WayOutName);

using test::ProgramState;

// Brings the program into the state; `box` is the box it then shows, nullptr
// for none.
void Enter(const Noruka& noruka, ProgramState state, HWND& box) {
  box = nullptr;
  switch (state) {
    case ProgramState::NoBox:
      break;
    case ProgramState::InformationNotice:
      noruka.PostMenu('z', 'y');
      box = noruka.WaitForBox();
      break;
    case ProgramState::FirstUsageNotice:
      noruka.PostMenu('z', 'z');
      box = noruka.WaitForBox();
      break;
    case ProgramState::SecondUsageNotice: {
      noruka.PostMenu('z', 'z');
      const HWND first = noruka.WaitForBox();
      ASSERT_NE(first, nullptr);
      ASSERT_TRUE(Noruka::Close(first, CloseBy::OkButton));
      box = noruka.WaitForBox(first);
      break;
    }
    case ProgramState::ZeroDivisorNotice:
      noruka.Type("Edit1", "0");
      noruka.Click(kDivide);
      noruka.Type("Edit1", "0");
      noruka.PostClick(kAnswer);
      box = noruka.WaitForBox();
      break;
    case ProgramState::ErrorBox:
      noruka.Type("Edit1", "x");
      noruka.PostClick(kAdd);
      box = noruka.WaitForBox();
      break;
    case ProgramState::OpenMenu:
      noruka.PostMenu('z', 0);
      ASSERT_TRUE(WaitUntil([&] { return noruka.OpenMenu() != nullptr; }, 10s)) << "no menu opened";
      break;
  }
  if (test::ShowsABox(state)) {
    ASSERT_NE(box, nullptr) << "no box opened";
  }
}

std::string StateName(const ::testing::TestParamInfo<ProgramState>& state) {
  return test::NameOf(state.param);
}

const auto kStates = ::testing::ValuesIn(test::kProgramStates);

// The user's session ends while the program is in each of its states: it
// ends with exit code 0, and no further box opens on the way.
class SessionEndTest : public EndToEndTest, public ::testing::WithParamInterface<ProgramState> {};

TEST_P(SessionEndTest, ExitCodeZeroAndNoFurtherBox) {
  HWND box = nullptr;
  Enter(*noruka_, GetParam(), box);
  if (HasFatalFailure()) return;

  noruka_->EndSession();
  std::set<HWND> others;
  const bool ended = WaitUntil(
      [&] {
        if (const HWND open = noruka_->OpenBox(); open != nullptr && open != box) others.insert(open);
        return noruka_->WaitForExit(0ms).has_value();
      },
      10s);
  ASSERT_TRUE(ended) << "the program still runs";
  EXPECT_EQ(*noruka_->WaitForExit(0ms), 0u);
  EXPECT_TRUE(others.empty()) << "a box opened after the session's end";
}

INSTANTIATE_TEST_SUITE_P(States, SessionEndTest, kStates, StateName);

// On a Windows shell: Wine's shell desktop, with a task bar that follows
// Windows' rules (one button for each visible top-level window that no other
// window owns), started by the wrapper (NORUKA_WINE_DESKTOP=shell). This
// thread moves onto it before it starts the program, which opens its windows
// there too.
class TaskBarTest : public EndToEndTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(WorkOnShellDesktop()) << "no shell desktop: NORUKA_WINE_DESKTOP=shell starts one";
    EndToEndTest::SetUp();
  }
};

std::string Labels(const std::vector<TaskBarEntry>& entries) {
  std::string labels;
  for (const TaskBarEntry& entry : entries)
    labels += (labels.empty() ? "\"" : ", \"") + Utf8(entry.Label) + "\"";
  return labels;
}

// The task bar once it has shown the same entries for a second: it follows
// the windows' changes a little later.
std::vector<TaskBarEntry> SettledTaskBar() {
  std::vector<TaskBarEntry> last = TaskBarEntries();
  auto since = Clock::now();
  WaitUntil(
      [&] {
        std::vector<TaskBarEntry> now = TaskBarEntries();
        const auto same = [](const TaskBarEntry& a, const TaskBarEntry& b) {
          return a.Button == b.Button && a.Window == b.Window && a.Label == b.Label;
        };
        if (!std::equal(now.begin(), now.end(), last.begin(), last.end(), same)) {
          last = std::move(now);
          since = Clock::now();
        }
        return Clock::now() - since >= 1s;
      },
      10s);
  return last;
}

// Exactly one entry, the program's, labelled with its title.
void ExpectOneEntryLabelledWithTheTitle(const Noruka& noruka, const std::string& when) {
  const std::vector<TaskBarEntry> entries = SettledTaskBar();
  std::printf("task bar, %s: %zu entries: %s\n", when.c_str(), entries.size(), Labels(entries).c_str());
  ASSERT_EQ(entries.size(), 1u) << when << ": " << Labels(entries);
  EXPECT_EQ(entries[0].Label, kTitle) << when;
  DWORD process = 0;
  GetWindowThreadProcessId(entries[0].Window, &process);
  EXPECT_EQ(process, noruka.ProcessId()) << when << ": the entry is another program's";
}

class TaskBarStateTest : public TaskBarTest, public ::testing::WithParamInterface<ProgramState> {};

TEST_P(TaskBarStateTest, OneEntryLabelledWithTheTitle) {
  HWND box = nullptr;
  Enter(*noruka_, GetParam(), box);
  if (HasFatalFailure()) return;
  ExpectOneEntryLabelledWithTheTitle(*noruka_, StateName({GetParam(), 0}));
  if (GetParam() == ProgramState::NoBox) SaveIfAsked(Capture(RectOf(GetDesktopWindow())), L"taskbar.bmp");
}

INSTANTIATE_TEST_SUITE_P(States, TaskBarStateTest, kStates, StateName);

TEST_F(TaskBarTest, OneEntryWhileMinimizedAndAfterARestoreFromIt) {
  // The minimize box.
  PostMessageW(noruka_->Form(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(noruka_->Form()); }, 10s)) << "the window stays";
  ExpectOneEntryLabelledWithTheTitle(*noruka_, "minimized");
  if (HasFatalFailure()) return;
  // A click on the entry restores the window.
  PostMessageW(SettledTaskBar().front().Button, BM_CLICK, 0, 0);
  ASSERT_TRUE(
      WaitUntil([&] { return IsWindowVisible(noruka_->Form()) && !IsIconic(noruka_->TaskBarWindow()); }, 10s))
      << "the window did not come back";
  ExpectOneEntryLabelledWithTheTitle(*noruka_, "restored from its entry");
  // And works as before.
  PlayAndCompare(*noruka_, {"2", kAdd, "3", kAnswer});
}

}  // namespace
}  // namespace noruka::test::win32
