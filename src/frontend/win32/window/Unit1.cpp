#include "window/Unit1.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "common/Commands.h"
#include "common/FormScaling.h"
#include "common/Texts.h"
#include "common/Utf.h"
#include "shell/EventGuard.h"
#include "shell/MessageBoxes.h"
#include "shell/Resolution.h"
#include "shell/SessionEnd.h"
#include "shell/SystemError.h"
#include "shell/TApplication.h"
#include "shell/WideText.h"
#include "window/Accessibility.h"
#include "window/Display.h"
#include "window/FocusTaken.h"
#include "window/TButton.h"
#include "window/VisualStyle.h"

TForm1* Form1 = nullptr;

namespace {

namespace form = noruka::form;
using noruka::ToWide;

constexpr wchar_t kFormClass[] = L"TForm1";
constexpr wchar_t kPanelClass[] = L"TPanel";
// Controls are numbered from here in the order of the layout table; the
// numbers stay clear of IDOK and IDCANCEL, which the dialog manager sends for
// Enter and Esc.
constexpr int kFirstControlId = 100;

using Handler = void (TForm1::*)();

int ControlId(std::size_t index) { return kFirstControlId + static_cast<int>(index); }

std::size_t IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    if (form::kControls[i].name == name) return i;
  }
  return form::kControls.size();
}

COLORREF ColourOf(form::Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

bool IsDisplay(HWND control) {
  return control != nullptr && lstrcmpiW(noruka::win32::ClassOf(control).c_str(), L"Edit") == 0;
}

void RegisterClasses(HINSTANCE instance, WNDPROC form, WNDPROC panel, HICON icon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);

  windowClass.lpfnWndProc = form;
  windowClass.hIcon = icon;
  windowClass.lpszClassName = kFormClass;
  RegisterClassExW(&windowClass);

  windowClass.lpfnWndProc = panel;
  windowClass.hIcon = nullptr;
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kPanelClass;
  RegisterClassExW(&windowClass);
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, HWND owner, HICON icon)
    : background_(CreateSolidBrush(ColourOf(form::kFormColour))) {
  RegisterClasses(instance, Procedure, PanelProcedure, icon);
  CreateMenuBar();
  // The outer size is given whole, frame, caption bar and menu bar included,
  // and is never scaled; the window is placed exactly, not by the system.
  window_.reset(
      CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, ToWide(noruka::texts::kMainWindowCaption).c_str(),
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, form::kFormRect.left, form::kFormRect.top,
                      form::kFormRect.width, form::kFormRect.height, owner, menu_, instance, this));
  if (window_ == nullptr)
    noruka::win32::ThrowLastError(std::string("ウィンドウ ") + std::string(form::kFormName) +
                                  " を作成できません");
  // The window destroys its menu bar from now on.
  (void)menuBar_.release();
  // Each control is made at its place and with its font for the form's
  // resolution: placing and dressing it afterwards would cost every control a
  // second round of window messages before the window is first shown.
  Rescale(noruka::win32::WindowDpi(handle_));
  CreateControls(instance);
  // Both displays: the memory keys change only the memory display, and the
  // focus stays on the key, so the memory display has to speak for itself.
  entryRegion_.emplace(Control("Edit1"));
  memoryRegion_.emplace(Control("Edit2"));
  UpdateScrollBars();
}

TForm1::~TForm1() = default;

HWND TForm1::Control(std::string_view name) const noexcept {
  const std::size_t index = IndexOf(name);
  return index < controls_.size() ? controls_[index] : nullptr;
}

int TForm1::MenuCommandId(std::string_view name) noexcept {
  for (std::size_t i = 0; i < form::kMenuItems.size(); ++i) {
    if (form::kMenuItems[i].name == name && !form::kMenuItems[i].parent.empty()) {
      return kFirstMenuCommandId + static_cast<int>(i);
    }
  }
  return 0;
}

const noruka::win32::PoliteLiveRegion* TForm1::LiveRegion(std::string_view name) const noexcept {
  if (name == "Edit1" && entryRegion_) return &*entryRegion_;
  if (name == "Edit2" && memoryRegion_) return &*memoryRegion_;
  return nullptr;
}

void TForm1::CreateMenuBar() {
  // The menu bar from the form's table: each menu with its commands, in order.
  menuBar_.reset(CreateMenu());
  menu_ = menuBar_.get();
  if (menu_ == nullptr) noruka::win32::ThrowLastError("メニューを作成できません");
  for (const form::MenuItem& item : form::kMenuItems) {
    if (!item.parent.empty()) continue;
    // Held until the bar holds it, which then destroys it with itself.
    noruka::win32::UniqueMenu popupHolder(CreatePopupMenu());
    const HMENU popup = popupHolder.get();
    if (popup == nullptr) noruka::win32::ThrowLastError("メニューを作成できません");
    for (const form::MenuItem& command : form::kMenuItems) {
      if (command.parent != item.name) continue;
      AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(MenuCommandId(command.name)),
                  ToWide(command.caption).c_str());
    }
    if (!AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), ToWide(item.caption).c_str())) {
      noruka::win32::ThrowLastError("メニューを作成できません");
    }
    (void)popupHolder.release();
  }
}

