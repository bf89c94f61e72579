#include "shell/SessionEnd.h"

namespace noruka::win32 {

namespace {

bool sessionEnding = false;

}  // namespace

bool SessionEnding() noexcept { return sessionEnding; }

bool HandleSessionEnd(UINT message, WPARAM wParam, LRESULT& result) noexcept {
  switch (message) {
    case WM_QUERYENDSESSION:
      sessionEnding = true;
      result = TRUE;
      return true;
    case WM_ENDSESSION:
      if (wParam != FALSE) {
        // Nothing to save and nothing to ask: the process ends here, from
        // whatever box or menu loop it is in, with exit code 0.
        ExitProcess(0);
      }
      sessionEnding = false;
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace noruka::win32
