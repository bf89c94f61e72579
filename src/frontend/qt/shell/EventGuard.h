#pragma once

#include <functional>

namespace noruka::qt {

// Runs one event's handling. An Exception, or any other std::exception such as
// std::bad_alloc, that escapes it is reported in the error box here and goes
// no further: exceptions never cross Qt's frames.
// The program goes on with whatever state the handler left.
void RunGuarded(const std::function<void()>& handler) noexcept;

}  // namespace noruka::qt
