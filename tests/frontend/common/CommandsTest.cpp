// The one command table: every key and menu command of the form has exactly
// its action, and running it does what the key or command does.

#include "common/Commands.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "calculator/Calculator.h"
#include "calculator/OperationCode.h"
#include "common/FormLayout.h"
#include "common/Texts.h"
#include "support/RecordingDisplays.h"

namespace noruka::commands {
namespace {

using test::RecordingDisplays;

TEST(Commands, EveryKeyAndMenuCommandOfTheFormHasOneAndNothingElseHasAny) {
  std::vector<std::string_view> named;
  for (const form::Control& control : form::kControls) {
    if (control.kind == form::Kind::Button) {
      EXPECT_NE(FindCommand(control.name), nullptr) << control.name;
      named.push_back(control.name);
    } else {
      EXPECT_EQ(FindCommand(control.name), nullptr) << control.name;
    }
  }
  for (const form::MenuItem& item : form::kMenuItems) {
    if (item.parent.empty()) {
      EXPECT_EQ(FindCommand(item.name), nullptr) << item.name << " is a menu, not a command";
    } else {
      EXPECT_NE(FindCommand(item.name), nullptr) << item.name;
      named.push_back(item.name);
    }
  }
  EXPECT_EQ(named.size(), kCommands.size()) << "a command for a name that the form does not have";
  EXPECT_EQ(FindCommand("Button6"), nullptr);
  EXPECT_EQ(FindCommand(""), nullptr);
}

// Each key, run through the table and pressed on the calculator directly from
// the same state, leaves the same state and the same displays.
struct KeyCase {
  std::string_view name;
  void (*press)(Calculator&, RecordingDisplays&);
};

// Test names carry the key's name, not the case's bytes (a function's address).
void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

const KeyCase kKeyCases[] = {
    {"Button1", [](Calculator& c, RecordingDisplays& d) { c.PressOperator(OperationCode::Add, d); }},
    {"Button2", [](Calculator& c, RecordingDisplays& d) { c.PressOperator(OperationCode::Subtract, d); }},
    {"Button3", [](Calculator& c, RecordingDisplays& d) { c.PressOperator(OperationCode::Multiply, d); }},
    {"Button4", [](Calculator& c, RecordingDisplays& d) { c.PressOperator(OperationCode::Divide, d); }},
    {"Button5", [](Calculator& c, RecordingDisplays& d) { c.PressAnswer(d); }},
    {"Button7", [](Calculator& c, RecordingDisplays& d) { c.PressClear(d); }},
    {"Button8", [](Calculator& c, RecordingDisplays& d) { c.MemoryStore(d); }},
    {"Button9", [](Calculator& c, RecordingDisplays& d) { c.MemoryRecall(d); }},
    {"Button10", [](Calculator& c, RecordingDisplays& d) { c.MemoryForget(d); }},
};

// A state where every key changes something that the others would not:
// a pending subtraction of 7 with 2.5 stored, and 3 typed.
void PrepareAStateEveryKeyChanges(Calculator& calculator, RecordingDisplays& displays) {
  displays.Entry = "2.5";
  calculator.MemoryStore(displays);
  displays.Entry = "10";
  calculator.PressOperator(OperationCode::Subtract, displays);
  displays.Entry = "3";
}

class KeyCommand : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCommand, DoesWhatItsKeyDoes) {
  const KeyCase& key = GetParam();
  const Command* command = FindCommand(key.name);
  ASSERT_NE(command, nullptr);
  Calculator viaTable;
  RecordingDisplays tableDisplays;
  PrepareAStateEveryKeyChanges(viaTable, tableDisplays);
  Calculator direct;
  RecordingDisplays directDisplays;
  PrepareAStateEveryKeyChanges(direct, directDisplays);

  bool closed = false;
  commands::Run(command->action, viaTable, tableDisplays, [&] { closed = true; });
  key.press(direct, directDisplays);

  EXPECT_FALSE(closed);
  EXPECT_EQ(tableDisplays.Entry, directDisplays.Entry);
  EXPECT_EQ(tableDisplays.Memory, directDisplays.Memory);
  EXPECT_EQ(tableDisplays.Notices, directDisplays.Notices);
  EXPECT_EQ(tableDisplays.FocusCalls, directDisplays.FocusCalls);
  EXPECT_EQ(viaTable.State().PendingOperation, direct.State().PendingOperation);
  EXPECT_EQ(viaTable.State().Accumulator, direct.State().Accumulator);
  EXPECT_EQ(viaTable.State().MemoryValue, direct.State().MemoryValue);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCommand, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& key) {
                           return std::string(key.param.name);
                         });

// Two keys whose actions were swapped would pass the comparison above only if
// they did the same thing; this pins the operator keys to their operations.
TEST(Commands, TheOperatorKeysLeaveTheirOwnOperationPending) {
  const std::pair<std::string_view, OperationCode> operators[] = {
      {"Button1", OperationCode::Add},
      {"Button2", OperationCode::Subtract},
      {"Button3", OperationCode::Multiply},
      {"Button4", OperationCode::Divide},
  };
  for (const auto& [name, operation] : operators) {
    Calculator calculator;
    RecordingDisplays displays;
    displays.Entry = "6";
    Dispatch(name, calculator, displays, [] {});
    EXPECT_EQ(calculator.State().PendingOperation, static_cast<double>(operation)) << name;
  }
}

