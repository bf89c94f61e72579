// The module's entry points, which the page's script calls: the one form of
// the page, each key and menu command inside the event guard, and the
// shell's rules for the title, the decimal mark and the page's own errors.

#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>

#include "common/ErrorText.h"
#include "common/SingleLineText.h"
#include "shell/ApplicationTitle.h"
#include "shell/EventGuard.h"
#include "shell/LocaleSettings.h"
#include "window/Unit1.h"

namespace {

TForm1 Form1;
std::string result;  // what the last call that returns a text returned

const char* Returned(std::string text) {
  result = std::move(text);
  return result.c_str();
}

}  // namespace

extern "C" {

// The key or menu command of that form-designer name, inside the event guard.
EMSCRIPTEN_KEEPALIVE void noruka_click(const char* name) {
  noruka::web::RunGuarded([name] { Form1.Click(name); });
}

// The decimal separator of the browser's language, as Intl gives it.
EMSCRIPTEN_KEEPALIVE void noruka_set_decimal_separator(const char* separator) {
  noruka::web::ReadNumberFormatSettings(separator);
}

// The title for the page's file name (a path with "/" separators), UTF-8.
EMSCRIPTEN_KEEPALIVE const char* noruka_title(const char* path) {
  return Returned(noruka::web::DeriveApplicationTitle(path));
}

// An error message of the page's own as the error box shows it.
EMSCRIPTEN_KEEPALIVE const char* noruka_error_text(const char* message) {
  return Returned(noruka::WithFullStop(message));
}

// A pasted text as a display keeps it: up to its first line break.
EMSCRIPTEN_KEEPALIVE const char* noruka_first_line(const char* text) {
  return Returned(std::string(noruka::FirstLine(std::string_view(text))));
}

}  // extern "C"
