#pragma once

// The chain calculator: what each key does to the state and to the displays.
//
// Numbers pass from one key to the next only as display text: an operator key
// takes back the text it has just shown as the new running value, so the
// running value carries exactly the rounding of that text.
//
// Failures are thrown (EConvertError, EOverflow, EZeroDivide, EInvalidOp) at
// the step where they arise; whatever earlier steps changed stays changed,
// and nothing is caught here.

#include <string_view>

#include "calculator/CalculatorDisplays.h"
#include "calculator/CalculatorState.h"
#include "calculator/OperationCode.h"

namespace noruka {

// The notice shown instead of dividing by the text "0", chosen by the key that
// was pressed (the pending operation is always Divide then).
std::string_view ZeroDivisorNotice(OperationCode key) noexcept;
std::string_view AnswerZeroDivisorNotice() noexcept;

class Calculator {
public:
  Calculator() = default;

  const CalculatorState& State() const noexcept { return state_; }

  void PressOperator(OperationCode key, CalculatorDisplays& displays);  // 足 引 掛 割
  void PressAnswer(CalculatorDisplays& displays);                       // 答
  void PressClear(CalculatorDisplays& displays);                        // 消
  void MemoryStore(CalculatorDisplays& displays);                       // 記
  void MemoryRecall(CalculatorDisplays& displays);                      // 出
  void MemoryForget(CalculatorDisplays& displays);                      // 忘

private:
  void ApplyPendingOperation(std::string_view notice, CalculatorDisplays& displays);

  CalculatorState state_;
};

}  // namespace noruka
