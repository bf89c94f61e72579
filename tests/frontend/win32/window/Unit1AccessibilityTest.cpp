// What the main window tells a screen reader after each key and menu command:
// EVENT_OBJECT_LIVEREGIONCHANGED for each display the command changed, once,
// seen by a WinEvent hook of this process as a screen reader would see it
// from its own; and the annotation that makes the displays polite live
// regions, where Wine has it.

#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/win32/FormFixture.h"

namespace {

constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

struct SeenEvent {
  HWND window;
  LONG object;
  LONG child;
};

// Filled by the hook while a test runs; the hook is called on this thread
// (out of context: from the message loop that the fixture pumps).
std::vector<SeenEvent>& Seen() {
  static std::vector<SeenEvent> seen;
  return seen;
}

void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (event == kLiveRegionChanged) Seen().push_back({window, object, child});
}

class Unit1Accessibility : public noruka::test::Win32FormTest {
protected:
  void SetUp() override {
    Win32FormTest::SetUp();
    Seen().clear();
    // Every process, as a screen reader hooks it; out of context, so that
    // the events come through this thread's messages.
    hook_ =
        SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, Record, 0, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook_, nullptr);
  }
  void TearDown() override {
    if (hook_ != nullptr) UnhookWinEvent(hook_);
    Win32FormTest::TearDown();
  }

  // The displays the events since the last call were for, by name, in order;
  // "other" for any other window, and "(object, child)" where the event does
  // not name the display's client object.
  std::vector<std::string> Announced() {
    Pump();
    std::vector<std::string> names;
    for (const SeenEvent& event : Seen()) {
      std::string name = event.window == Control("Edit1")   ? "Edit1"
                         : event.window == Control("Edit2") ? "Edit2"
                                                            : "other";
      if (event.object != OBJID_CLIENT || event.child != CHILDID_SELF) {
        name += " (" + std::to_string(event.object) + ", " + std::to_string(event.child) + ")";
      }
      names.push_back(name);
    }
    Seen().clear();
    return names;
  }

  void Command(std::string_view name) {
    SendMessageW(Form().Handle(), WM_COMMAND, MAKEWPARAM(TForm1::MenuCommandId(name), 0), 0);
    Pump();
  }

  HWINEVENTHOOK hook_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(Unit1Accessibility, EachCommandAnnouncesTheDisplaysItChangedOnce) {
  struct Step {
    const char* what;
    const char* typed;    // typed into the entry display first; nullptr: nothing
    const char* control;  // a key, or a menu command's name
    bool menu;
    const char* entry;
    const char* memory;
    Names announced;
  };
  const Step steps[] = {
      {"12 掛: the display keeps 12", "12", "Button3", false, "12", "0", {}},
      {"3 答", "3", "Button5", false, "36", "0", {"Edit1"}},
      {"足: the multiplication still pending", nullptr, "Button1", false, "432", "0", {"Edit1"}},
      {"記: the memory display alone", nullptr, "Button8", false, "432", "432", {"Edit2"}},
      {"出 over a typed 5", "5", "Button9", false, "432", "432", {"Edit1"}},
      {"出 again: nothing changed", nullptr, "Button9", false, "432", "432", {}},
      {"忘", nullptr, "Button10", false, "432", "0", {"Edit2"}},
      {"消", nullptr, "Button7", false, "0", "0", {"Edit1"}},
      {"消 on the cleared display", nullptr, "Button7", false, "0", "0", {}},
      {"消 on an emptied display", "", "Button7", false, "0", "0", {"Edit1"}},
      {"型式情報: a box, no display changed", nullptr, "About1", true, "0", "0", {}},
      {"a text that is no number: the error box", "abc", "Button1", false, "abc", "0", {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.typed != nullptr) Type("Edit1", step.typed);
    // What typing itself raises is the edit control's; only the command's count.
    Announced();
    if (step.menu) {
      Command(step.control);
    } else {
      Click(step.control);
    }
    EXPECT_EQ(Text("Edit1"), step.entry);
    EXPECT_EQ(Text("Edit2"), step.memory);
    EXPECT_EQ(Announced(), step.announced);
    (void)boxes_.Take();
  }
}

// The displays are polite live regions where the system has the annotation;
// the events are raised whatever it answered. Said on the output which half
// was checked: Wine 8 creates the annotation service but answers E_NOTIMPL
// to SetHwndProp.
TEST_F(Unit1Accessibility, TheDisplaysArePoliteLiveRegionsWhereTheSystemHasIt) {
  for (const char* display : {"Edit1", "Edit2"}) {
    SCOPED_TRACE(display);
    ASSERT_NE(Form().LiveRegion(display), nullptr);
    EXPECT_EQ(Form().LiveRegion(display)->Annotation(), S_FALSE) << "nothing is annotated before a change";
  }
  Type("Edit1", "7");
  Click("Button8");  // 記: the memory display's first change
  Type("Edit1", "8");
  Click("Button9");  // 出: the entry display's
  EXPECT_EQ(Announced(), (Names{"Edit2", "Edit1"}));
  for (const char* display : {"Edit1", "Edit2"}) {
    SCOPED_TRACE(display);
    const HRESULT annotation = Form().LiveRegion(display)->Annotation();
    if (annotation == E_NOTIMPL) {
      std::cout << "[   NOTE   ] " << display
                << ": this Wine's IAccPropServices::SetHwndProp answers E_NOTIMPL; the live setting is not "
                   "checked here, the live-region events are\n";
      RecordProperty(std::string(display) + "LiveSetting", "E_NOTIMPL: events checked, annotation not");
    } else {
      EXPECT_EQ(annotation, S_OK) << std::hex << static_cast<unsigned long>(annotation);
      std::cout << "[   NOTE   ] " << display << ": the live setting Polite was annotated (S_OK)\n";
      RecordProperty(std::string(display) + "LiveSetting", "S_OK: annotated, events checked");
    }
  }
}

}  // namespace
