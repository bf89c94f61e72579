// The keys of the chain calculator, driven as a user would: type into the
// entry display, press a key, look at the displays and the state.

#include "calculator/Calculator.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "numbertext/Exceptions.h"
#include "numbertext/NumberFormatSettings.h"
#include "support/CalculatorKeys.h"
#include "support/RecordingDisplays.h"

namespace noruka {
namespace {

using test::kAdd;
using test::kAnswer;
using test::kClear;
using test::kDivide;
using test::kForget;
using test::kMultiply;
using test::kRecall;
using test::kStore;
using test::kSubtract;
using test::Play;
using test::RecordingDisplays;

// The state keeps the pending operation as a double, so an enumerator has to be converted before
// the two can be compared.
double Code(OperationCode op) { return static_cast<double>(op); }

// Before any key the calculator already holds 0 with an add pending, so the first answer works out
// 0 + 0 from the entry's initial "0" and shows "0" again.
TEST(CalculatorStart, BothDisplaysZeroAddPendingAndAnswerChangesNothing) {
  Calculator calc;
  RecordingDisplays displays;
  EXPECT_EQ(calc.State().PendingOperation, Code(OperationCode::Add));
  EXPECT_EQ(calc.State().Accumulator, 0.0);
  EXPECT_EQ(calc.State().MemoryValue, 0.0);

  calc.PressAnswer(displays);
  EXPECT_EQ(displays.Entry, "0");
  EXPECT_EQ(calc.State().PendingOperation, Code(OperationCode::Add));
  EXPECT_EQ(calc.State().Accumulator, 0.0);
  // An answer leaves the focus alone even when it succeeds; operator keys are the ones that move
  // it.
  EXPECT_EQ(displays.FocusCalls, 0);
}

// ---------------------------------------------------------------------------
// Chains of keys: what the entry shows and what the calculator keeps.

struct Chain {
  // Printed as the row's description when a case fails, so it should state the behaviour the row
  // pins down.
  const char* why;
  // Played in order: a key constant presses that key, any other string replaces the entry text.
  std::vector<std::string> steps;
  // Compared as text, so digits, separator and minus sign all count: "0.00" and "0" are different
  // results.
  std::string entry;
  // Compared exactly, without a tolerance. This works because a completed operator key keeps the
  // value of the text it has shown, so 10 - 3.14159 is expected as 6.86 and not as 6.85841.
  double accumulator;
  OperationCode pending;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Chain;
// without it a failing row would be printed as raw bytes.
void PrintTo(const Chain& c, std::ostream* os) { *os << c.why; }

class Chains : public testing::TestWithParam<Chain> {};

// Each row gets a fresh calculator and fresh displays, so its first operator key always applies
// the initial add to 0: "12" and multiply leave 0 + 12 = 12 with a multiplication pending.
TEST_P(Chains, ShowAndKeep) {
  const Chain& c = GetParam();
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, c.steps);
  EXPECT_EQ(displays.Entry, c.entry);
  EXPECT_EQ(calc.State().Accumulator, c.accumulator);
  EXPECT_EQ(calc.State().PendingOperation, Code(c.pending));
  // A chain here must finish without a notice; rows that divide by the text "0" belong in the
  // DivideByTextZero table.
  EXPECT_TRUE(displays.Notices.empty());
}

// An answer computes running value, operation, entry, and replaces only the entry. So 12 × 3 goes
// 36, 432, 5184 with 12 still kept, and 10 - 3 alternates between 7 and 3. An operator key
// computes the same way, then keeps the shown value: 2 + 3 answers 5, and the add key after it
// gives 2 + 5 = 7. Rounding therefore carries over: 1 - 0.998 is 0.002, shown as "0.00" and kept
// as 0, and 0.333333333333333 × 3 gives 0.999999999999999.
INSTANTIATE_TEST_SUITE_P(
    Keys, Chains,
    testing::Values(
        Chain{"an operator applies the pending add to the start value",
              {"12", kMultiply},
              "12",
              12,
              OperationCode::Multiply},
        Chain{"the answer shows the result and keeps the running value",
              {"12", kMultiply, "3", kAnswer},
              "36",
              12,
              OperationCode::Multiply},
        Chain{"a repeated answer applies the operation to the shown value again",
              {"12", kMultiply, "3", kAnswer, kAnswer, kAnswer},
              "5184",
              12,
              OperationCode::Multiply},
        Chain{"repeated answer with add",
              {"10", kAdd, "5", kAnswer, kAnswer, kAnswer},
              "35",
              10,
              OperationCode::Add},
        Chain{"repeated answer with subtract alternates",
              {"10", kSubtract, "3", kAnswer, kAnswer, kAnswer, kAnswer},
              "3",
              10,
              OperationCode::Subtract},
        Chain{"repeated answer with divide alternates",
              {"100", kDivide, "5", kAnswer, kAnswer, kAnswer},
              "20",
              100,
              OperationCode::Divide},
        Chain{"an operator after the answer applies the operation once more",
              {"2", kAdd, "3", kAnswer, kAdd},
              "7",
              7,
              OperationCode::Add},
        Chain{"a zero quotient shows no minus sign",
              {"0", kDivide, "-5", kAnswer},
              "0",
              0,
              OperationCode::Divide},
        Chain{"a pending subtraction shows two decimals and keeps them",
              {"10", kSubtract, "3.14159", kAdd},
              "6.86",
              6.86,
              OperationCode::Add},
        Chain{"the kept two-decimal value is what the next key uses",
              {"10", kSubtract, "3.14159", kAdd, "1", kAnswer},
              "7.86",
              6.86,
              OperationCode::Add},
        Chain{"an integral difference shows no separator",
              {"10", kSubtract, "4", kAdd},
              "6",
              6,
              OperationCode::Add},
        Chain{"a tiny difference shows 0.00 and keeps 0",
              {"1", kSubtract, "0.998", kAdd},
              "0.00",
              0,
              OperationCode::Add},
        Chain{"a tiny negative difference shows 0.00 without a minus sign",
              {"0.998", kSubtract, "1", kAnswer},
              "0.00",
              0.998,
              OperationCode::Subtract},
        Chain{"the general format's 15 digits are what is kept",
              {"1", kDivide, "3", kMultiply},
              "0.333333333333333",
              0.333333333333333,
              OperationCode::Multiply},
        Chain{"so a third times three is not one",
              {"1", kDivide, "3", kMultiply, "3", kAnswer},
              "0.999999999999999",
              0.333333333333333,
              OperationCode::Multiply},
        Chain{"a sum that leaves the running value in the scientific form",
              {"1E20", kAdd, "1.5E20", kAdd},
              "2.5E20",
              2.5e20,
              OperationCode::Add},
        Chain{"blanks around a typed number are fine", {"  -3.5  ", kAdd}, "-3.5", -3.5, OperationCode::Add},
        Chain{"clear starts over", {"12", kMultiply, "3", kClear}, "0", 0, OperationCode::Add},
        Chain{"recall puts the memory into the entry and touches nothing else",
              {"1.50", kStore, "7", kMultiply, "2", kRecall},
              "1.5",
              7,
              OperationCode::Multiply}));

// ---------------------------------------------------------------------------
// Dividing by the text "0": a notice instead of a division.

struct ZeroDivisorCase {
  const char* why;
  std::string key;
  std::string notice;
  // The running value after the notice; the 8 set up before it must be gone.
  double accumulator;
  // The operation left pending: the operator key's own one, or add after an answer.
  OperationCode pending;
  // Counts only the moves made by the key under test, not the one from the set-up.
  int focusCalls;
};

void PrintTo(const ZeroDivisorCase& c, std::ostream* os) { *os << c.why; }

class DivideByTextZero : public testing::TestWithParam<ZeroDivisorCase> {};

// The set-up leaves 8 with a division pending, so typing exactly "0" makes the next key show its
// notice instead of computing. Other spellings of zero, such as "0.0", are divided and throw.
TEST_P(DivideByTextZero, ShowsTheKeysNoticeAndResets) {
  const ZeroDivisorCase& c = GetParam();
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"8", kDivide});
  // The divide key in the set-up has already moved the focus once, so the later check has to work
  // on the difference.
  const int focusBefore = displays.FocusCalls;

