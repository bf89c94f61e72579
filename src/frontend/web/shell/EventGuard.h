#pragma once

#include <exception>
#include <utility>

#include "shell/ErrorBox.h"

namespace noruka::web {

// The event-dispatch guard: no C++ exception reaches the page's script. A
// std::exception that escapes `handle` is shown in the error box and is
// gone; the page goes on with whatever state the handler left.
template <class Handler>
void RunGuarded(Handler&& handle) {
  try {
    std::forward<Handler>(handle)();
  } catch (const std::exception& error) {
    ReportError(error);
  }
}

}  // namespace noruka::web
