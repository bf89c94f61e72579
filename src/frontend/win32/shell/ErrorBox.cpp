/*
 * Converts an exception's text to UTF-16 and shows it in a program-modal box.
 */
#include "shell/ErrorBox.h"

#include "common/ErrorText.h"
#include "common/Utf.h"
#include "shell/MessageBoxes.h"

namespace noruka::win32 {

void ReportError(const std::exception& error) {
  ShowProgramModalBox(ToWide(ErrorBoxText(error)), kErrorBoxStyle);
}

}  // namespace noruka::win32