  Play(calc, displays, {"0", c.key});

  ASSERT_EQ(displays.Notices, std::vector<std::string>{c.notice});
  // The display double copies the entry at the moment a notice goes up, which checks the text
  // during the notice and not just after the key has finished.
  EXPECT_EQ(displays.EntryWhileNoticeShown, std::vector<std::string>{"0"})
      << "the entry reads 0 while the notice is up";
  EXPECT_EQ(displays.Entry, "0");
  EXPECT_EQ(calc.State().Accumulator, c.accumulator);
  // The comparison above takes -0.0 for 0.0, so the sign needs a check of its own.
  EXPECT_FALSE(std::signbit(calc.State().Accumulator));
  EXPECT_EQ(calc.State().PendingOperation, Code(c.pending));
  EXPECT_EQ(displays.FocusCalls - focusBefore, c.focusCalls);
}

// Each key has its own notice text. The four operator keys stay pending themselves and move the
// focus once; the answer goes back to add and does not move it.
INSTANTIATE_TEST_SUITE_P(
    Keys, DivideByTextZero,
    testing::Values(ZeroDivisorCase{"add", kAdd, "足すよりまず一度消すッス！", 0, OperationCode::Add, 1},
                    ZeroDivisorCase{"subtract", kSubtract, "引いちゃ駄目ッス！一度消すッス！", 0,
                                    OperationCode::Subtract, 1},
                    ZeroDivisorCase{"multiply", kMultiply, "掛ける前に！一度消すッス！", 0,
                                    OperationCode::Multiply, 1},
                    ZeroDivisorCase{"divide keeps divide pending", kDivide,
                                    "0は無理ッス！割れないッス！一度消すッス！", 0, OperationCode::Divide, 1},
                    ZeroDivisorCase{"answer resets to add and leaves the focus", kAnswer,
                                    "答えなんて出ないッス！消してやり直しッス！", 0, OperationCode::Add, 0}));

