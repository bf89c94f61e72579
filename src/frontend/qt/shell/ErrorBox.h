#pragma once

#include <exception>
#include <string>

namespace noruka {

// The message as the error box shows it: a "." is added when the last byte of
// the UTF-8 text is above "." (every letter, digit and non-ASCII character,
// "。" included); an empty message stays empty.
std::string WithFullStop(std::string message);

// Shows the error in the error box (stop icon, one OK button, the application
// title as caption, the message as plain text), modal for the whole program,
// and returns once it is dismissed; the window that was active before is
// active again afterwards. The message is the program's own for an
// Exception, what() for any other error of the standard library's kind
// (std::bad_alloc and the like). Once the session has ended, no box opens.
void ReportError(const std::exception& error);

}  // namespace noruka
