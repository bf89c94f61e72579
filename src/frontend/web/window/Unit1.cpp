#include "window/Unit1.h"

#include <emscripten.h>

#include <cstdlib>

#include "common/Commands.h"

// The page's side of the displays, the notice box and 終了: Module.page, the
// hooks of Form1.page in Unit1.js, which the page's start hands to the module.
// The entry's text comes well-formed (ModuleCall.js): the conversion to
// UTF-8 would join a lone surrogate with the unit after it.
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
// clang-format on

void TForm1::Click(std::string_view name) {
  noruka::commands::Dispatch(name, calculator_, *this, [] { PageClose(); });
}

std::string TForm1::EntryText() const {
  char* const text = PageEntryText();
  std::string copy(text);
  std::free(text);
  return copy;
}

void TForm1::SetEntryText(const std::string& text) { PageSetEntryText(text.c_str()); }

void TForm1::SetMemoryText(const std::string& text) { PageSetMemoryText(text.c_str()); }

void TForm1::ShowNotice(const std::string& text) { PageShowNotice(text.c_str()); }

void TForm1::FocusEntry() { PageFocusEntry(); }
