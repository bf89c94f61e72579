#pragma once

namespace noruka::win32 {

// How whoever started the program asked for its window to be shown.
inline constexpr int kShowMaximized = 3;                   // SW_SHOWMAXIMIZED
inline constexpr int kShowMinimizedWithoutActivation = 7;  // SW_SHOWMINNOACTIVE
inline constexpr int kShowDefault = 10;                    // SW_SHOWDEFAULT

// The show value of the process's start-up information when it carries one
// (STARTF_USESHOWWINDOW), kShowDefault otherwise.
int StartupShowRequest() noexcept;

}  // namespace noruka::win32
