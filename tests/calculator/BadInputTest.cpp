// Bad entries, class by class, against every key that reads the entry: the key
// fails with its error, the entry still holds exactly what the user typed, the
// state, the memory display, the notices and the focus are as they were, and
// the same key works again once the entry holds a number.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "RecordingDisplays.h"
#include "calculator/Calculator.h"
#include "numbertext/Exceptions.h"

namespace noruka {
namespace {

using testing_support::RecordingDisplays;

enum class Key { Add, Subtract, Multiply, Divide, Answer, Store };
enum class Error { Convert, Overflow, ZeroDivide, InvalidOp };

void PrintTo(Key key, std::ostream* os) {
  static const char* const names[] = {"Add", "Subtract", "Multiply", "Divide", "Answer", "Store"};
  *os << names[static_cast<int>(key)];
}

const std::vector<Key> kComputingKeys = {Key::Add, Key::Subtract, Key::Multiply, Key::Divide, Key::Answer};
const std::vector<Key> kReadingKeys = {Key::Add,    Key::Subtract, Key::Multiply,
                                       Key::Divide, Key::Answer,   Key::Store};

// A typed text; printed shortened, since some fill the whole display.
struct Typed {
  Typed(const char* t) : text(t) {}             // NOLINT: implicit, for the tables
  Typed(std::string t) : text(std::move(t)) {}  // NOLINT
  std::string text;
};
void PrintTo(const Typed& t, std::ostream* os) {
  *os << testing::PrintToString(t.text.substr(0, 24));
  if (t.text.size() > 24) *os << "... (" << t.text.size() << " bytes)";
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class BadInput : public testing::Test {
protected:
  Calculator calc;
  RecordingDisplays displays;

  void Type(const std::string& text) { displays.entry = text; }

  // Each key starts from a fresh calculator, set up by `start`.
  template <typename Start>
  void ForEachKey(const std::vector<Key>& keys, Start start, const std::string& typed, Error expected) {
    for (const Key key : keys) {
      SCOPED_TRACE(testing::PrintToString(key));
      calc = Calculator();
      displays = RecordingDisplays();
      start();
      ExpectRefused(typed, key, expected);
    }
  }

  void Press(Key key) {
    switch (key) {
      case Key::Add:
        calc.PressOperator(OperationCode::Add, displays);
        break;
      case Key::Subtract:
        calc.PressOperator(OperationCode::Subtract, displays);
        break;
      case Key::Multiply:
        calc.PressOperator(OperationCode::Multiply, displays);
        break;
      case Key::Divide:
        calc.PressOperator(OperationCode::Divide, displays);
        break;
      case Key::Answer:
        calc.PressAnswer(displays);
        break;
      case Key::Store:
        calc.MemoryStore(displays);
        break;
    }
  }

  // Memory 7 (shown "7"), then the running value and the pending operation.
  void Start(const std::string& accumulator, Key pending) {
    Type("7");
    Press(Key::Store);
    Type(accumulator);
    Press(pending);
    ASSERT_TRUE(displays.notices.empty());
  }

  // Types the text, presses the key and checks that it fails with the error
  // and leaves everything as it was; then the same key works on a number.
  void ExpectRefused(const std::string& typed, Key key, Error expected) {
    const CalculatorState before = calc.State();
    const std::string memoryBefore = displays.memory;
    const int focusBefore = displays.focusCalls;
    Type(typed);

    bool thrown = false;
    try {
      Press(key);
    } catch (const EConvertError& e) {
      thrown = true;
      EXPECT_EQ(expected, Error::Convert) << "EConvertError";
      EXPECT_EQ(e.Message(), "'" + typed + "' は浮動小数点数ではありません");
    } catch (const EOverflow&) {
      thrown = true;
      EXPECT_EQ(expected, Error::Overflow) << "EOverflow";
    } catch (const EZeroDivide&) {
      thrown = true;
      EXPECT_EQ(expected, Error::ZeroDivide) << "EZeroDivide";
    } catch (const EInvalidOp&) {
      thrown = true;
      EXPECT_EQ(expected, Error::InvalidOp) << "EInvalidOp";
    }
    EXPECT_TRUE(thrown) << "the key completed";

    EXPECT_EQ(displays.entry, typed) << "the typed text stays";
    EXPECT_EQ(displays.memory, memoryBefore);
    EXPECT_TRUE(SameBits(calc.State().Accumulator, before.Accumulator));
    EXPECT_TRUE(SameBits(calc.State().PendingOperation, before.PendingOperation));
    EXPECT_TRUE(SameBits(calc.State().MemoryValue, before.MemoryValue));
    EXPECT_TRUE(displays.notices.empty());
    EXPECT_EQ(displays.focusCalls, focusBefore);

    Type("2");
    EXPECT_NO_THROW(Press(key)) << "the next key works";
  }
};

// ---------------------------------------------------------------------------
// Not a number: the message quotes the whole text exactly as typed, blanks,
// control characters and non-ASCII included. A text that looks like a format
// string is data, never a format.

class NotANumber : public BadInput, public testing::WithParamInterface<Typed> {};

TEST_P(NotANumber, IsRefusedAndQuotedWhole) {
  ForEachKey(
      kReadingKeys, [this] { Start("8", Key::Subtract); }, GetParam().text, Error::Convert);
}

INSTANTIATE_TEST_SUITE_P(Texts, NotANumber,
                         testing::Values("abc", "", " ", "   ", "+", "-", "E5", "1,5", "1 000", "--1", "- 1",
                                         "1.2.3", "1e5e5", "\t1", "1\t", "INF", "nan", "0x10",
                                         "１",                       // full-width digit
                                         "\u30001",                  // full-width space before 1
                                         "%s%n%d%x{}",               // format directives, taken literally
                                         std::string("1\0002", 3),   // a NUL inside
                                         "1E5000",                   // exponent beyond its digits
                                         std::string(32767, '9'),    // a full display of digits
                                         std::string(32767, ' ')));  // a full display of blanks

// ---------------------------------------------------------------------------
// Too large: above the double's range but inside the extended one is an
// overflow; beyond the extended range the text is no number.

struct TooLargeText {
  Typed typed;
  Error error;
};
void PrintTo(const TooLargeText& t, std::ostream* os) { PrintTo(t.typed, os); }

class TooLarge : public BadInput, public testing::WithParamInterface<TooLargeText> {};

TEST_P(TooLarge, IsRefused) {
  ForEachKey(
      kReadingKeys, [this] { Start("8", Key::Multiply); }, GetParam().typed.text, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TooLarge,
    testing::Values(TooLargeText{"1E400", Error::Overflow}, TooLargeText{"-1E400", Error::Overflow},
                    TooLargeText{"1.8E308", Error::Overflow},
                    // the 15-digit display of the largest double
                    TooLargeText{"1.79769313486232E308", Error::Overflow},
                    TooLargeText{"1E4990", Error::Convert},
                    TooLargeText{"1" + std::string(5000, '0'), Error::Convert},
                    TooLargeText{"1" + std::string(5000, '0') + "E-4999", Error::Convert}));

// ---------------------------------------------------------------------------
// Zero divisors: only the exact text "0" gets a notice. Every other text with
// the value zero is divided and fails: EZeroDivide for a non-zero running
// value, EInvalidOp for zero by zero.

class ZeroText : public BadInput, public testing::WithParamInterface<Typed> {};

TEST_P(ZeroText, DividesNonZeroAndFails) {
  ForEachKey(
      kComputingKeys, [this] { Start("8", Key::Divide); }, GetParam().text, Error::ZeroDivide);
}

TEST_P(ZeroText, DividesZeroAndFails) {
  ForEachKey(
      kComputingKeys, [this] { Start("0", Key::Divide); }, GetParam().text, Error::InvalidOp);
}

INSTANTIATE_TEST_SUITE_P(Texts, ZeroText,
                         testing::Values("0.0", "00", "-0", " 0", "0 ", "+0", ".", "-.", "0E5", "0.",
                                         "0" + std::string(32766, '0'),          // a full display
                                         "0." + std::string(5200, '0') + "1"));  // underflows to zero

TEST_F(BadInput, StoringAZeroTextIsNoError) {
  Start("8", Key::Divide);
  Type("-0");
  Press(Key::Store);
  EXPECT_EQ(displays.memory, "0");
  EXPECT_TRUE(std::signbit(calc.State().MemoryValue));
}

// ---------------------------------------------------------------------------
// Overflow in the arithmetic, for each operation.

struct OverflowCase {
  const char* why;
  std::string accumulator;
  Key pending;
  std::string entry;
};
void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.why; }

class ArithmeticOverflow : public BadInput, public testing::WithParamInterface<OverflowCase> {};

TEST_P(ArithmeticOverflow, IsRefused) {
  const OverflowCase& c = GetParam();
  ForEachKey(
      kComputingKeys, [this, &c] { Start(c.accumulator, c.pending); }, c.entry, Error::Overflow);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ArithmeticOverflow,
    testing::Values(OverflowCase{"sum", "1E308", Key::Add, "1E308"},
                    OverflowCase{"negative sum", "-1E308", Key::Add, "-9E307"},
                    OverflowCase{"difference", "-1E308", Key::Subtract, "1E308"},
                    OverflowCase{"product", "1E300", Key::Multiply, "1E10"},
                    OverflowCase{"negative product", "-1E200", Key::Multiply, "1E200"},
                    OverflowCase{"quotient by a tiny number", "1E300", Key::Divide, "1E-10"},
                    OverflowCase{"quotient by a subnormal", "1", Key::Divide, "4.94065645841247E-324"}));

}  // namespace
}  // namespace noruka
