/*
 * Turns a command name into a calculator key press, a notice or the closing of the window.
 * Dispatch looks the name up and Run carries the action out; DispatchTellingChanges wraps both
 * between two readings of the displays and reports which texts differ.
 */
#include "common/Commands.h"

#include <string>

#include "calculator/OperationCode.h"
#include "common/Texts.h"

namespace noruka::commands {

void Run(Action action, Calculator& calculator, CalculatorDisplays& displays,
         const std::function<void()>& close) {
  switch (action) {
    case Action::Add:
      calculator.PressOperator(OperationCode::Add, displays);
      return;
    case Action::Subtract:
      calculator.PressOperator(OperationCode::Subtract, displays);
      return;
    case Action::Multiply:
      calculator.PressOperator(OperationCode::Multiply, displays);
      return;
    case Action::Divide:
      calculator.PressOperator(OperationCode::Divide, displays);
      return;
    case Action::Answer:
      calculator.PressAnswer(displays);
      return;
    case Action::Clear:
      calculator.PressClear(displays);
      return;
    case Action::Store:
      calculator.MemoryStore(displays);
      return;
    case Action::Recall:
      calculator.MemoryRecall(displays);
      return;
    case Action::Forget:
      calculator.MemoryForget(displays);
      return;
    case Action::Exit:
      // Closing by the menu is closing by the close box: no question, nothing saved.
      close();
      return;
    case Action::About:
      displays.ShowNotice(std::string(texts::kAboutNotice));
      return;
    case Action::Usage:
      // ShowNotice returns only once dismissed, so the second notice follows the first.
      displays.ShowNotice(std::string(texts::kUsageNotice));
      displays.ShowNotice(std::string(texts::kClearFirstNotice));
      return;
  }
}

// A name that FindCommand does not know does nothing.
void Dispatch(std::string_view name, Calculator& calculator, CalculatorDisplays& displays,
              const std::function<void()>& close) {
  if (const Command* command = FindCommand(name)) Run(command->action, calculator, displays, close);
}

void DispatchTellingChanges(std::string_view name, Calculator& calculator, CalculatorDisplays& displays,
                            const std::function<void()>& close, const std::function<DisplayTexts()>& read,
                            const std::function<void(bool entryChanged, bool memoryChanged)>& changed) {
  DisplayTexts before;
  try {
    before = read();
  } catch (...) {
    // Without a first reading there is nothing to compare with, so the command runs unannounced;
    // its own exceptions still reach the caller.
    Dispatch(name, calculator, displays, close);
    return;
  }
  // Compares texts, not actions: clearing an entry of "5" reports (true, false), clearing one of
  // "0" reports nothing. After Exit it runs once close has returned.
  const auto tell = [&]() noexcept {
    try {
      const DisplayTexts after = read();
      const bool entryChanged = after.entry != before.entry;
      const bool memoryChanged = after.memory != before.memory;
      if (entryChanged || memoryChanged) changed(entryChanged, memoryChanged);
    } catch (...) {
      // The result stands, unannounced.
    }
  };
  try {
    Dispatch(name, calculator, displays, close);
  } catch (...) {
    // A key that throws may already have changed a display, so the change is told before the error
    // goes on. As tell lets nothing escape, the exception rethrown is the command's own.
    tell();
    throw;
  }
  tell();
}

}  // namespace noruka::commands
