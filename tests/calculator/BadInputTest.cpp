// A key that fails changes nothing: bad entries class by class against every
// key that reads the entry, and failing steps of the arithmetic. The key fails
// with its error, the entry still holds exactly what the user typed, the
// state, the memory display, the notices and the focus are as they were, and
// the same key works again once the entry holds a number.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calculator/Calculator.h"
#include "numbertext/Exceptions.h"
#include "support/Bits.h"
#include "support/CalculatorKeys.h"
#include "support/RecordingDisplays.h"

namespace noruka {
namespace {

using test::kAdd;
using test::kAnswer;
using test::kDivide;
using test::kMultiply;
using test::kStore;
using test::kSubtract;
using test::Play;
using test::PressKey;
using test::RecordingDisplays;
using test::SameBits;

enum class Error { Convert, Overflow, ZeroDivide, InvalidOp };

// The steps that set the calculator up, then the text typed and the keys
// that must each fail with the error, each from a calculator of its own.
struct FailingKey {
  std::string why;
  std::vector<std::string> setup;
  std::string typed;
  std::vector<std::string> keys;
  Error error;
};

void PrintTo(const FailingKey& row, std::ostream* os) { *os << row.why; }

// A typed text as a name: shortened, since some fill the whole display.
std::string Shown(const std::string& text) {
  std::string shown = ::testing::PrintToString(text.substr(0, 24));
  if (text.size() > 24) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

const std::vector<std::string> kComputingKeys = {kAdd, kSubtract, kMultiply, kDivide, kAnswer};
const std::vector<std::string> kReadingKeys = {kAdd, kSubtract, kMultiply, kDivide, kAnswer, kStore};

// Memory 7 (shown "7"), then the running value and the pending operation.
std::vector<std::string> Start(const std::string& accumulator, const std::string& pending) {
  return {"7", kStore, accumulator, pending};
}

std::vector<FailingKey> Rows() {
  using E = Error;
  // Single keys after a session of their own.
  std::vector<FailingKey> rows = {
      {"not a number, operator", {"5", kAdd}, "abc", {kMultiply}, E::Convert},
      {"not a number, answer", {"5", kAdd}, "abc", {kAnswer}, E::Convert},
      {"not a number, store", {"5", kStore}, "abc", {kStore}, E::Convert},
      {"empty entry", {"5", kAdd}, "", {kAdd}, E::Convert},
      {"another separator than the current one", {}, "1,5", {kAdd}, E::Convert},
      {"a number beyond the range", {}, "1E400", {kAdd}, E::Overflow},
      {"a number beyond the range, store", {}, "1E400", {kStore}, E::Overflow},
      {"product overflow, operator", {"1E300", kMultiply}, "1E10", {kSubtract}, E::Overflow},
      {"product overflow, answer", {"1E300", kMultiply}, "1E10", {kAnswer}, E::Overflow},
      {"0.0 is divided, not refused", {"8", kDivide}, "0.0", {kAdd}, E::ZeroDivide},
      {"00 is divided", {"8", kDivide}, "00", {kAnswer}, E::ZeroDivide},
      {"-0 is divided", {"8", kDivide}, "-0", {kDivide}, E::ZeroDivide},
      {"0 after a blank is divided", {"8", kDivide}, " 0", {kAdd}, E::ZeroDivide},
      {"a lone separator is zero and divided", {"8", kDivide}, ".", {kAdd}, E::ZeroDivide},
      {"zero by zero", {"0", kDivide}, "0.0", {kAdd}, E::InvalidOp},
      {"zero by zero, answer", {"0", kDivide}, "-0", {kAnswer}, E::InvalidOp},
  };

  // Not a number: the message quotes the whole text exactly as typed, blanks,
  // control characters and non-ASCII included. A text that looks like a
  // format string is data, never a format.
  for (const std::string& typed :
       std::vector<std::string>{"abc",
                                "",
                                " ",
                                "   ",
                                "+",
                                "-",
                                "E5",
                                "1,5",
                                "1 000",
                                "--1",
                                "- 1",
                                "1.2.3",
                                "1e5e5",
                                "\t1",
                                "1\t",
                                "INF",
                                "nan",
                                "0x10",
                                "１",                        // full-width digit
                                "\u30001",                   // full-width space before 1
                                "%s%n%d%x{}",                // format directives, taken literally
                                std::string("1\0002", 3),    // a NUL inside
                                "1E5000",                    // exponent beyond its digits
                                std::string(32767, '9'),     // a full display of digits
                                std::string(32767, ' ')}) {  // a full display of blanks
    rows.push_back({"not a number " + Shown(typed), Start("8", kSubtract), typed, kReadingKeys, E::Convert});
  }

  // Too large: above the double's range but inside the extended one is an
  // overflow; beyond the extended range the text is no number.
  const struct {
    std::string typed;
    Error error;
  } tooLarge[] = {{"1E400", E::Overflow},
                  {"-1E400", E::Overflow},
                  {"1.8E308", E::Overflow},
                  {"1.79769313486232E308", E::Overflow},  // the 15-digit display of the largest double
                  {"1E4990", E::Convert},
                  {"1" + std::string(5000, '0'), E::Convert},
                  {"1" + std::string(5000, '0') + "E-4999", E::Convert}};
  for (const auto& row : tooLarge)
    rows.push_back(
        {"too large " + Shown(row.typed), Start("8", kMultiply), row.typed, kReadingKeys, row.error});

  // Zero divisors: only the exact text "0" gets a notice. Every other text
  // with the value zero is divided and fails: EZeroDivide for a non-zero
  // running value, EInvalidOp for zero by zero.
  for (const std::string& typed :
       std::vector<std::string>{"0.0", "00", "-0", " 0", "0 ", "+0", ".", "-.", "0E5", "0.",
                                "0" + std::string(32766, '0'),           // a full display
                                "0." + std::string(5200, '0') + "1"}) {  // underflows
    rows.push_back({"zero text " + Shown(typed) + " divides 8", Start("8", kDivide), typed, kComputingKeys,
                    E::ZeroDivide});
    rows.push_back({"zero text " + Shown(typed) + " divides 0", Start("0", kDivide), typed, kComputingKeys,
                    E::InvalidOp});
  }

  // Overflow in the arithmetic, for each operation.
  const struct {
    const char* why;
    std::string accumulator;
    std::string pending;
    std::string entry;
  } overflows[] = {{"sum", "1E308", kAdd, "1E308"},
                   {"negative sum", "-1E308", kAdd, "-9E307"},
                   {"difference", "-1E308", kSubtract, "1E308"},
                   {"product", "1E300", kMultiply, "1E10"},
                   {"negative product", "-1E200", kMultiply, "1E200"},
                   {"quotient by a tiny number", "1E300", kDivide, "1E-10"},
                   {"quotient by a subnormal", "1", kDivide, "4.94065645841247E-324"}};
  for (const auto& row : overflows) {
    rows.push_back({std::string("overflow of the ") + row.why, Start(row.accumulator, row.pending), row.entry,
                    kComputingKeys, E::Overflow});
  }
  return rows;
}

class FailingKeys : public ::testing::TestWithParam<FailingKey> {};

TEST_P(FailingKeys, ChangeNothingAndTheNextKeyWorks) {
  const FailingKey& row = GetParam();
  for (const std::string& key : row.keys) {
    SCOPED_TRACE("key " + key);
    Calculator calc;
    RecordingDisplays displays;
    Play(calc, displays, row.setup);
    ASSERT_TRUE(displays.Notices.empty()) << "the set-up shows no notice";
    const CalculatorState before = calc.State();
    const std::string memoryBefore = displays.Memory;
    const int focusBefore = displays.FocusCalls;
    displays.Entry = row.typed;

    bool thrown = false;
    try {
      PressKey(calc, displays, key);
    } catch (const EConvertError& e) {
      thrown = true;
      EXPECT_EQ(row.error, Error::Convert) << "EConvertError: " << e.Message();
      EXPECT_EQ(e.Message(), "'" + row.typed + "' は浮動小数点数ではありません");
    } catch (const EOverflow&) {
      thrown = true;
      EXPECT_EQ(row.error, Error::Overflow) << "EOverflow";
    } catch (const EZeroDivide&) {
      thrown = true;
      EXPECT_EQ(row.error, Error::ZeroDivide) << "EZeroDivide";
    } catch (const EInvalidOp&) {
      thrown = true;
      EXPECT_EQ(row.error, Error::InvalidOp) << "EInvalidOp";
    }
    EXPECT_TRUE(thrown) << "the key completed";

    EXPECT_EQ(displays.Entry, row.typed) << "the typed text stays";
    EXPECT_EQ(displays.Memory, memoryBefore);
    EXPECT_TRUE(SameBits(calc.State().Accumulator, before.Accumulator));
    EXPECT_TRUE(SameBits(calc.State().PendingOperation, before.PendingOperation));
    EXPECT_TRUE(SameBits(calc.State().MemoryValue, before.MemoryValue));
    EXPECT_TRUE(displays.Notices.empty());
    EXPECT_EQ(displays.FocusCalls, focusBefore) << "a failed key does not move the focus";

    displays.Entry = "2";
    EXPECT_NO_THROW(PressKey(calc, displays, key)) << "the next key works";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FailingKeys, ::testing::ValuesIn(Rows()));

TEST(StoringAZeroText, IsNoError) {
  Calculator calc;
  RecordingDisplays displays;
  Play(calc, displays, Start("8", kDivide));
  Play(calc, displays, {"-0", kStore});
  EXPECT_EQ(displays.Memory, "0");
  EXPECT_TRUE(std::signbit(calc.State().MemoryValue));
}

}  // namespace
}  // namespace noruka
