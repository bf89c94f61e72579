#pragma once

namespace noruka {

// How whoever started the program asked for its window to be shown: the show
// value of the process's start-up information (Windows' SW_ numbers).
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowMinimizedWithoutActivation = 7;
// Show in the default way: what a start-up information without a request
// stands for, and what every platform without one passes.
inline constexpr int kShowDefault = 10;

// What the main window does with a show request.
enum class ShowState {
  Normal,                      // shown at its designed place, activated
  Maximized,                   // shown maximized, activated
  MinimizedWithoutActivation,  // only the task-bar entry; restoring it shows the window
};

// kShowMaximized maximizes, kShowMinimizedWithoutActivation minimizes without
// activating; every other value (the other minimizing ones included) changes
// nothing: the window is shown normally.
constexpr ShowState ShowStateFor(int showRequest) noexcept {
  switch (showRequest) {
    case kShowMaximized:
      return ShowState::Maximized;
    case kShowMinimizedWithoutActivation:
      return ShowState::MinimizedWithoutActivation;
    default:
      return ShowState::Normal;
  }
}

// The show request from the start-up information: its show value when it says
// that it carries one (STARTF_USESHOWWINDOW), kShowDefault otherwise.
constexpr int ShowRequestFrom(bool carriesShowValue, int showValue) noexcept {
  return carriesShowValue ? showValue : kShowDefault;
}

}  // namespace noruka
