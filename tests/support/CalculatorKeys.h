#pragma once

// The calculator's keys by their captions, and sessions written as steps: a
// step is a key caption, or else the text typed into the entry display.

#include <stdexcept>
#include <string>
#include <vector>

#include "calculator/Calculator.h"
#include "calculator/CalculatorDisplays.h"
#include "support/RecordingDisplays.h"

namespace noruka::test {

inline const std::string kAdd = "足";
inline const std::string kSubtract = "引";
inline const std::string kMultiply = "掛";
inline const std::string kDivide = "割";
inline const std::string kAnswer = "答";
inline const std::string kClear = "消";
inline const std::string kStore = "記";
inline const std::string kRecall = "出";
inline const std::string kForget = "忘";

inline bool IsKey(const std::string& step) {
  for (const std::string* key :
       {&kAdd, &kSubtract, &kMultiply, &kDivide, &kAnswer, &kClear, &kStore, &kRecall, &kForget}) {
    if (step == *key) return true;
  }
  return false;
}

// Presses the key with this caption, as its handler in the window does.
inline void PressKey(Calculator& calculator, CalculatorDisplays& displays, const std::string& caption) {
  if (caption == kAdd) {
    calculator.PressOperator(OperationCode::Add, displays);
  } else if (caption == kSubtract) {
    calculator.PressOperator(OperationCode::Subtract, displays);
  } else if (caption == kMultiply) {
    calculator.PressOperator(OperationCode::Multiply, displays);
  } else if (caption == kDivide) {
    calculator.PressOperator(OperationCode::Divide, displays);
  } else if (caption == kAnswer) {
    calculator.PressAnswer(displays);
  } else if (caption == kClear) {
    calculator.PressClear(displays);
  } else if (caption == kStore) {
    calculator.MemoryStore(displays);
  } else if (caption == kRecall) {
    calculator.MemoryRecall(displays);
  } else if (caption == kForget) {
    calculator.MemoryForget(displays);
  } else {
    throw std::invalid_argument("no key has the caption " + caption);
  }
}

inline void Step(Calculator& calculator, RecordingDisplays& displays, const std::string& step) {
  if (IsKey(step)) {
    PressKey(calculator, displays, step);
  } else {
    displays.Entry = step;
  }
}

inline void Play(Calculator& calculator, RecordingDisplays& displays, const std::vector<std::string>& steps) {
  for (const std::string& step : steps)
    Step(calculator, displays, step);
}

}  // namespace noruka::test
