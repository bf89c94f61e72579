#pragma once

#include <exception>
#include <string>

namespace noruka::win32 {

// The message as the error box shows it: a "." is added when the last byte of
// the UTF-8 text is above "." (every letter, digit and non-ASCII character,
// "。" included); an empty message stays empty.
std::string WithFullStop(std::string message);

// Shows the error in the error box (stop icon, one OK button, the application
// title as caption), modal for the whole program, and returns once it is
// dismissed. The message is the program's own for a noruka::Exception and
// what() for any other standard exception.
void ReportError(const std::exception& error);

}  // namespace noruka::win32
