#include "window/Display.h"

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/SingleLineText.h"
#include "shell/EventGuard.h"
#include "window/FocusTaken.h"

namespace noruka::win32 {
namespace {

// The text on the clipboard, if it holds one.
std::optional<std::wstring> ClipboardText(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return std::nullopt;
  std::optional<std::wstring> text;
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const auto* characters = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
  try {
    if (characters != nullptr) {
      // Up to its terminating null, and never past the memory's end.
      text.emplace(characters, wcsnlen(characters, GlobalSize(data) / sizeof(wchar_t)));
    }
  } catch (...) {
    GlobalUnlock(data);
    CloseClipboard();
    throw;
  }
  if (characters != nullptr) GlobalUnlock(data);
  CloseClipboard();
  return text;
}

// A display is a single-line field. The edit control cuts a pasted text only
// at its first "\n", and a text set from outside not at all: every text that
// arrives is kept up to its first line break by the rule every front-end
// shares (a lone "\r", a form feed, U+2028 and the like included).
LRESULT CALLBACK DisplayProcedure(HWND display, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) noexcept {
  return GuardedResult(
      [&]() -> LRESULT {
        switch (message) {
          case WM_PASTE:
            if ((GetWindowLongPtrW(display, GWL_STYLE) & ES_READONLY) != 0) break;
            if (const std::optional<std::wstring> text = ClipboardText(display)) {
              const std::wstring line(FirstLine(std::wstring_view(*text)));
              // As a paste: it replaces the selection and can be undone.
              SendMessageW(display, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
              return 0;
            }
            break;
          case WM_SETTEXT:
            if (lParam != 0) {
              const std::wstring_view text(reinterpret_cast<const wchar_t*>(lParam));
              const std::wstring_view line = FirstLine(text);
              if (line.size() != text.size()) {
                const std::wstring kept(line);
                return DefSubclassProc(display, message, wParam, reinterpret_cast<LPARAM>(kept.c_str()));
              }
            }
            break;
          case WM_SETFOCUS:
            return TakeFocusAndTell(display, wParam, lParam);
          case WM_NCDESTROY:
            RemoveWindowSubclass(display, DisplayProcedure, 0);
            break;
          default:
            break;
        }
        return DefSubclassProc(display, message, wParam, lParam);
      },
      0);
}

}  // namespace

void MakeDisplay(HWND edit) {
  // No length limit: 0 lifts the control's default of 32767 characters.
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  SetWindowSubclass(edit, DisplayProcedure, 0, 0);
}

}  // namespace noruka::win32
