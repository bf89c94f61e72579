#pragma once

// The calculator's keys by their captions, and sessions written as steps: a
// step is a key caption, or else the text typed into the entry display.

#include <stdexcept>
#include <string>
#include <vector>

#include "calculator/Calculator.h"
#include "calculator/CalculatorDisplays.h"
#include "common/Commands.h"
#include "common/FormLayout.h"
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

// The command of the key with this caption, from the form's table; nullptr
// for a text that is no key's caption.
inline const commands::Command* KeyCommand(const std::string& caption) {
  for (const form::Control& control : form::kControls) {
    if (control.kind == form::Kind::Button && control.text == caption)
      return commands::FindCommand(control.name);
  }
  return nullptr;
}

// Presses the key with this caption, as its handler in the window does.
inline void PressKey(Calculator& calculator, CalculatorDisplays& displays, const std::string& caption) {
  const commands::Command* command = KeyCommand(caption);
  if (command == nullptr) throw std::invalid_argument("no key has the caption " + caption);
  commands::Dispatch(command->name, calculator, displays,
                     [] { throw std::logic_error("a key closed the window"); });
}

inline bool IsKey(const std::string& step) { return KeyCommand(step) != nullptr; }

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
