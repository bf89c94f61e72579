#include "shell/ErrorBox.h"

#include <emscripten.h>

#include "common/ErrorText.h"

// Module.shell: the shell's functions (MessageBoxes.js) that the page's start
// hands to the module when it creates it.
// clang-format off
// The key's work waits here, unwound by Asyncify, until the box is closed.
EM_ASYNC_JS(void, PageShowError, (const char* text), { await Module.shell.showError(UTF8ToString(text)); });
// clang-format on

namespace noruka::web {

void ReportError(const std::exception& error) { PageShowError(ErrorBoxText(error).c_str()); }

}  // namespace noruka::web
