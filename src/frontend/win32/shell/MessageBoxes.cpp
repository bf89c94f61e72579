#include "shell/MessageBoxes.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shell/ApplicationTitle.h"
#include "shell/EventGuard.h"
#include "shell/Resolution.h"
#include "shell/SessionEnd.h"
#include "shell/TApplication.h"

namespace noruka::win32 {

namespace {

BOOL CALLBACK DisableOne(HWND window, LPARAM list) {
  // Only windows disabled here are listed, so one that was already disabled stays so afterwards.
  if (IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  }
  return TRUE;
}

// Disables the thread's windows for as long as it lives, even when the box
// fails to open.
class ProgramDisabled {
public:
  ProgramDisabled() {
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&windows_));
  }
  ~ProgramDisabled() {
    for (HWND window : windows_) {
      // A listed window may have been destroyed while the box was open.
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
  }
  ProgramDisabled(const ProgramDisabled&) = delete;
  ProgramDisabled& operator=(const ProgramDisabled&) = delete;

private:
  std::vector<HWND> windows_;
};

RECT WorkAreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  return info.rcWork;
}

bool OnItsWorkArea(HWND window) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return true;
  const RECT work = WorkAreaOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
  return rect.left >= work.left && rect.top >= work.top && rect.right <= work.right &&
         rect.bottom <= work.bottom;
}

// The message box that MessageBoxW is making, looked at once it has laid
// itself out for its text (WM_INITDIALOG has returned) and before it shows.
struct LayoutCheck {
  HWND box = nullptr;
  bool fits = true;
};
// The innermost check under way on the program's one thread.
LayoutCheck* checking = nullptr;

// Keeps a box that does not fit from ever showing: the system shows a
// dialog once it has initialised, even one that has been ended meanwhile.
LRESULT CALLBACK NeverShown(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) noexcept {
  if (message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~UINT{SWP_SHOWWINDOW};
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, NeverShown, 0);
  return DefSubclassProc(box, message, wParam, lParam);
}