// The first notice leaves the entry at "0" and a division pending, which is again the refused
// combination. The add key, pressed with nothing typed in between, therefore shows a second
// notice, and only then is the division replaced by an add.
TEST(DivideByTextZeroAgain, DividePendingAfterTheNoticeRefusesTheNextZeroToo) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"8", kDivide, "0", kDivide, kAdd});
  EXPECT_EQ(displays.Notices, (std::vector<std::string>{"0は無理ッス！割れないッス！一度消すッス！",
                                                        "足すよりまず一度消すッス！"}));
  EXPECT_EQ(calc.State().PendingOperation, Code(OperationCode::Add));
}

// ---------------------------------------------------------------------------
// A key that fails stops where it fails; what it had not reached is untouched
// (the table of failing keys is in BadInputTest.cpp).

TEST(FailingKeysRepeat, AZeroTextOtherThanZeroFailsAgainUntilChanged) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"8", kDivide, "0.0"});
  EXPECT_THROW(calc.PressAnswer(displays), EZeroDivide);
  EXPECT_THROW(calc.PressOperator(OperationCode::Add, displays), EZeroDivide);
  calc.PressClear(displays);
  EXPECT_EQ(displays.Entry, "0");
  calc.PressAnswer(displays);  // 0 + 0 after the clear
  EXPECT_EQ(displays.Entry, "0");
}

// The order of steps shows here: the sum 0 + 1.7976931348623157E308 is written to the entry first,
// then read back, and only after that would the running value, the pending operation and the focus
// change. Rounding to 15 digits gives 1.79769313486232E308, which is above the largest double, so
// the read-back throws in between.
TEST(FailingKeysReadBack, TheLargestDoubleShowsButCannotBeTakenBack) {
  // Its 15-digit form lies beyond the largest double: the result is shown, but
  // reading it back as the running value fails, and nothing else changes.
  Calculator calc;
  RecordingDisplays displays;
  displays.Entry = "1.7976931348623157E308";
  EXPECT_THROW(calc.PressOperator(OperationCode::Add, displays), EOverflow);
  EXPECT_EQ(displays.Entry, "1.79769313486232E308");
  EXPECT_EQ(calc.State().Accumulator, 0.0);
  EXPECT_EQ(calc.State().PendingOperation, Code(OperationCode::Add));
  EXPECT_EQ(displays.FocusCalls, 0);
}

// 1E300 × 1E10 would be 1E310, beyond a double. The failed answer keeps 1E300 and the
// multiplication, so typing 2 and answering again gives 2E300 without a clear.
TEST(FailingKeysThenRecovery, TheNextKeyWorksAfterAFault) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"1E300", kMultiply, "1E10"});
  EXPECT_THROW(calc.PressAnswer(displays), EOverflow);
  Play(calc, displays, {"2", kAnswer});
  EXPECT_EQ(displays.Entry, "2E300");
}

// ---------------------------------------------------------------------------
// Keys that read no entry, and the memory.

