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

#include "Reference.h"
#include "calculator/Calculator.h"
#include "calculator/CalculatorDisplays.h"
#include "numbertext/Exceptions.h"
#include "numbertext/NumberFormatSettings.h"
#include "numbertext/ParseNumber.h"

namespace ref = noruka::reference;

namespace {

enum class Key { Add, Subtract, Multiply, Divide, Answer, Clear, Store, Recall, Forget };
constexpr std::array<const char*, 9> kKeyNames = {"足", "引", "掛", "割", "答", "消", "記", "出", "忘"};

struct Displays {
  std::string entry = "0";
  std::string memory = "0";
  std::vector<std::string> notices;
  int focusCount = 0;
};

class FakeDisplays final : public noruka::CalculatorDisplays {
public:
  Displays d;
  std::string EntryText() const override { return d.entry; }
  void SetEntryText(const std::string& text) override { d.entry = text; }
  void SetMemoryText(const std::string& text) override { d.memory = text; }
  void ShowNotice(const std::string& text) override { d.notices.push_back(text); }
  void FocusEntry() override { ++d.focusCount; }
};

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

const char* ErrorName(const std::exception& e) {
  if (dynamic_cast<const noruka::EConvertError*>(&e)) return "EConvertError";
  if (dynamic_cast<const noruka::EOverflow*>(&e)) return "EOverflow";
  if (dynamic_cast<const noruka::EZeroDivide*>(&e)) return "EZeroDivide";
  if (dynamic_cast<const noruka::EInvalidOp*>(&e)) return "EInvalidOp";
  return nullptr;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string StateText(const noruka::CalculatorState& s, const Displays& d) {
  return "Accumulator " + ref::Hex(s.Accumulator) + " PendingOperation " + ref::Hex(s.PendingOperation) +
         " MemoryValue " + ref::Hex(s.MemoryValue) + " entry " + ref::Quoted(d.entry) + " memory " +
         ref::Quoted(d.memory) + " notices " + std::to_string(d.notices.size()) + " focus " +
         std::to_string(d.focusCount);
}

#if NORUKA_FUZZ_HAVE_X87

// The calculator as the keys are meant to work, on the references.
struct Model {
  double accumulator = 0;
  double pending = 1;
  double memoryValue = 0;
  Displays d;
  const char* error = nullptr;

  static constexpr std::array<const char*, 5> kNotices = {
      "足すよりまず一度消すッス！", "引いちゃ駄目ッス！一度消すッス！", "掛ける前に！一度消すッス！",
      "0は無理ッス！割れないッス！一度消すッス！", "答えなんて出ないッス！消してやり直しッス！"};

  static const char* Name(ref::Outcome o) { return ref::OutcomeName(o); }

  bool Parse(char mark, double& out) {
    const ref::Parsed p = ref::ReferenceParse(d.entry, mark);
    if (p.outcome != ref::Outcome::Value) {
      error = Name(p.outcome);
      return false;
    }
    out = p.value;
    return true;
  }

  bool Apply(const char* notice, char mark) {
    const auto op = static_cast<ref::Op>(static_cast<int>(pending));
    if (op == ref::Op::Divide && d.entry == "0") {
      d.entry = "0";
      d.notices.emplace_back(notice);
      accumulator = 0;
      pending = 1;
      return true;
    }
    double entry = 0;
    if (!Parse(mark, entry)) return false;
    const ref::Computed r = ref::ReferenceCompute(op, accumulator, entry);
    if (r.outcome != ref::Outcome::Value) {
      error = Name(r.outcome);
      return false;
    }
    d.entry = op == ref::Op::Subtract ? ref::ReferenceTwoDecimals(r.value, mark)
                                      : ref::ReferenceGeneral(r.value, mark);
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
        double shown = 0;
        if (!Parse(mark, shown)) return;
        accumulator = shown;
        pending = k + 1;
        ++d.focusCount;
        return;
      }
      case Key::Answer:
        Apply(kNotices[4], mark);
        return;
      case Key::Clear:
        d.entry = "0";
        accumulator = 0;
        pending = 1;
        return;
      case Key::Store: {
        double v = 0;
        if (!Parse(mark, v)) return;
        memoryValue = v;
        d.memory = ref::ReferenceGeneral(v, mark);
        return;
      }
      case Key::Recall:
        d.entry = ref::ReferenceGeneral(memoryValue, mark);
        return;
      case Key::Forget:
        d.memory = "0";
        return;
    }
  }
};

#endif

struct Session {
  noruka::Calculator calculator;
  FakeDisplays fake;
#if NORUKA_FUZZ_HAVE_X87
  Model model;
#endif
  std::string log;  // the commands so far, for the failure report

  void SetEntry(const std::string& text) {
    fake.d.entry = text;
#if NORUKA_FUZZ_HAVE_X87
    model.d.entry = text;
#endif
    log += "entry " + ref::Quoted(text) + "\n";
  }

  [[noreturn]] void Fail(const char* what, const std::string& more) {
    ref::Fail(what, log + "state " + StateText(calculator.State(), fake.d) + "\n" + more);
  }

