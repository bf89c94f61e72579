// The WebAssembly module behind the page: one calculator, the page's two
// displays, the notice box and the focus as its CalculatorDisplays, and the
// event-dispatch guard around each key and menu command. The page's script
// (site/noruka.js) provides the hooks that the EM_JS functions below call.

#include <emscripten.h>

#include <cstdlib>
#include <cwctype>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "binding/Utf.h"
#include "calculator/Calculator.h"
#include "calculator/CalculatorDisplays.h"
#include "common/ApplicationTitle.h"
#include "common/Commands.h"
#include "common/DecimalMark.h"
#include "common/ErrorText.h"
#include "common/SingleLineText.h"
#include "numbertext/NumberFormatSettings.h"

// clang-format off
EM_JS(char*, PageEntryText, (), {
  const text = Module.page.entryText();
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(void, PageSetEntryText, (const char* text), { Module.page.setEntryText(UTF8ToString(text)); });
EM_JS(void, PageSetMemoryText, (const char* text), { Module.page.setMemoryText(UTF8ToString(text)); });
EM_JS(void, PageFocusEntry, (), { Module.page.focusEntry(); });
EM_JS(void, PageClose, (), { Module.page.close(); });
// The key's work waits here, unwound by Asyncify, until the box is closed.
EM_ASYNC_JS(void, PageShowNotice, (const char* text), { await Module.page.showNotice(UTF8ToString(text)); });
EM_ASYNC_JS(void, PageShowError, (const char* text), { await Module.page.showError(UTF8ToString(text)); });
// clang-format on

namespace noruka::web {
namespace {

class PageDisplays final : public CalculatorDisplays {
public:
  std::string EntryText() const override {
    char* const text = PageEntryText();
    std::string copy(text);
    std::free(text);
    return copy;
  }
  void SetEntryText(const std::string& text) override { PageSetEntryText(text.c_str()); }
  void SetMemoryText(const std::string& text) override { PageSetMemoryText(text.c_str()); }
  void ShowNotice(const std::string& text) override { PageShowNotice(text.c_str()); }
  void FocusEntry() override { PageFocusEntry(); }
};

Calculator calculator;
PageDisplays displays;
std::string result;  // what the last call that returns a text returned

char32_t LowerCase(char32_t c) { return static_cast<char32_t>(std::towlower(static_cast<std::wint_t>(c))); }

// The event-dispatch guard: an error of the core leaves the command where it
// arose, the error box shows it, and the page goes on.
void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    PageShowError(ErrorBoxText(error).c_str());
  }
}

void Click(std::string_view name) {
  RunGuarded([name] {
    const commands::Command* command = commands::FindCommand(name);
    if (command == nullptr) return;
    commands::Run(command->action, calculator, displays, [] { PageClose(); });
  });
}

const char* Returned(std::string text) {
  result = std::move(text);
  return result.c_str();
}

const char* Title(std::string_view path) {
  return Returned(ToUtf8(DeriveApplicationTitle(ToUtf16(path), u'/', LowerCase)));
}

}  // namespace
}  // namespace noruka::web

extern "C" {

// The key or menu command of that form-designer name, inside the event guard.
EMSCRIPTEN_KEEPALIVE void noruka_click(const char* name) { noruka::web::Click(name); }

// The decimal separator of the browser's language, as Intl gives it.
EMSCRIPTEN_KEEPALIVE void noruka_set_decimal_separator(const char* separator) {
  noruka::CurrentNumberFormatSettings().DecimalMark = noruka::DecimalMarkFrom(std::string_view(separator));
}

// The title for the page's file name (a path with "/" separators), UTF-8.
EMSCRIPTEN_KEEPALIVE const char* noruka_title(const char* path) { return noruka::web::Title(path); }

// An error message of the page's own as the error box shows it.
EMSCRIPTEN_KEEPALIVE const char* noruka_error_text(const char* message) {
  return noruka::web::Returned(noruka::WithFullStop(message));
}

// A pasted text as a display keeps it: up to its first line break.
EMSCRIPTEN_KEEPALIVE const char* noruka_first_line(const char* text) {
  return noruka::web::Returned(std::string(noruka::FirstLine(std::string_view(text))));
}

}  // extern "C"
