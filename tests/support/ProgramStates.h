#pragma once

#include <array>
#include <ostream>

namespace noruka::test {

// Where an end-to-end test brings the program before it ends it or reads its
// task-bar entry: no box, each notice, the error box, or a menu open. The Qt
// and the Win32 programs' tests go through the same states.
enum class ProgramState {
  NoBox,
  InformationNotice,
  FirstUsageNotice,
  SecondUsageNotice,
  ZeroDivisorNotice,
  ErrorBox,
  OpenMenu
};

inline constexpr std::array kProgramStates{ProgramState::NoBox,
                                           ProgramState::InformationNotice,
                                           ProgramState::FirstUsageNotice,
                                           ProgramState::SecondUsageNotice,
                                           ProgramState::ZeroDivisorNotice,
                                           ProgramState::ErrorBox,
                                           ProgramState::OpenMenu};

// The state's name, as the tests' names carry it.
constexpr const char* NameOf(ProgramState state) {
  switch (state) {
    case ProgramState::NoBox:
      return "NoBox";
    case ProgramState::InformationNotice:
      return "InformationNotice";
    case ProgramState::FirstUsageNotice:
      return "FirstUsageNotice";
    case ProgramState::SecondUsageNotice:
      return "SecondUsageNotice";
    case ProgramState::ZeroDivisorNotice:
      return "ZeroDivisorNotice";
    case ProgramState::ErrorBox:
      return "ErrorBox";
    case ProgramState::OpenMenu:
      return "OpenMenu";
  }
  return "?";
}

// For GoogleTest's messages: the state by its name.
inline void PrintTo(ProgramState state, std::ostream* out) { *out << NameOf(state); }

// Whether the program shows a box in the state.
constexpr bool ShowsABox(ProgramState state) {
  return state != ProgramState::NoBox && state != ProgramState::OpenMenu;
}

}  // namespace noruka::test
