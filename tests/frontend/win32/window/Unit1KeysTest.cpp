// The Win32 main window at work: keys clicked and pressed as messages, the
// notice and error boxes seen and closed by the watcher, the menu's commands,
// the settings change, the session's end and the ways out.

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

#include "calculator/Calculator.h"
#include "common/ErrorText.h"
#include "common/Texts.h"
#include "common/Utf.h"
#include "numbertext/Exceptions.h"
#include "numbertext/NumberFormatSettings.h"
#include "shell/ApplicationTitle.h"
#include "support/win32/FormFixture.h"

namespace {

using noruka::ToUtf8;
using noruka::ToWide;

class Unit1Keys : public noruka::test::Win32FormTest {
protected:
  void Command(int id) {
    SendMessageW(Form().Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Pump();
  }

  // The box the watcher saw last, after checking that it was the only one.
  noruka::test::SeenBox OnlyBox() {
    auto seen = boxes_.Take();
    EXPECT_EQ(seen.size(), 1u);
    return seen.empty() ? noruka::test::SeenBox{} : seen.front();
  }

  // What every box of the program has in common: the title as caption, the
  // task-bar window as owner, every other window of the program disabled.
  void ExpectProgramModal(const noruka::test::SeenBox& box) {
    EXPECT_EQ(box.Caption, noruka::win32::ApplicationTitle());
    EXPECT_EQ(box.Owner, Application().Handle());
    EXPECT_TRUE(box.EnabledWindows.empty()) << box.EnabledWindows.size() << " windows stayed enabled";
    EXPECT_TRUE(IsWindowEnabled(Form().Handle())) << "enabled again afterwards";
    EXPECT_EQ(GetActiveWindow(), Form().Handle()) << "active again afterwards";
  }
};

TEST_F(Unit1Keys, AChainOfKeysComputes) {
  Type("Edit1", "12");
  Click("Button3");  // 掛
  EXPECT_EQ(Text("Edit1"), "12");
  // The focus is back in the entry display, the result selected.
  EXPECT_EQ(FocusName(), "Edit1");
  EXPECT_EQ(Selection("Edit1"), std::make_pair(0, 2));
  Type("Edit1", "3");
  Click("Button5");  // 答
  EXPECT_EQ(Text("Edit1"), "36");
  EXPECT_TRUE(boxes_.Seen().empty());
}

TEST_F(Unit1Keys, EnterAndSpaceClickTheFocusedKey) {
  Type("Edit1", "2");
  Click("Button3");  // 掛 with 2 pending as 0 + 2
  Type("Edit1", "3");
  SetFocus(Control("Button5"));
  Press(VK_RETURN);
  EXPECT_EQ(Text("Edit1"), "6");
  EXPECT_EQ(FocusName(), "Button5") << "答 keeps the focus";
  Press(VK_SPACE);
  EXPECT_EQ(Text("Edit1"), "12");
  // The clear key, which draws its own red caption, is a key like the others.
  SetFocus(Control("Button7"));
  Press(VK_SPACE);
  EXPECT_EQ(Text("Edit1"), "0");
  Type("Edit1", "4");
  Press(VK_RETURN);
  EXPECT_EQ(Text("Edit1"), "0");
  EXPECT_EQ(FocusName(), "Button7");
}

// Shift makes Enter something else: the focused key is not clicked, and it
// still takes a plain Enter afterwards.
TEST_F(Unit1Keys, ShiftEnterOnAKeyClicksNothing) {
  Type("Edit1", "2");
  Click("Button3");  // 掛 with 2 pending as 0 + 2
  Type("Edit1", "3");
  SetFocus(Control("Button5"));
  Press(VK_RETURN, true);
  EXPECT_EQ(Text("Edit1"), "3");
  EXPECT_EQ(FocusName(), "Button5");
  EXPECT_TRUE(boxes_.Seen().empty());
  Press(VK_RETURN);
  EXPECT_EQ(Text("Edit1"), "6");
}

TEST_F(Unit1Keys, EnterInADisplayClicksNothing) {
  Type("Edit1", "5");
  SetFocus(Control("Edit1"));
  Press(VK_RETURN);
  Press(VK_ESCAPE);
  EXPECT_EQ(Text("Edit1"), "5");
  EXPECT_EQ(Form().State().PendingOperation, 1);
  EXPECT_TRUE(boxes_.Seen().empty());
}

TEST_F(Unit1Keys, TheMemoryKeys) {
  Type("Edit1", "7");
  Click("Button8");  // 記
  EXPECT_EQ(Text("Edit2"), "7");
  Type("Edit1", "0");
  Click("Button9");  // 出
  EXPECT_EQ(Text("Edit1"), "7");
  Click("Button10");  // 忘
  EXPECT_EQ(Text("Edit2"), "0");
  EXPECT_EQ(FocusName(), "Button10");
}

TEST_F(Unit1Keys, DividingByTheTextZeroShowsTheNotice) {
  Type("Edit1", "5");
  Click("Button4");  // 割
  Type("Edit1", "0");
  Click("Button5");  // 答
  const auto box = OnlyBox();
  EXPECT_EQ(ToUtf8(box.Text), noruka::AnswerZeroDivisorNotice());
  EXPECT_FALSE(box.HasIcon) << "the notice box has no picture";
  ExpectProgramModal(box);
}

TEST_F(Unit1Keys, ATextThatIsNoNumberShowsTheErrorBoxAndTheProgramGoesOn) {
  Type("Edit1", "abc");
  Click("Button1");  // 足
  const auto box = OnlyBox();
  EXPECT_EQ(ToUtf8(box.Text), noruka::ErrorBoxText(noruka::EConvertError::NotANumber("abc")));
  EXPECT_EQ(ToUtf8(box.Text), "'abc' は浮動小数点数ではありません.");
  EXPECT_TRUE(box.HasIcon) << "the stop icon";
  ExpectProgramModal(box);
  // The failed key keeps the focus; the next one works.
  EXPECT_EQ(FocusName(), "Button1");
  Type("Edit1", "4");
  Click("Button1");
  EXPECT_EQ(Text("Edit1"), "4");
}

TEST_F(Unit1Keys, AnArithmeticFaultShowsItsMessage) {
  Type("Edit1", "1E300");
  Click("Button3");  // 掛
  Type("Edit1", "1E10");
  Click("Button5");  // 答
  EXPECT_EQ(ToUtf8(OnlyBox().Text), std::string(noruka::messages::kOverflow) + ".");
  EXPECT_EQ(Text("Edit1"), "1E10");
}

TEST_F(Unit1Keys, TheMenuShowsItsNotices) {
  Command(TForm1::MenuCommandId("About1"));
  EXPECT_EQ(ToUtf8(OnlyBox().Text), noruka::texts::kAboutNotice);
  Command(TForm1::MenuCommandId("C1"));
  const auto seen = boxes_.Take();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(ToUtf8(seen[0].Text), noruka::texts::kUsageNotice);
  EXPECT_EQ(ToUtf8(seen[1].Text), noruka::texts::kClearFirstNotice);
  for (const auto& box : seen) {
    EXPECT_FALSE(box.HasIcon);
    EXPECT_EQ(box.Caption, noruka::win32::ApplicationTitle());
  }
}

// Each way of closing ends the loop with the quit request's code 0.
class WaysOut : public Unit1Keys, public ::testing::WithParamInterface<int> {};

TEST_P(WaysOut, EndTheLoopWithCodeZero) {
  Type("Edit1", "5");
  Click("Button1");  // a calculation pending: nothing is asked
  switch (GetParam()) {
    case 0:
      PostMessageW(Form().Handle(), WM_COMMAND, MAKEWPARAM(TForm1::MenuCommandId("X1"), 0), 0);  // 終了
      break;
    case 1:
      PostMessageW(Form().Handle(), WM_CLOSE, 0, 0);  // the close box
      break;
    case 2:
      PostMessageW(Form().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);  // Alt+F4, the system menu
      break;
    default:
      PostMessageW(Application().Handle(), WM_CLOSE, 0, 0);  // the task bar's entry
      break;
  }
  Application().Run(Form().Handle());
  EXPECT_TRUE(IsWindow(Form().Handle())) << "the window goes with the application, after the loop";
  EXPECT_TRUE(boxes_.Seen().empty());
}

std::string WayName(const ::testing::TestParamInfo<int>& way) {
  static const char* const kNames[] = {"X1", "CloseBox", "SystemClose", "TaskBar"};
  return kNames[way.param];
}

INSTANTIATE_TEST_SUITE_P(Ways, WaysOut, ::testing::Values(0, 1, 2, 3), WayName);

TEST_F(Unit1Keys, NoBoxOpensOnceTheSessionIsEnding) {
  EXPECT_EQ(SendMessageW(Form().Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  Command(TForm1::MenuCommandId("About1"));
  EXPECT_TRUE(boxes_.Take().empty());
  // The session goes on after all: boxes open again.
  SendMessageW(Form().Handle(), WM_ENDSESSION, FALSE, 0);
  Command(TForm1::MenuCommandId("About1"));
  EXPECT_EQ(boxes_.Take().size(), 1u);
}

TEST_F(Unit1Keys, TheDecimalMarkFollowsASettingsChange) {
  // Wine keeps what a process has read unless the process changes it itself,
  // so the change is made here, as the control panel would make it.
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  SendMessageW(Application().Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(noruka::CurrentNumberFormatSettings().DecimalMark, ',');
  Type("Edit1", "1,5");
  Click("Button1");
  Type("Edit1", "1,25");
  Click("Button5");
  EXPECT_EQ(Text("Edit1"), "2,75");

  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
  SendMessageW(Application().Handle(), WM_WININICHANGE, 0, 0);
  EXPECT_EQ(noruka::CurrentNumberFormatSettings().DecimalMark, '.');
}

struct PasteCase {
  const char* display;
  const wchar_t* pasted;
  const char* shown;
  const char* why;
};

// The reason names the case in the test list.
void PrintTo(const PasteCase& row, std::ostream* os) { *os << row.why; }

class Unit1Paste : public noruka::test::Win32FormTest, public ::testing::WithParamInterface<PasteCase> {};

// Pasted after the "1" already there, the caret at its end.
TEST_P(Unit1Paste, KeepsThePastedTextUpToItsFirstLineBreak) {
  const PasteCase& row = GetParam();
  ASSERT_TRUE(OpenClipboard(Form().Handle()));
  EmptyClipboard();
  const std::wstring text = row.pasted;
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();

  Type(row.display, "1");
  SendMessageW(Control(row.display), EM_SETSEL, 1, 1);
  SendMessageW(Control(row.display), WM_PASTE, 0, 0);
  EXPECT_EQ(Text(row.display), row.shown) << row.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Unit1Paste,
    ::testing::Values(PasteCase{"Edit1", L"2\r\n34", "12", "a spreadsheet cell's CR LF"},
                      PasteCase{"Edit1", L"2\r34", "12", "a lone CR, which the edit control would keep"},
                      PasteCase{"Edit1", L"2\n34", "12", "a line feed"},
                      PasteCase{"Edit1",
                                L"2\x2028"
                                L"34",
                                "12", "the line separator U+2028"},
                      PasteCase{"Edit1", L"\r\n34", "1", "a break first: nothing arrives"},
                      PasteCase{"Edit1", L"23", "123", "no break: the whole text"},
                      PasteCase{"Edit2", L"2\f34", "12", "a form feed, in the memory display"}));

TEST_F(Unit1Keys, ATextSetWithALineBreakKeepsItsFirstLine) {
  Type("Edit1", "12\r34");
  EXPECT_EQ(Text("Edit1"), "12");
  Type("Edit2",
       "5\u0085"
       "6");
  EXPECT_EQ(Text("Edit2"), "5");
  Type("Edit1", "78");
  EXPECT_EQ(Text("Edit1"), "78");
}

}  // namespace
