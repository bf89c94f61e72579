#include "shell/ErrorBox.h"

#include "common/ErrorText.h"
#include "shell/MessageBoxes.h"
#include "shell/WideText.h"

namespace noruka::win32 {

void ReportError(const std::exception& error) {
  ShowProgramModalBox(Widen(ErrorBoxText(error)), kErrorBoxStyle);
}

}  // namespace noruka::win32
