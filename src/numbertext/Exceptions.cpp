/*
 * Builds each error's text as an owned string and hands it up the constructor chain to the base,
 * whose single copy serves every later read.
 */
#include "numbertext/Exceptions.h"

#include <utility>

namespace noruka {

Exception::Exception(std::string message) : message_(std::move(message)) {}

EConvertError EConvertError::NotANumber(std::string_view text) {
  std::string message;
  // Room for all three parts, so no append reallocates; an empty text still yields both quotes.
  message.reserve(messages::kNotANumberBefore.size() + text.size() + messages::kNotANumberAfter.size());
  message.append(messages::kNotANumberBefore);
  message.append(text);
  message.append(messages::kNotANumberAfter);
  return EConvertError(std::move(message));
}

EZeroDivide::EZeroDivide() : EMathError(std::string(messages::kZeroDivide)) {}
EInvalidOp::EInvalidOp() : EMathError(std::string(messages::kInvalidOp)) {}
EOverflow::EOverflow() : EMathError(std::string(messages::kOverflow)) {}

}  // namespace noruka
