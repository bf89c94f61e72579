#include "window/TButton.h"

#include <commctrl.h>

#include "shell/EventGuard.h"
#include "window/FocusTaken.h"

namespace noruka::win32 {
namespace {

bool ModifierDown() { return (GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) < 0; }

// Enter for the key that has the focus only: one sent to a key elsewhere goes
// the dialog manager's way.
bool PlainEnter(HWND key, UINT message, WPARAM wParam) {
  return message == WM_KEYDOWN && wParam == VK_RETURN && !ModifierDown() && GetFocus() == key;
}

// The character Enter makes once the key has taken its press.
bool EnterCharacter(UINT message, WPARAM wParam) { return message == WM_CHAR && wParam == L'\r'; }

// The dialog manager asks the focused control, with the message in hand,
// whether it wants the message: the key wants a plain Enter, and the
// character that follows it, which it swallows.
LRESULT CALLBACK KeyProcedure(HWND key, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) noexcept {
  return GuardedResult(
      [&]() -> LRESULT {
        switch (message) {
          case WM_GETDLGCODE:
            if (const auto* asked = reinterpret_cast<const MSG*>(lParam);
                asked != nullptr && (PlainEnter(key, asked->message, asked->wParam) ||
                                     EnterCharacter(asked->message, asked->wParam))) {
              return DefSubclassProc(key, message, wParam, lParam) | DLGC_WANTMESSAGE;
            }
            break;
          case WM_KEYDOWN:
            if (PlainEnter(key, message, wParam)) {
              SendMessageW(GetParent(key), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(key), BN_CLICKED),
                           reinterpret_cast<LPARAM>(key));
              return 0;
            }
            break;
          case WM_CHAR:
            if (EnterCharacter(message, wParam)) return 0;
            break;
          case WM_SETFOCUS:
            return TakeFocusAndTell(key, wParam, lParam);
          case WM_NCDESTROY:
            RemoveWindowSubclass(key, KeyProcedure, 0);
            break;
          default:
            break;
        }
        return DefSubclassProc(key, message, wParam, lParam);
      },
      0);
}

}  // namespace

void MakeKey(HWND button) { SetWindowSubclass(button, KeyProcedure, 0, 0); }

}  // namespace noruka::win32