void TForm1::CreateControls(HINSTANCE instance) {
  // Each parent's children are created in their tab order: the dialog
  // manager's Tab follows the order of creation (the z-order). The panel
  // comes before its children, which Tab reaches right after what precedes it.
  std::vector<std::size_t> order(form::kControls.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  const auto rank = [](std::size_t i) {
    const form::Control& control = form::kControls[i];
    const int parent = control.parent == form::Parent::Panel1 ? 1 : 0;
    return std::pair{parent, control.tabOrder.value_or(-1)};
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });

  for (const std::size_t i : order) {
    const form::Control& control = form::kControls[i];
    const HWND parent = control.parent == form::Parent::Panel1 ? Control("Panel1") : handle_;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD extended = 0;
    const wchar_t* className = L"Button";
    switch (control.kind) {
      case form::Kind::Button:
        // A push button draws its caption in the desktop's button-text
        // colour whatever its font says; the red one draws itself.
        style |= WS_TABSTOP | (control.redText ? BS_OWNERDRAW : BS_PUSHBUTTON);
        break;
      case form::Kind::Edit:
        // No ES_NOHIDESEL: the selection hides while the display has no focus.
        className = L"Edit";
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        extended = WS_EX_CLIENTEDGE;
        break;
      case form::Kind::Panel:
        className = kPanelClass;
        // Not a tab stop itself; Tab goes into it, to its children.
        extended = WS_EX_CONTROLPARENT;
        style |= WS_CLIPCHILDREN;
        break;
      case form::Kind::Label:
        className = L"Static";
        style |= SS_LEFT | SS_NOPREFIX;
        break;
    }
    const RECT place = PlaceOf(i);
    controls_[i] =
        CreateWindowExW(extended, className, ToWide(control.text).c_str(), style, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(i))), instance, nullptr);
    if (controls_[i] == nullptr) {
      noruka::win32::ThrowLastError("ウィンドウ " + std::string(control.name) + " を作成できません");
    }
    // Nothing is on screen yet: no redraw.
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->For(control.font)), FALSE);
    if (control.kind == form::Kind::Edit) noruka::win32::MakeDisplay(controls_[i]);
    if (control.kind == form::Kind::Button) noruka::win32::MakeKey(controls_[i]);
    noruka::win32::GiveAccessibleName(controls_[i], control);
  }
}

void TForm1::DrawRedKey(const DRAWITEMSTRUCT& item) const {
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  RECT rect = item.rcItem;
  // The key as the desktop draws a push button: its visual style where one
  // is active, the classic frame otherwise.
  if (!noruka::win32::DrawStyledPushButton(item.hwndItem, item.hDC, rect, pushed)) {
    DrawFrameControl(item.hDC, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  }
  const std::wstring caption = noruka::win32::WindowText(item.hwndItem);
  const HGDIOBJ previousFont =
      SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, ColourOf(form::kClearKeyTextColour));
  RECT text = rect;
  if (pushed) OffsetRect(&text, 1, 1);
  DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(item.hDC, previousFont);
  const auto uiState = SendMessageW(item.hwndItem, WM_QUERYUISTATE, 0, 0);
  if (focused && (uiState & UISF_HIDEFOCUS) == 0) {
    InflateRect(&rect, -3, -3);
    DrawFocusRect(item.hDC, &rect);
  }
}

void TForm1::Rescale(int dpi) {
  scale_ = noruka::win32::ControlScaleAt(dpi);
  fonts_ = std::make_unique<noruka::win32::FormFonts>(scale_);
  extent_ = {};
  for (const form::Control& control : form::kControls) {
    if (control.parent != form::Parent::Form1) continue;
    const form::Rect scaled = form::ScaledRect(control.rect, scale_);
    extent_.cx = std::max<LONG>(extent_.cx, scaled.left + scaled.width);
    extent_.cy = std::max<LONG>(extent_.cy, scaled.top + scaled.height);
  }
}

RECT TForm1::PlaceOf(std::size_t index) const {
  const form::Control& control = form::kControls[index];
  const form::Rect scaled = form::ScaledRect(control.rect, scale_);
  // The form's own children move with its scroll position.
  const POINT offset = control.parent == form::Parent::Form1 ? scrolled_ : POINT{};
  return {scaled.left - offset.x, scaled.top - offset.y, scaled.left - offset.x + scaled.width,
          scaled.top - offset.y + scaled.height};
}

