#include "shell/ErrorBox.h"

#include "numbertext/Exceptions.h"
#include "shell/MessageBoxes.h"
#include "shell/WideText.h"

namespace noruka::win32 {

std::string WithFullStop(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > 0x2E) {
    message += '.';
  }
  return message;
}

void ReportError(const std::exception& error) {
  const auto* own = dynamic_cast<const Exception*>(&error);
  ShowProgramModalBox(Widen(WithFullStop(own != nullptr ? own->Message() : error.what())), kErrorBoxStyle);
}

}  // namespace noruka::win32
