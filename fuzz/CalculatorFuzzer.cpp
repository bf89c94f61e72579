// The calculator on arbitrary sequences of keys and entry texts, through a
// recording fake of the window's displays.
//
// Input, one command per byte (low four bits):
//   0..8   a key: 足 引 掛 割 答 消 記 出 忘
//   9..12  the entry text becomes a word of the dictionary (next byte picks it)
//   13     the entry text becomes raw bytes (next byte: length, then the bytes)
//   14     one character is typed at the end of the entry (next byte)
//   15     the decimal mark switches between "." and ","
//
// Checked after every key, from the state alone: all three values finite;
// PendingOperation one of 1.0 to 4.0; after a completed operator key the
// Accumulator equals ParseNumber of the entry and the focus moved once;
// MemoryValue changes only on 記; a failing key throws one of the four error
// classes, shows no notice, does not move the focus, and changes only what
// its failing step allows. On x86 a model built on the reference parser,
// formats and long double arithmetic predicts every text, value and error.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "calculator/Calculator.h"
#include "calculator/CalculatorDisplays.h"
#include "numbertext/Exceptions.h"
#include "numbertext/NumberFormatSettings.h"
#include "numbertext/ParseNumber.h"
#include "reference/Formats.h"
#include "reference/X87.h"
#include "support/Bits.h"
#include "support/RecordingDisplays.h"

namespace ref = noruka::reference;
namespace fuzz = noruka::fuzz;
namespace test = noruka::test;

namespace {

// The order carries meaning: command bytes 0 to 8 are cast straight to it, kKeyNames is indexed by
// it, the four operators must come first for the test key <= Key::Divide, and an operator's code
// is its position plus one (Multiply is 2, its code 3).
enum class Key { Add, Subtract, Multiply, Divide, Answer, Clear, Store, Recall, Forget };
constexpr std::array<const char*, 9> kKeyNames = {"足", "引", "掛", "割", "答", "消", "記", "出", "忘"};

using Displays = noruka::test::RecordingDisplays;

// The word is picked by a byte modulo the table's size, so adding or moving entries changes what
// saved inputs do: byte 50 picks index 2, "00", of 48 words, but would pick index 1 of 49. "0" and
// "0.0" are both needed, because the model's division notice depends on the exact text "0".
constexpr std::array<std::string_view, 48> kWords = {"0",
                                                     "0.0",
                                                     "00",
                                                     "-0",
                                                     " 0",
                                                     ".",
                                                     "-.",
                                                     "0,0",
                                                     ",",
                                                     "1",
                                                     "-1",
                                                     "2",
                                                     "3",
                                                     "5",
                                                     "10",
                                                     "0.5",
                                                     "3.14159",
                                                     "0.998",
                                                     "1E10",
                                                     "1E300",
                                                     "1E308",
                                                     "-1E308",
                                                     "1.7976931348623157E308",
                                                     "1.79769313486232E308",
                                                     "2.2250738585072E-308",
                                                     "4.94065645841247E-324",
                                                     "1E-200",
                                                     "1E-300",
                                                     "1E-10",
                                                     "999999999999999",
                                                     "999999999999999.5",
                                                     "0.001",
                                                     "0.005",
                                                     "99.995",
                                                     "abc",
                                                     "",
                                                     "1,5",
                                                     "1.5",
                                                     "1E400",
                                                     "1E5000",
                                                     "  12  ",
                                                     "1e",
                                                     "12345678901234567890",
                                                     "\xEF\xBC\x91",
                                                     "\t1",
                                                     "0.0049",
                                                     "-0.0049",
                                                     "0.333333333333333"};

// Null means an error outside the four permitted classes. Elsewhere a null error means that the
// key completed, so Session::Press must fail on this null before passing it on.
const char* ErrorName(const std::exception& e) {
  if (dynamic_cast<const noruka::EConvertError*>(&e)) return "EConvertError";
  if (dynamic_cast<const noruka::EOverflow*>(&e)) return "EOverflow";
  if (dynamic_cast<const noruka::EZeroDivide*>(&e)) return "EZeroDivide";
  if (dynamic_cast<const noruka::EInvalidOp*>(&e)) return "EInvalidOp";
  return nullptr;
}

// Notices appear only as a count; two states that differ just in a notice's wording look alike in
// the report.
std::string StateText(const noruka::CalculatorState& s, const Displays& d) {
  return "Accumulator " + test::Hex(s.Accumulator) + " PendingOperation " + test::Hex(s.PendingOperation) +
         " MemoryValue " + test::Hex(s.MemoryValue) + " entry " + fuzz::Quoted(d.Entry) + " memory " +
         fuzz::Quoted(d.Memory) + " notices " + std::to_string(d.Notices.size()) + " focus " +
         std::to_string(d.FocusCalls);
}

#if NORUKA_REFERENCE_X87

// The calculator as the keys are meant to work, on the references.
struct Model {
  double accumulator = 0;
  // Holds an operation code from 1 to 4 as a double, to be compared bit for bit with
  // PendingOperation. Starting with Add on an accumulator of 0 makes the first operator key simply
  // take over the entry: 0 + 5 gives 5.
  double pending = 1;
  double memoryValue = 0;
  // The model's own displays, never shared with the calculator's. Session::SetEntry must write
  // each new text to both, or the next key would report a false disagreement.
  Displays d;
  // Null after a key that completed, otherwise the class name, which Session::Press compares with
  // the one from ErrorName.
  const char* error = nullptr;