  void Press(Key key) {
    const char mark = noruka::CurrentNumberFormatSettings().DecimalMark;
    log += std::string("key ") + kKeyNames[static_cast<std::size_t>(key)] + " (mark " + mark + ")\n";
    const noruka::CalculatorState before = calculator.State();
    const Displays shown = fake.d;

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

#if NORUKA_FUZZ_HAVE_X87
    model.Press(key, mark);
    const noruka::CalculatorState& s = calculator.State();
    const bool same = (error == nullptr) == (model.error == nullptr) &&
                      (error == nullptr || std::strcmp(error, model.error) == 0) &&
                      SameBits(s.Accumulator, model.accumulator) &&
                      SameBits(s.PendingOperation, model.pending) &&
                      SameBits(s.MemoryValue, model.memoryValue) && fake.d.entry == model.d.entry &&
                      fake.d.memory == model.d.memory && fake.d.notices == model.d.notices &&
                      fake.d.focusCount == model.d.focusCount;
    if (!same) {
      Fail("the calculator disagrees with the model",
           std::string("got error ") + (error ? error : "none") + ", model error " +
               (model.error ? model.error : "none") + "\nmodel " + ref::Hex(model.accumulator) + " " +
               ref::Hex(model.pending) + " " + ref::Hex(model.memoryValue) + " entry " +
               ref::Quoted(model.d.entry) + " memory " + ref::Quoted(model.d.memory) + " notices " +
               std::to_string(model.d.notices.size()) + " focus " + std::to_string(model.d.focusCount));
    }
#endif
  }

  void CheckInvariants(Key key, const noruka::CalculatorState& before, const Displays& shown,
                       const char* error, char mark) {
    const noruka::CalculatorState& s = calculator.State();
    if (!std::isfinite(s.Accumulator) || !std::isfinite(s.MemoryValue) || !std::isfinite(s.PendingOperation))
      Fail("a value is not finite", "");
    if (s.PendingOperation != 1.0 && s.PendingOperation != 2.0 && s.PendingOperation != 3.0 &&
        s.PendingOperation != 4.0)
      Fail("PendingOperation is no operation code", "");
    if (key != Key::Store && !SameBits(s.MemoryValue, before.MemoryValue))
      Fail("MemoryValue changed on a key other than the store key", "");

    const bool isOperator = key <= Key::Divide;
    if (error == nullptr) {
      if (isOperator) {
        double value = 0;
        try {
          value = noruka::ParseNumber(fake.d.entry, mark);
        } catch (const noruka::Exception&) {
          Fail("an operator key completed on a text that does not parse", "");
        }
        if (!SameBits(s.Accumulator, value)) Fail("Accumulator differs from the entry's value", "");
        if (s.PendingOperation != static_cast<double>(static_cast<int>(key) + 1))
          Fail("PendingOperation is not the pressed key's", "");
        if (fake.d.focusCount != shown.focusCount + 1) Fail("the operator key did not focus the entry", "");
      } else if (fake.d.focusCount != shown.focusCount) {
        Fail("a key other than an operator moved the focus", "");
      }
      return;
    }

    // A failed key.
    if (key == Key::Clear || key == Key::Recall || key == Key::Forget)
      Fail("a key that cannot fail failed", error);
    if (fake.d.notices != shown.notices) Fail("a failed key showed a notice", error);
    if (fake.d.focusCount != shown.focusCount) Fail("a failed key moved the focus", error);
    if (!SameBits(s.Accumulator, before.Accumulator) ||
        !SameBits(s.PendingOperation, before.PendingOperation))
      Fail("a failed key changed the running value or the pending operation", error);
    if (fake.d.memory != shown.memory) Fail("a failed key changed the memory display", error);
    if (fake.d.entry != shown.entry) {
      // Only parsing the shown result back may fail after the entry changed.
      bool parses = true;
      try {
        (void)noruka::ParseNumber(fake.d.entry, mark);
      } catch (const noruka::Exception&) {
        parses = false;
      }
      if (!isOperator || parses) Fail("a failed key changed the entry", error);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  noruka::CurrentNumberFormatSettings().DecimalMark = '.';
  Session session;
  std::size_t i = 0;
  auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  while (i < size) {
    const unsigned command = next() & 15U;
    if (command <= 8) {
      session.Press(static_cast<Key>(command));
    } else if (command <= 12) {
      session.SetEntry(std::string(kWords[next() % kWords.size()]));
    } else if (command == 13) {
      const std::size_t length = next();
      const std::size_t take = length < size - i ? length : size - i;
      session.SetEntry(std::string(reinterpret_cast<const char*>(data + i), take));
      i += take;
    } else if (command == 14) {
      session.SetEntry(session.fake.d.entry + static_cast<char>(next()));
    } else {
      char& mark = noruka::CurrentNumberFormatSettings().DecimalMark;
      mark = mark == '.' ? ',' : '.';
      session.log += std::string("mark ") + mark + "\n";
    }
  }
  return 0;
}
