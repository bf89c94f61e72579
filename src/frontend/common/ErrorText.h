#pragma once

#include <exception>
#include <string>

namespace noruka {

// The message as the error box shows it: a "." is added when the last byte of
// the UTF-8 text is above "." (0x2E): every letter, digit and non-ASCII
// character, the ideographic full stop "。" included. A message that ends in
// the full stop itself, a space, a control character or an ASCII sign from
// "!" to "-" keeps its end; an empty message stays empty.
std::string WithFullStop(std::string message);

// The message of an error: the program's own message for an Exception (all of
// it, even past a NUL byte that a pasted text may carry), what() for any other
// error of the standard library's kind (std::bad_alloc and the like).
std::string ErrorMessage(const std::exception& error);

// The text of the error box for an error: its message with the full stop.
std::string ErrorBoxText(const std::exception& error);

}  // namespace noruka
