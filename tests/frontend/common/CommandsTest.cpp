// The one command table: every key and menu command of the form has exactly
// its action, and running it does what the key or command does.

#include "common/Commands.h"

#include <gtest/gtest.h>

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

class KeyCommand : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCommand, DoesWhatItsKeyDoes) {
  const KeyCase& key = GetParam();
  const Command* command = FindCommand(key.name);
  ASSERT_NE(command, nullptr);
  // A state where every key changes something that the others would not:
  // a pending subtraction of 7 with 2.5 stored, and 3 typed.
  const auto prepare = [](Calculator& calculator, RecordingDisplays& displays) {
    displays.Entry = "2.5";
    calculator.MemoryStore(displays);
    displays.Entry = "10";
    calculator.PressOperator(OperationCode::Subtract, displays);
    displays.Entry = "3";
  };
  Calculator viaTable;
  RecordingDisplays tableDisplays;
  prepare(viaTable, tableDisplays);
  Calculator direct;
  RecordingDisplays directDisplays;
  prepare(direct, directDisplays);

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
    commands::Run(FindCommand(name)->action, calculator, displays, [] {});
    EXPECT_EQ(calculator.State().PendingOperation, static_cast<double>(operation)) << name;
  }
}

TEST(Commands, TheMenuCommandsShowTheirNoticesInOrderOrClose) {
  Calculator calculator;
  RecordingDisplays displays;
  int closes = 0;
  const auto close = [&] { ++closes; };

  commands::Run(FindCommand("About1")->action, calculator, displays, close);
  EXPECT_EQ(displays.Notices, std::vector<std::string>{std::string(texts::kAboutNotice)});

  displays.Notices.clear();
  commands::Run(FindCommand("C1")->action, calculator, displays, close);
  EXPECT_EQ(displays.Notices, (std::vector<std::string>{std::string(texts::kUsageNotice),
                                                        std::string(texts::kClearFirstNotice)}));
  EXPECT_EQ(closes, 0);

  displays.Notices.clear();
  commands::Run(FindCommand("X1")->action, calculator, displays, close);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(displays.Notices.empty());
  EXPECT_EQ(displays.Entry, "0") << "closing touches no display";
}

}  // namespace
}  // namespace noruka::commands