TEST(Commands, TheMenuCommandsShowTheirNoticesInOrderOrClose) {
  Calculator calculator;
  RecordingDisplays displays;
  int closes = 0;
  const auto close = [&] { ++closes; };

  Dispatch("About1", calculator, displays, close);
  EXPECT_EQ(displays.Notices, std::vector<std::string>{std::string(texts::kAboutNotice)});

  displays.Notices.clear();
  Dispatch("C1", calculator, displays, close);
  EXPECT_EQ(displays.Notices, (std::vector<std::string>{std::string(texts::kUsageNotice),
                                                        std::string(texts::kClearFirstNotice)}));
  EXPECT_EQ(closes, 0);

  displays.Notices.clear();
  Dispatch("X1", calculator, displays, close);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(displays.Notices.empty());
  EXPECT_EQ(displays.Entry, "0") << "closing touches no display";
}

// The windows hand every click to Dispatch by name; the displays, the panel,
// the menus themselves and names the form does not have must leave the
// calculator, its displays and the window as they were.
TEST(Commands, DispatchOfANameWithoutACommandDoesNothing) {
  std::vector<std::string_view> names{"Button6", ""};
  for (const form::Control& control : form::kControls) {
    if (control.kind != form::Kind::Button) names.push_back(control.name);
  }
  for (const form::MenuItem& item : form::kMenuItems) {
    if (item.parent.empty()) names.push_back(item.name);
  }
  for (const std::string_view name : names) {
    Calculator calculator;
    RecordingDisplays displays;
    PrepareAStateEveryKeyChanges(calculator, displays);
    const std::string entry = displays.Entry;
    const std::string memory = displays.Memory;
    const int focusCalls = displays.FocusCalls;
    const CalculatorState state = calculator.State();
    bool closed = false;

    Dispatch(name, calculator, displays, [&] { closed = true; });

    EXPECT_FALSE(closed) << name;
    EXPECT_EQ(displays.Entry, entry) << name;
    EXPECT_EQ(displays.Memory, memory) << name;
    EXPECT_TRUE(displays.Notices.empty()) << name;
    EXPECT_EQ(displays.FocusCalls, focusCalls) << name;
    EXPECT_EQ(calculator.State().PendingOperation, state.PendingOperation) << name;
    EXPECT_EQ(calculator.State().Accumulator, state.Accumulator) << name;
    EXPECT_EQ(calculator.State().MemoryValue, state.MemoryValue) << name;
  }
}

// What a window tells a screen reader after each click: the displays whose
// text the command changed, once each, also when the command ends in an error.
struct TellingCase {
  const char* why;
  const char* entry;  // typed before the click
  std::string_view name;
  int entryTold;  // -1: not told at all
  bool memoryTold;
  bool throws;
};

void PrintTo(const TellingCase& c, std::ostream* out) { *out << c.why; }

class TellingChanges : public ::testing::TestWithParam<TellingCase> {};

TEST_P(TellingChanges, TellsTheDisplaysTheCommandChangedOnce) {
  const TellingCase& c = GetParam();
  Calculator calculator;
  RecordingDisplays displays;
  displays.Entry = c.entry;
  int calls = 0;
  bool entryTold = false;
  bool memoryTold = false;
  const auto read = [&] { return DisplayTexts{displays.Entry, displays.Memory}; };
  const auto tell = [&](bool entry, bool memory) {
    ++calls;
    entryTold = entry;
    memoryTold = memory;
  };
  const auto close = [] {};
  const auto click = [&] { DispatchTellingChanges(c.name, calculator, displays, close, read, tell); };
  if (c.throws) {
    EXPECT_ANY_THROW(click());
  } else {
    click();
  }
  EXPECT_EQ(calls, c.entryTold < 0 ? 0 : 1);
  if (c.entryTold >= 0) {
    EXPECT_EQ(entryTold, c.entryTold == 1);
    EXPECT_EQ(memoryTold, c.memoryTold);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, TellingChanges,
    ::testing::Values(
        TellingCase{"an operator key shows the running value", "1.50", "Button1", 1, false, false},
        TellingCase{"the memory key changes the memory display alone", "12", "Button8", 0, true, false},
        TellingCase{"the clear key on a display that shows 0 changes nothing", "0", "Button7", -1, false,
                    false},
        TellingCase{"a text that is no number: nothing changed, the error goes on", "abc", "Button1", -1,
                    false, true},
        TellingCase{"a name without a command", "12", "Panel1", -1, false, false}));

TEST(TellingChanges, AFailureToReadOrTellLeavesTheCommandDone) {
  Calculator calculator;
  RecordingDisplays displays;
  displays.Entry = "12";
  const auto close = [] {};
  const auto failToRead = []() -> DisplayTexts { throw std::bad_alloc(); };
  const auto noTelling = [](bool, bool) { FAIL() << "nothing read, nothing to tell"; };
  DispatchTellingChanges("Button8", calculator, displays, close, failToRead, noTelling);
  EXPECT_EQ(displays.Memory, "12");

  displays.Entry = "7";
  const auto read = [&] { return DisplayTexts{displays.Entry, displays.Memory}; };
  const auto failToTell = [](bool, bool) { throw std::bad_alloc(); };
  EXPECT_NO_THROW(DispatchTellingChanges("Button8", calculator, displays, close, read, failToTell));
  EXPECT_EQ(displays.Memory, "7");
}

}  // namespace
}  // namespace noruka::commands
