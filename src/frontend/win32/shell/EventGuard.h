#pragma once

#include <windows.h>

#include <exception>
#include <utility>

#include "shell/ErrorBox.h"

namespace noruka::win32 {

// The event-dispatch guard: no C++ exception crosses a window procedure or
// the message loop. A std::exception that escapes `handle` ends a mouse
// capture (no pressed key survives the error), is shown in the error box and
// is gone; the caller goes on with the next message.
template <class Handler>
void RunGuarded(Handler&& handle) noexcept {
  try {
    std::forward<Handler>(handle)();
  } catch (const std::exception& error) {
    try {
      if (const HWND capture = GetCapture(); capture != nullptr) {
        SendMessageW(capture, WM_CANCELMODE, 0, 0);
      }
      ReportError(error);
    } catch (const std::exception&) {
      // The box itself failed (no memory left for its text): nothing more
      // can be shown, and the program goes on.
    }
  }
}

// The same for a window procedure's body: its result, or `fallback` when an
// error escaped.
template <class Handler>
LRESULT GuardedResult(Handler&& handle, LRESULT fallback) noexcept {
  LRESULT result = fallback;
  RunGuarded([&] { result = std::forward<Handler>(handle)(); });
  return result;
}

}  // namespace noruka::win32