TEST(KeysWithoutEntry, ClearRecallForgetWorkWhateverTheEntryHolds) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"5", kStore, "abc", kForget});
  EXPECT_EQ(displays.Memory, "0");
  EXPECT_EQ(displays.Entry, "abc");
  Play(calc, displays, {kRecall});
  EXPECT_EQ(displays.Entry, "5");
  Play(calc, displays, {"abc", kClear});
  EXPECT_EQ(displays.Entry, "0");
  EXPECT_EQ(displays.FocusCalls, 0);
}

// The stored value is formatted anew for the memory display, so "1.50" appears there as "1.5",
// while the entry keeps the typed text and the running value stays 0.
TEST(Memory, StoreShowsTheGeneralFormatNotTheTypedText) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"1.50", kStore});
  EXPECT_EQ(calc.State().MemoryValue, 1.5);
  EXPECT_EQ(displays.Memory, "1.5");
  EXPECT_EQ(displays.Entry, "1.50");
  EXPECT_EQ(calc.State().Accumulator, 0.0);
}

// After forget the display and the stored value disagree on purpose: the display reads "0", yet
// recall still replaces the typed 9 with 5.
TEST(Memory, ForgetResetsOnlyTheDisplay) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"5", kStore, kForget});
  EXPECT_EQ(displays.Memory, "0");
  EXPECT_EQ(calc.State().MemoryValue, 5.0);
  Play(calc, displays, {"9", kRecall});
  EXPECT_EQ(displays.Entry, "5");
}

// The add key first makes the running value 3, so the 0 checked below comes from the clear and not
// from the start state.
TEST(Memory, ClearKeepsTheMemory) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"5", kStore, "3", kAdd, kClear});
  EXPECT_EQ(calc.State().MemoryValue, 5.0);
  EXPECT_EQ(displays.Memory, "5");
  EXPECT_EQ(calc.State().Accumulator, 0.0);
  EXPECT_EQ(calc.State().PendingOperation, Code(OperationCode::Add));
}

// The counter runs on through the test: multiply makes it 1, the five other keys leave it there,
// and subtract and divide bring it to 3.
TEST(Focus, OnlyACompletedOperatorKeyMovesIt) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"12", kMultiply});
  EXPECT_EQ(displays.FocusCalls, 1);
  Play(calc, displays, {"3", kAnswer, kStore, kRecall, kForget, kClear});
  EXPECT_EQ(displays.FocusCalls, 1);
  Play(calc, displays, {"4", kSubtract, "1", kDivide});
  EXPECT_EQ(displays.FocusCalls, 3);
}

// ---------------------------------------------------------------------------
// The decimal separator is read at every key.

class CommaSeparator : public testing::Test {
protected:
  void SetUp() override { CurrentNumberFormatSettings().DecimalMark = ','; }
  // The settings outlive a single test, so the point must be put back; otherwise later tests that
  // type "0.5" or expect "6.86" would run with a comma.
  void TearDown() override { CurrentNumberFormatSettings().DecimalMark = '.'; }
};

// The comma is used in both directions: "0,5" and "0,25" are parsed with it and 0.75 is shown with
// it. In the second chain the division is still pending when subtract is pressed, so the quotient
// gets 15 digits and not the two decimals of a difference.
TEST_F(CommaSeparator, ParsesAndShowsWithTheComma) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, {"0,5", kAdd, "0,25", kAnswer});
  EXPECT_EQ(displays.Entry, "0,75");
  Play(calc, displays, {kClear, "1", kDivide, "3", kSubtract});
  EXPECT_EQ(displays.Entry, "0,333333333333333");
}

// The entry holds text, not a number, so "0.5" is parsed afresh by the next key and is refused
// once the separator is a comma.
TEST_F(CommaSeparator, AResultShownBeforeTheChangeIsNoNumberAfterIt) {
  Calculator calc;
  RecordingDisplays displays;
  // SetUp has already chosen the comma, so the test goes back to the point to produce a result in
  // the old form.
  CurrentNumberFormatSettings().DecimalMark = '.';
  Play(calc, displays, {"1", kDivide, "2", kAnswer});
  ASSERT_EQ(displays.Entry, "0.5");
  CurrentNumberFormatSettings().DecimalMark = ',';
  EXPECT_THROW(calc.PressAnswer(displays), EConvertError);
}

}  // namespace
}  // namespace noruka
