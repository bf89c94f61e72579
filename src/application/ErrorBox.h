#pragma once

#include <string>

namespace noruka {

class Exception;

// The message as the error box shows it: a "." is added when the last
// character is above "." (every letter, digit and non-ASCII character).
std::string WithFullStop(std::string message);

// Shows the error in the modal error box (stop icon, one OK button, the
// application title as caption) and returns once it is dismissed; the window
// that was active before is active again afterwards.
void ReportError(const Exception& error);

}  // namespace noruka
