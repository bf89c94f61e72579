#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "calculator/Calculator.h"
#include "calculator/CalculatorDisplays.h"

// What each key and menu command of the form does, once for every front-end:
// a window's handler hands its control's or menu item's name to Dispatch;
// only closing the window is the window's own.
namespace noruka::commands {

enum class Action {
  Add,       // 足
  Subtract,  // 引
  Multiply,  // 掛
  Divide,    // 割
  Answer,    // 答
  Clear,     // 消
  Store,     // 記
  Recall,    // 出
  Forget,    // 忘
  Exit,      // 終了
  About,     // 型式情報
  Usage,     // 使用のススメ
};

struct Command {
  // The control's or menu item's name in the form (common/FormLayout.h).
  std::string_view name;
  Action action;
};

inline constexpr std::array<Command, 12> kCommands{{
    {"Button1", Action::Add},
    {"Button2", Action::Subtract},
    {"Button3", Action::Multiply},
    {"Button4", Action::Divide},
    {"Button5", Action::Answer},
    {"Button7", Action::Clear},
    {"Button8", Action::Store},
    {"Button9", Action::Recall},
    {"Button10", Action::Forget},
    {"X1", Action::Exit},
    {"About1", Action::About},
    {"C1", Action::Usage},
}};

// The command of the control or menu item of that name; nullptr for a name
// that has none (a display, the panel, a menu of its own).
constexpr const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// Carries out one command: a key's calculator operation on `displays`, the
// notices of an information command one after the other (each once the one
// before it has been dismissed), or `close` for the exit command, which ends
// the window as its close box does. Errors leave as the calculator throws them.
void Run(Action action, Calculator& calculator, CalculatorDisplays& displays,
         const std::function<void()>& close);

// Runs the command of the control or menu item of that name, as each window's
// click handlers do; a name that has none does nothing.
void Dispatch(std::string_view name, Calculator& calculator, CalculatorDisplays& displays,
              const std::function<void()>& close);

// What the two displays show, as a window reads them, to tell which of them a
// command changed.
struct DisplayTexts {
  std::string entry;
  std::string memory;
};

// Dispatch, then `changed(entryChanged, memoryChanged)` where the command
// left a display's text other than it found it (`read` gives the texts): a
// screen reader is told each result once, also while the focus stays on the
// key, and hears a command that set a display more than once, or to the text
// it had, for what it changed. Also when the command ends in an error, before
// the error goes on to its box. Telling is best effort: a failure to read or
// tell leaves the result unannounced, never the command undone.
void DispatchTellingChanges(std::string_view name, Calculator& calculator, CalculatorDisplays& displays,
                            const std::function<void()>& close, const std::function<DisplayTexts()>& read,
                            const std::function<void(bool entryChanged, bool memoryChanged)>& changed);

}  // namespace noruka::commands