void TForm1::LayOut(int dpi) {
  // The controls and their fonts scale by the shared rule; the window keeps
  // its place and outer size. The old fonts live until no control uses them.
  const std::unique_ptr<noruka::win32::FormFonts> previous = std::move(fonts_);
  Rescale(dpi);
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    const RECT place = PlaceOf(i);
    SetWindowPos(controls_[i], nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->For(form::kControls[i].font)),
                 TRUE);
  }
  UpdateScrollBars();
}

void TForm1::UpdateScrollBars() {
  if (updatingScrollBars_) return;
  updatingScrollBars_ = true;
  // Showing one bar narrows the client area for the other: twice settles it.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client{};
    GetClientRect(handle_, &client);
    for (const int bar : {SB_HORZ, SB_VERT}) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      info.nMax = (bar == SB_HORZ ? extent_.cx : extent_.cy) - 1;
      info.nPage = static_cast<UINT>(bar == SB_HORZ ? client.right : client.bottom);
      info.nPos = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
      SetScrollInfo(handle_, bar, &info, TRUE);
    }
  }
  updatingScrollBars_ = false;
  // The system keeps each position within its new range; the controls follow.
  Scroll(SB_HORZ, -1);
  Scroll(SB_VERT, -1);
}

void TForm1::Scroll(int bar, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(handle_, bar, &info);
  const int line = form::Scaled(8, scale_);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= line;
      break;
    case SB_LINEDOWN:
      position += line;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      break;  // -1: only follow the position the system keeps
  }
  ScrollTo(bar, position);
}

void TForm1::ScrollTo(int bar, int position) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(handle_, bar, &info);
  const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
  position = std::clamp(position, 0, last);
  if (info.nPage == 0 || static_cast<int>(info.nPage) > info.nMax) position = 0;
  LONG& current = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
  const int delta = position - current;
  SetScrollPos(handle_, bar, position, TRUE);
  if (delta == 0) return;
  current = position;
  ScrollWindowEx(handle_, bar == SB_HORZ ? -delta : 0, bar == SB_VERT ? -delta : 0, nullptr, nullptr, nullptr,
                 nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

std::string TForm1::EntryText() const { return noruka::ToUtf8(noruka::win32::WindowText(Control("Edit1"))); }

std::string TForm1::MemoryText() const { return noruka::ToUtf8(noruka::win32::WindowText(Control("Edit2"))); }

void TForm1::SetEntryText(const std::string& text) { SetWindowTextW(Control("Edit1"), ToWide(text).c_str()); }

void TForm1::SetMemoryText(const std::string& text) {
  SetWindowTextW(Control("Edit2"), ToWide(text).c_str());
}

void TForm1::ShowNotice(const std::string& text) {
  noruka::win32::ShowProgramModalBox(ToWide(text), noruka::win32::kNoticeBoxStyle);
}

void TForm1::FocusEntry() { FocusControl(Control("Edit1")); }

void TForm1::FocusControl(HWND control, bool reveal) {
  if (control == nullptr) return;
  revealFocus_ = reveal;
  SetFocus(control);
  revealFocus_ = true;
  if (IsDisplay(control)) SendMessageW(control, EM_SETSEL, 0, -1);
}

void TForm1::ScrollIntoView(HWND control) {
  RECT client{};
  RECT rect{};
  if (!GetClientRect(handle_, &client) || !GetWindowRect(control, &rect)) return;
  MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&rect), 2);
  // Along each bar, the least scroll that shows the whole control; one
  // larger than the client area shows its start.
  const auto reveal = [](LONG position, LONG low, LONG high, LONG page) {
    if (low < 0 || high - low > page) return position + low;
    if (high > page) return position + high - page;
    return position;
  };
  ScrollTo(SB_HORZ, static_cast<int>(reveal(scrolled_.x, rect.left, rect.right, client.right)));
  ScrollTo(SB_VERT, static_cast<int>(reveal(scrolled_.y, rect.top, rect.bottom, client.bottom)));
}

// Each handler runs its control's command from the shared table.
void TForm1::Button1Click() { Click("Button1"); }
void TForm1::Button2Click() { Click("Button2"); }
void TForm1::Button3Click() { Click("Button3"); }
void TForm1::Button4Click() { Click("Button4"); }
void TForm1::Button5Click() { Click("Button5"); }
void TForm1::Button7Click() { Click("Button7"); }
void TForm1::Button8Click() { Click("Button8"); }
void TForm1::Button9Click() { Click("Button9"); }
void TForm1::Button10Click() { Click("Button10"); }
void TForm1::X1Click() { Click("X1"); }
void TForm1::About1Click() { Click("About1"); }
void TForm1::C1Click() { Click("C1"); }

