#pragma once

#include <exception>

namespace noruka::win32 {

// Shows the error in the error box (stop icon, one OK button, the application
// title as caption), modal for the whole program, and returns once it is
// dismissed. The text is the one every front-end shows for an error
// (common/ErrorText.h): its message with the full stop.
void ReportError(const std::exception& error);

}  // namespace noruka::win32