  // Indexed by the key pressed, not by the pending operation: the four operators in Key order,
  // then Answer.
  static constexpr std::array<const char*, 5> kNotices = {
      "足すよりまず一度消すッス！", "引いちゃ駄目ッス！一度消すッス！", "掛ける前に！一度消すッス！",
      "0は無理ッス！割れないッス！一度消すッス！", "答えなんて出ないッス！消してやり直しッス！"};

  static const char* Name(ref::Outcome o) { return ref::OutcomeName(o); }

  // On failure it records the error and leaves out untouched, so callers return at once and keep
  // their state.
  bool Parse(char mark, double& out) {
    const ref::Parsed p = ref::ReferenceParse(d.Entry, mark);
    if (p.Result != ref::Outcome::Value) {
      error = Name(p.Result);
      return false;
    }
    out = p.Value;
    return true;
  }

  // Carries out the pending operation on the accumulator and the entry, and writes the result as
  // text to the entry. The accumulator stays as it was, except in the division reset; taking over
  // the result is left to the operator keys in Press. False means that error is set and nothing
  // else has changed.
  bool Apply(const char* notice, char mark) {
    const auto op = static_cast<ref::Op>(static_cast<int>(pending));
    // The text is compared, not the value. With a division pending, "0" shows the notice, resets
    // the running value and counts as a completed key, while "0.0" goes on to ReferenceCompute and
    // ends as an error.
    if (op == ref::Op::Divide && d.Entry == "0") {
      d.Entry = "0";
      d.Notices.emplace_back(notice);
      accumulator = 0;
      pending = 1;
      return true;
    }
    double entry = 0;
    if (!Parse(mark, entry)) return false;
    const ref::Computed r = ref::ReferenceCompute(op, accumulator, entry);
    if (r.Result != ref::Outcome::Value) {
      error = Name(r.Result);
      return false;
    }
    // A pending subtraction shows two decimals, whichever key is pressed now. The entry is written
    // only after parsing and arithmetic have succeeded, so an error from either leaves it alone.
    d.Entry = op == ref::Op::Subtract ? ref::ReferenceTwoDecimals(r.Value, mark)
                                      : ref::ReferenceGeneral(r.Value, mark);
    return true;
  }

  void Press(Key key, char mark) {
    error = nullptr;
    const int k = static_cast<int>(key);
    switch (key) {
      case Key::Add:
      case Key::Subtract:
      case Key::Multiply:
      case Key::Divide: {
        if (!Apply(kNotices[static_cast<std::size_t>(k)], mark)) return;
        // The running value is read back from the displayed text, so display rounding enters the
        // calculation: 1 - 0.998 shows "0.00" and continues as 0, not 0.002. This second parse can
        // fail after the entry has changed: "1.7976931348623157E308" added to 0 is shown as
        // "1.79769313486232E308", which overflows. The accumulator, pending operation and focus
        // then stay as they were.
        double shown = 0;
        if (!Parse(mark, shown)) return;
        accumulator = shown;
        // Also replaces the 1 that a division reset has just set, so after the notice the pressed
        // key's operation is pending on a running value of 0.
        pending = k + 1;
        ++d.FocusCalls;
        return;
      }
      case Key::Answer:
        // The accumulator and pending operation survive, so Answer can repeat: with 2, Multiply
        // pending and entry "3" it shows "6", and pressed again it computes 2 × 6 and shows "12".
        Apply(kNotices[4], mark);
        return;
      case Key::Clear:
        d.Entry = "0";
        accumulator = 0;
        pending = 1;
        return;
      case Key::Store: {
        double v = 0;
        if (!Parse(mark, v)) return;
        // Memory keeps the full parsed value while its display gets 15 digits: "999999999999999.5"
        // is stored as such but shown as "1E15".
        memoryValue = v;
        d.Memory = ref::ReferenceGeneral(v, mark);
        return;
      }
      case Key::Recall:
        // Formats with the mark in force now, so 1.5 stored under "." comes back as "1,5" after a
        // switch.
        d.Entry = ref::ReferenceGeneral(memoryValue, mark);
        return;
      case Key::Forget:
        // Only the display is reset; memoryValue stays, and a later Recall still brings it back.
        d.Memory = "0";
        return;
    }
  }
};

#endif

// Runs the calculator and, on x86, the model side by side through the same commands. Each input
// gets a new session, so both start from their initial state.
struct Session {
  noruka::Calculator calculator;
  Displays fake;
#if NORUKA_REFERENCE_X87
  Model model;
#endif
  std::string log;  // the commands so far, for the failure report

