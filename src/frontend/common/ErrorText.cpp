#include "common/ErrorText.h"

#include "numbertext/Exceptions.h"

namespace noruka {

std::string WithFullStop(std::string message) {
  // Byte by byte, unsigned: a multi-byte character's last byte is above 0x7F.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > 0x2E) {
    message += '.';
  }
  return message;
}

std::string ErrorMessage(const std::exception& error) {
  if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
  return error.what();
}

std::string ErrorBoxText(const std::exception& error) { return WithFullStop(ErrorMessage(error)); }

}  // namespace noruka