void TForm1::Click(std::string_view name) {
  const auto close = [this] { SendMessageW(handle_, WM_CLOSE, 0, 0); };
  const auto read = [this] { return noruka::commands::DisplayTexts{EntryText(), MemoryText()}; };
  const auto tell = [this](bool entryChanged, bool memoryChanged) {
    if (entryChanged && entryRegion_) entryRegion_->Announce();
    if (memoryChanged && memoryRegion_) memoryRegion_->Announce();
  };
  noruka::commands::DispatchTellingChanges(name, calculator_, *this, close, read, tell);
}

void TForm1::Command(int id) {
  // The handlers by their controls' and menu items' names, as the form wires
  // them; WM_COMMAND names the control or menu item by its identifier.
  static constexpr std::pair<std::string_view, Handler> kHandlers[] = {
      {"Button1", &TForm1::Button1Click},   {"Button2", &TForm1::Button2Click},
      {"Button3", &TForm1::Button3Click},   {"Button4", &TForm1::Button4Click},
      {"Button5", &TForm1::Button5Click},   {"Button7", &TForm1::Button7Click},
      {"Button8", &TForm1::Button8Click},   {"Button9", &TForm1::Button9Click},
      {"Button10", &TForm1::Button10Click}, {"X1", &TForm1::X1Click},
      {"About1", &TForm1::About1Click},     {"C1", &TForm1::C1Click},
  };
  for (const auto& [name, handler] : kHandlers) {
    if (ControlId(IndexOf(name)) == id || MenuCommandId(name) == id) {
      (this->*handler)();
      return;
    }
  }
}

LRESULT CALLBACK TForm1::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  LRESULT sessionResult = 0;
  if (noruka::win32::HandleSessionEnd(message, wParam, sessionResult)) return sessionResult;
  // Answered before the window is found: the system asks for the limits while
  // CreateWindowExW is still making the window, before WM_NCCREATE has stored
  // the form, so the look-up below would find none yet.
  if (message == WM_GETMINMAXINFO) {
    // The system's smallest frame grows with the resolution (bigger caption
    // buttons) and would stretch the outer size, which the form fixes at
    // every resolution; it may still be made smaller by hand, down to that.
    auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
    limits.ptMinTrackSize.x = std::min<LONG>(limits.ptMinTrackSize.x, form::kFormRect.width);
    limits.ptMinTrackSize.y = std::min<LONG>(limits.ptMinTrackSize.y, form::kFormRect.height);
    return 0;
  }
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    noruka::win32::ScaleNonClientArea(window);
  }
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Destroyed by the system (a creation that failed after WM_NCCREATE):
    // the form no longer has a window to reach or to destroy.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
    (void)self->window_.release();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return noruka::win32::GuardedResult([&] { return self->OnMessage(message, wParam, lParam); }, 0);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // A key's click (BN_CLICKED is 0, as is a menu command's code).
      if (HIWORD(wParam) == BN_CLICKED) Command(LOWORD(wParam));
      return 0;
    case WM_DRAWITEM:
      DrawRedKey(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(handle_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background_.get());
      return 1;
    }
    case WM_NEXTDLGCTL: {
      // The dialog manager's Tab and Shift+Tab; a display reached this way
      // gets its whole text selected.
      const HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                            : GetNextDlgTabItem(handle_, GetFocus(), wParam != 0);
      FocusControl(next);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(handle_, focus)) lastFocus_ = focus;
      } else if (HIWORD(wParam) == 0) {
        // The focus comes back to the control that had it; the first time,
        // to the first tab stop (the add key). The window stays scrolled as
        // it was: it shows its start at first, and a click that activates it
        // lands where it was aimed.
        FocusControl(lastFocus_ != nullptr && IsWindow(lastFocus_)
                         ? lastFocus_
                         : GetNextDlgTabItem(handle_, nullptr, FALSE),
                     false);
      }
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        noruka::win32::MinimizeApplication();
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing never asks anything: the loop ends, the window goes with it.
      noruka::win32::Terminate();
      return 0;
    case WM_SIZE:
      UpdateScrollBars();
      return 0;
    case noruka::win32::kFocusTakenMessage:
      if (revealFocus_) ScrollIntoView(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_DPICHANGED:
      // Moved to a monitor of another resolution: the fonts and controls
      // follow it, the window keeps its outer size (the suggested rectangle
      // would scale it too).
      LayOut(HIWORD(wParam));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::PanelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  return noruka::win32::GuardedResult(
      [&]() -> LRESULT {
        switch (message) {
          case WM_COMMAND:
            // The memory keys' clicks are the form's to handle.
            return SendMessageW(GetParent(window), message, wParam, lParam);
          case WM_PAINT: {
            // One raised bevel of one pixel on the button face.
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(window, &paint);
            RECT client{};
            GetClientRect(window, &client);
            DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
            EndPaint(window, &paint);
            return 0;
          }
          default:
            return DefWindowProcW(window, message, wParam, lParam);
        }
      },
      0);
}
