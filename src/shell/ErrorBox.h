#pragma once

#include <string>

namespace noruka {

class Exception;

// The message as the error box shows it: a "." is added when the last byte of
// the UTF-8 text is above "." (every letter, digit and non-ASCII character,
// "。" included); an empty message stays empty.
std::string WithFullStop(std::string message);

// Shows the error in the error box (stop icon, one OK button, the application
// title as caption, the message as plain text), modal for the whole program,
// and returns once it is dismissed; the window that was active before is
// active again afterwards.
void ReportError(const Exception& error);

}  // namespace noruka