  void SetEntry(const std::string& text) {
    fake.Entry = text;
#if NORUKA_REFERENCE_X87
    model.d.Entry = text;
#endif
    log += "entry " + fuzz::Quoted(text) + "\n";
  }

  [[noreturn]] void Fail(const char* what, const std::string& more) {
    fuzz::Fail(what, log + "state " + StateText(calculator.State(), fake) + "\n" + more);
  }

  // Logs the key before pressing it, so a failure report includes the key that caused it. The
  // state and displays are then copied, the key is pressed, the invariants are checked and, on
  // x86, the model follows.
  void Press(Key key) {
    const char mark = noruka::CurrentNumberFormatSettings().DecimalMark;
    log += std::string("key ") + kKeyNames[static_cast<std::size_t>(key)] + " (mark " + mark + ")\n";
    // These must be copies taken before the key acts; a reference to the live state would make
    // every "unchanged" check compare the state with itself.
    const noruka::CalculatorState before = calculator.State();
    const Displays shown = fake;

    const char* error = nullptr;
    try {
      switch (key) {
        case Key::Add:
          calculator.PressOperator(noruka::OperationCode::Add, fake);
          break;
        case Key::Subtract:
          calculator.PressOperator(noruka::OperationCode::Subtract, fake);
          break;
        case Key::Multiply:
          calculator.PressOperator(noruka::OperationCode::Multiply, fake);
          break;
        case Key::Divide:
          calculator.PressOperator(noruka::OperationCode::Divide, fake);
          break;
        case Key::Answer:
          calculator.PressAnswer(fake);
          break;
        case Key::Clear:
          calculator.PressClear(fake);
          break;
        case Key::Store:
          calculator.MemoryStore(fake);
          break;
        case Key::Recall:
          calculator.MemoryRecall(fake);
          break;
        case Key::Forget:
          calculator.MemoryForget(fake);
          break;
      }
    } catch (const std::exception& e) {
      error = ErrorName(e);
      if (error == nullptr) Fail("a key threw an unexpected error", e.what());
    }
    CheckInvariants(key, before, shown, error, mark);

#if NORUKA_REFERENCE_X87
    // The model takes the key even when the calculator threw, since it has to predict the error as
    // well as the state left behind.
    model.Press(key, mark);
    const noruka::CalculatorState& s = calculator.State();
    // Errors must agree in presence before strcmp may run, as either pointer can be null. The
    // values are compared by bits because == would accept -0 for 0.
    const bool same = (error == nullptr) == (model.error == nullptr) &&
                      (error == nullptr || std::strcmp(error, model.error) == 0) &&
                      test::SameBits(s.Accumulator, model.accumulator) &&
                      test::SameBits(s.PendingOperation, model.pending) &&
                      test::SameBits(s.MemoryValue, model.memoryValue) && fake.Entry == model.d.Entry &&
                      fake.Memory == model.d.Memory && fake.Notices == model.d.Notices &&
                      fake.FocusCalls == model.d.FocusCalls;
    if (!same) {
      Fail("the calculator disagrees with the model",
           std::string("got error ") + (error ? error : "none") + ", model error " +
               (model.error ? model.error : "none") + "\nmodel " + test::Hex(model.accumulator) + " " +
               test::Hex(model.pending) + " " + test::Hex(model.memoryValue) + " entry " +
               fuzz::Quoted(model.d.Entry) + " memory " + fuzz::Quoted(model.d.Memory) + " notices " +
               std::to_string(model.d.Notices.size()) + " focus " + std::to_string(model.d.FocusCalls));
    }
#endif
  }

