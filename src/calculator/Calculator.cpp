#include "calculator/Calculator.h"

#include <string>

#include "calculator/Arithmetic.h"
#include "numbertext/Formats.h"
#include "numbertext/ParseNumber.h"

namespace noruka {

namespace {

bool IsPending(const CalculatorState& state, OperationCode op) noexcept {
  return state.PendingOperation == CodeValue(op);
}

// The operation a pending code stands for. The state only ever holds the four
// codes; anything else would be a broken invariant, treated as Add.
OperationCode PendingOf(const CalculatorState& state) noexcept {
  if (IsPending(state, OperationCode::Subtract)) return OperationCode::Subtract;
  if (IsPending(state, OperationCode::Multiply)) return OperationCode::Multiply;
  if (IsPending(state, OperationCode::Divide)) return OperationCode::Divide;
  return OperationCode::Add;
}

double EntryValue(const CalculatorDisplays& displays) { return ParseNumber(displays.EntryText()); }

}  // namespace

std::string_view ZeroDivisorNotice(OperationCode key) noexcept {
  switch (key) {
    case OperationCode::Add:
      return "足すよりまず一度消すッス！";
    case OperationCode::Subtract:
      return "引いちゃ駄目ッス！一度消すッス！";
    case OperationCode::Multiply:
      return "掛ける前に！一度消すッス！";
    case OperationCode::Divide:
      return "0は無理ッス！割れないッス！一度消すッス！";
  }
  return {};
}

std::string_view AnswerZeroDivisorNotice() noexcept { return "答えなんて出ないッス！消してやり直しッス！"; }

void Calculator::ApplyPendingOperation(std::string_view notice, CalculatorDisplays& displays) {
  const OperationCode op = PendingOf(state_);

  // Only the exact text "0" is refused; any other zero is divided and fails.
  if (op == OperationCode::Divide && displays.EntryText() == FormatInteger(0)) {
    displays.SetEntryText(FormatInteger(0));
    displays.ShowNotice(std::string(notice));
    state_.Accumulator = 0.0;
    state_.PendingOperation = CodeValue(OperationCode::Add);
    return;
  }

  const double result = ComputeOperation(op, state_.Accumulator, EntryValue(displays));
  // A pending subtraction shows at most two decimals; the others 15 digits.
  displays.SetEntryText(op == OperationCode::Subtract ? FormatTwoDecimals(result) : FormatGeneral(result));
}

void Calculator::PressOperator(OperationCode key, CalculatorDisplays& displays) {
  ApplyPendingOperation(ZeroDivisorNotice(key), displays);
  // The running value is the shown text, with exactly its rounding.
  state_.Accumulator = EntryValue(displays);
  state_.PendingOperation = CodeValue(key);
  displays.FocusEntry();
}

void Calculator::PressAnswer(CalculatorDisplays& displays) {
  ApplyPendingOperation(AnswerZeroDivisorNotice(), displays);
}

void Calculator::PressClear(CalculatorDisplays& displays) {
  displays.SetEntryText(FormatInteger(0));
  state_.Accumulator = 0.0;
  state_.PendingOperation = CodeValue(OperationCode::Add);
}

void Calculator::MemoryStore(CalculatorDisplays& displays) {
  const double value = EntryValue(displays);
  state_.MemoryValue = value;
  displays.SetMemoryText(FormatGeneral(state_.MemoryValue));
}

void Calculator::MemoryRecall(CalculatorDisplays& displays) {
  displays.SetEntryText(FormatGeneral(state_.MemoryValue));
}

void Calculator::MemoryForget(CalculatorDisplays& displays) {
  // Only the display is reset: a later recall still gives the stored value.
  displays.SetMemoryText(FormatInteger(0));
}

}  // namespace noruka