LRESULT CALLBACK CheckLayout(int code, WPARAM wParam, LPARAM lParam) noexcept {
  const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && checking != nullptr && checking->box == nullptr &&
      sent->message == WM_INITDIALOG) {
    checking->box = sent->hwnd;
    if (!OnItsWorkArea(sent->hwnd)) {
      checking->fits = false;
      SetWindowSubclass(sent->hwnd, NeverShown, 0, 0);
      EndDialog(sent->hwnd, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// MessageBoxW's box, where it lies on its monitor's work area as it lays
// itself out; false, nothing shown, where it would not (a long text in one
// word runs on in one line, a long text in many words grows the box past the
// screen's bottom, and its button and close box with it).
bool ShowMessageBoxThatFits(const std::wstring& text, UINT style) {
  LayoutCheck check;
  LayoutCheck* const outer = std::exchange(checking, &check);
  const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, CheckLayout, nullptr, GetCurrentThreadId());
  MessageBoxW(TaskBarWindow(), text.c_str(), ApplicationTitle().c_str(), style);
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  checking = outer;
  return check.fits;
}

// The box for a text that does not fit: the same caption, icon and OK
// button, the text in a read-only view that wraps it (a long word too) and
// scrolls, the box three quarters of the monitor's work area.
struct LongBox {
  const std::wstring& text;
  UINT style;
  HMONITOR monitor;
  HFONT font = nullptr;
};

constexpr int kLongBoxIconId = 20;
constexpr int kLongBoxTextId = 21;

HWND MakeChild(HWND box, const wchar_t* className, const wchar_t* text, DWORD style, int id,
               const RECT& place, HFONT font) {
  const HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                     place.right - place.left, place.bottom - place.top, box,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (child != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// The text in lines that fit the view's width, broken after the last space
// that fits, or anywhere in a word too long for a line: the edit control
// wraps a long paragraph in a time that grows with its square, and one of
// many short lines at once.
std::wstring InLines(HWND view, HFONT font, const std::wstring& text) {
  RECT format{};
  SendMessageW(view, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  // A little room for the control's own rounding.
  const int width = std::max<int>(1, format.right - format.left - 2);
  const HDC dc = GetDC(view);
  const HGDIOBJ previous = SelectObject(dc, font);
  std::wstring lines;
  // No line holds more than this many characters: measured in pieces.
  constexpr std::size_t kPiece = 4096;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t piece = std::min(kPiece, text.size() - start);
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.data() + start, static_cast<int>(piece), width, &fit, nullptr, &size);
    std::size_t end = start + std::max<std::size_t>(1, static_cast<std::size_t>(fit));
    if (end < text.size()) {
      const std::size_t space = text.find_last_of(L' ', end - 1);
      if (space != std::wstring::npos && space >= start) end = space + 1;
    }
    if (!lines.empty()) lines += L"\r\n";
    lines.append(text, start, end - start);
    start = end;
  }
  SelectObject(dc, previous);
  ReleaseDC(view, dc);
  return lines;
}

// The view's text is the text given, whole and as it was, to whoever asks
// (a screen reader, a test), whatever lines it is shown in.
LRESULT CALLBACK GivenText(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) noexcept {
  const std::wstring& text = *reinterpret_cast<const std::wstring*>(data);
  switch (message) {
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(text.size());
    case WM_GETTEXT: {
      if (wParam == 0 || lParam == 0) return 0;
      const std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      text.copy(buffer, copied);
      buffer[copied] = L'\0';
      return static_cast<LRESULT>(copied);
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(view, GivenText, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(view, message, wParam, lParam);
}

void LayOutLongBox(HWND box, LongBox& parts) {
  SetWindowTextW(box, ApplicationTitle().c_str());
  const RECT work = WorkAreaOf(parts.monitor);
  const int workWidth = work.right - work.left;
  const int workHeight = work.bottom - work.top;
  SetWindowPos(box, nullptr, work.left + workWidth / 8, work.top + workHeight / 8, workWidth * 3 / 4,
               workHeight * 3 / 4, SWP_NOZORDER | SWP_NOACTIVATE);

  // The system's message font at the box's resolution, and the margins and
  // button that a message box derives from it (in dialog units: 7 apart, the
  // button 50 by 14).
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, WindowDpi(box), SystemDpi());
  parts.font = CreateFontIndirectW(&metrics.lfMessageFont);
  const HDC dc = GetDC(box);
  const HGDIOBJ previous = SelectObject(dc, parts.font);
  TEXTMETRICW font{};
  GetTextMetricsW(dc, &font);
  SIZE letters{};
  GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  SelectObject(dc, previous);
  ReleaseDC(box, dc);
  const int unitX = (letters.cx / 26 + 1) / 2;
  const int unitY = font.tmHeight;
  const int margin = MulDiv(7, unitY, 8);
  const SIZE button{MulDiv(50, unitX, 4), MulDiv(14, unitY, 8)};

  RECT client{};
  GetClientRect(box, &client);
  int textLeft = margin;
  if ((parts.style & MB_ICONMASK) == MB_ICONSTOP) {
    const int size = GetSystemMetrics(SM_CXICON);
    const HWND icon = MakeChild(box, L"Static", nullptr, SS_ICON, kLongBoxIconId,
                                {margin, margin, margin + size, margin + size}, parts.font);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    textLeft += size + margin;
  }
  const RECT textPlace{textLeft, margin, client.right - margin, client.bottom - 2 * margin - button.cy};
  const HWND view = MakeChild(box, L"Edit", nullptr, WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                              kLongBoxTextId, textPlace, parts.font);
  // No length limit (the control's own is 32767 characters), then the text.
  SendMessageW(view, EM_SETLIMITTEXT, 0, 0);
  SetWindowTextW(view, InLines(view, parts.font, parts.text).c_str());
  SetWindowSubclass(view, GivenText, 0, reinterpret_cast<DWORD_PTR>(&parts.text));
  const int buttonLeft = (client.right - button.cx) / 2;
  const int buttonTop = client.bottom - margin - button.cy;
  const HWND ok =
      MakeChild(box, L"Button", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
                {buttonLeft, buttonTop, buttonLeft + button.cx, buttonTop + button.cy}, parts.font);
  SendMessageW(box, DM_SETDEFID, IDOK, 0);
  SetFocus(ok);
}

INT_PTR CALLBACK LongBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  LRESULT sessionResult = 0;
  if (HandleSessionEnd(message, wParam, sessionResult)) {
    SetWindowLongPtrW(box, DWLP_MSGRESULT, sessionResult);
    return TRUE;
  }
  return GuardedResult(
      [&]() -> INT_PTR {
        switch (message) {
          case WM_INITDIALOG:
            LayOutLongBox(box, *reinterpret_cast<LongBox*>(lParam));
            return FALSE;  // the focus is on OK already
          case WM_COMMAND:
            // OK, Enter (the default button) and Escape alike.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(box, IDOK);
            return TRUE;
          case WM_CLOSE:
            EndDialog(box, IDOK);
            return TRUE;
          default:
            return FALSE;
        }
      },
      FALSE);
}

void ShowLongTextBox(const std::wstring& text, UINT style, HMONITOR monitor) {
  // A dialog of the system's class with no controls of its own yet: they are
  // made at the box's resolution once it is on its monitor.
  struct alignas(DWORD) {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
  } layout{};
  layout.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  LongBox parts{text, style, monitor};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &layout.dialog, TaskBarWindow(), LongBoxProcedure,
                          reinterpret_cast<LPARAM>(&parts));
  if (parts.font != nullptr) DeleteObject(parts.font);
}

}  // namespace

void ShowProgramModalBox(std::wstring_view text, UINT style) {
  if (SessionEnding()) return;
  const std::wstring message(text);
  const HWND previouslyActive = GetActiveWindow();
  const HMONITOR monitor = MonitorFromWindow(previouslyActive != nullptr ? previouslyActive : TaskBarWindow(),
                                             MONITOR_DEFAULTTOPRIMARY);
  {
    const ProgramDisabled disabled;
    if (!ShowMessageBoxThatFits(message, style) && !SessionEnding()) ShowLongTextBox(message, style, monitor);
  }
  if (previouslyActive != nullptr && IsWindow(previouslyActive) && IsWindowVisible(previouslyActive)) {
    SetActiveWindow(previouslyActive);
  }
}

}  // namespace noruka::win32