  // Needs no reference, so it runs on every platform. The first checks hold whatever the outcome;
  // after them a completed key and a failed one follow separate rules.
  void CheckInvariants(Key key, const noruka::CalculatorState& before, const Displays& shown,
                       const char* error, char mark) {
    const noruka::CalculatorState& s = calculator.State();
    if (!std::isfinite(s.Accumulator) || !std::isfinite(s.MemoryValue) || !std::isfinite(s.PendingOperation))
      Fail("a value is not finite", "");
    if (s.PendingOperation != 1.0 && s.PendingOperation != 2.0 && s.PendingOperation != 3.0 &&
        s.PendingOperation != 4.0)
      Fail("PendingOperation is no operation code", "");
    if (key != Key::Store && !test::SameBits(s.MemoryValue, before.MemoryValue))
      Fail("MemoryValue changed on a key other than the store key", "");

    const bool isOperator = key <= Key::Divide;
    if (error == nullptr) {
      if (isOperator) {
        // The entry now holds the displayed result, so parsing it must reproduce the Accumulator
        // exactly. The division reset satisfies this too, with entry "0" and value 0.
        double value = 0;
        try {
          value = noruka::ParseNumber(fake.Entry, mark);
        } catch (const noruka::Exception&) {
          Fail("an operator key completed on a text that does not parse", "");
        }
        if (!test::SameBits(s.Accumulator, value)) Fail("Accumulator differs from the entry's value", "");
        if (s.PendingOperation != static_cast<double>(static_cast<int>(key) + 1))
          Fail("PendingOperation is not the pressed key's", "");
        if (fake.FocusCalls != shown.FocusCalls + 1) Fail("the operator key did not focus the entry", "");
      } else if (fake.FocusCalls != shown.FocusCalls) {
        Fail("a key other than an operator moved the focus", "");
      }
      return;
    }

    // A failed key.
    if (key == Key::Clear || key == Key::Recall || key == Key::Forget)
      Fail("a key that cannot fail failed", error);
    // The division notice belongs to a key that completes, so an error and a new notice never go
    // together.
    if (fake.Notices != shown.Notices) Fail("a failed key showed a notice", error);
    if (fake.FocusCalls != shown.FocusCalls) Fail("a failed key moved the focus", error);
    if (!test::SameBits(s.Accumulator, before.Accumulator) ||
        !test::SameBits(s.PendingOperation, before.PendingOperation))
      Fail("a failed key changed the running value or the pending operation", error);
    if (fake.Memory != shown.Memory) Fail("a failed key changed the memory display", error);
    if (fake.Entry != shown.Entry) {
      // Only parsing the shown result back may fail after the entry changed.
      bool parses = true;
      try {
        (void)noruka::ParseNumber(fake.Entry, mark);
      } catch (const noruka::Exception&) {
        parses = false;
      }
      // Answer and Store do not parse a result back, so their failure must leave the entry alone.
      // For an operator, a changed entry is accepted only if its text really does not parse.
      if (!isOperator || parses) Fail("a failed key changed the entry", error);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The settings outlive a single call, and the previous input may have ended with ",". Without
  // this reset a result would depend on the inputs run before it.
  noruka::CurrentNumberFormatSettings().DecimalMark = '.';
  Session session;
  std::size_t i = 0;
  // Past the end it yields 0, so a truncated command still has a meaning: a final 12 picks the
  // word "0", and a final 13 sets an empty entry.
  auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  while (i < size) {
    const unsigned command = next() & 15U;
    if (command <= 8) {
      session.Press(static_cast<Key>(command));
    } else if (command <= 12) {
      session.SetEntry(std::string(kWords[next() % kWords.size()]));
    } else if (command == 13) {
      const std::size_t length = next();
      // Cut to the bytes that remain: a length of 200 with 5 bytes left takes 5, so the read stays
      // inside the input and i never passes size.
      const std::size_t take = length < size - i ? length : size - i;
      session.SetEntry(std::string(reinterpret_cast<const char*>(data + i), take));
      i += take;
    } else if (command == 14) {
      // Adds one byte, not necessarily a whole character; a multi-byte character can build up over
      // several commands, with keys pressed while it is incomplete.
      session.SetEntry(session.fake.Entry + static_cast<char>(next()));
    } else {
      // A reference, so the switch changes the settings themselves. The entry is not rewritten:
      // "1.5" set under "." no longer parses once the mark is ",".
      char& mark = noruka::CurrentNumberFormatSettings().DecimalMark;
      mark = mark == '.' ? ',' : '.';
      session.log += std::string("mark ") + mark + "\n";
    }
  }
  return 0;
}
