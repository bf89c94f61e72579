#pragma once

#include <exception>

namespace noruka::qt {

// Shows the error in the error box (stop icon, one OK button, the application
// title as caption, the message as plain text, with the full stop of
// common/ErrorText.h), modal for the whole program,
// and returns once it is dismissed; the window that was active before is
// active again afterwards. The message is the program's own for an
// Exception, what() for any other error of the standard library's kind
// (std::bad_alloc and the like). Once the session has ended, no box opens.
void ReportError(const std::exception& error);

}  // namespace noruka::qt
