#include "support/win32/NorukaDriver.h"

#include <algorithm>
#include <map>
#include <set>

namespace noruka::test::win32 {

namespace {

using namespace std::chrono_literals;

// The message box's text, as the system's dialog numbers it.
constexpr int kBoxTextId = 0xFFFF;

struct Search {
  DWORD process = 0;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search->process) search->found.push_back(window);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

void SendKeyboard(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() >= end) return false;
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&message);
    Sleep(2);
  }
  return true;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

std::string Utf8(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), text.data(), length, nullptr,
                      nullptr);
  return text;
}

std::wstring TextOf(HWND window) {
  // WM_GETTEXT rather than GetWindowText, which does not ask another
  // process's controls for their text. A program still busy with a long
  // paste on a loaded machine may not answer for a long while: the read is
  // tried again for two minutes before it gives up, as an empty text would
  // pass for one; a window that is gone has no text.
  const auto end = Clock::now() + std::chrono::minutes(2);
  while (IsWindow(window)) {
    DWORD_PTR length = 0;
    DWORD_PTR copied = 0;
    std::wstring text;
    if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &length) != 0) {
      text.assign(length + 1, L'\0');
      if (SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                              SMTO_NORMAL, 10000, &copied) != 0) {
        text.resize(copied);
        return text;
      }
    }
    if (Clock::now() >= end) break;
  }
  return {};
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

RECT RectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

std::wstring WindowsPath(const std::string& unixPath) {
  std::wstring path = Wide(unixPath);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return L"Z:" + path;
}

Noruka::Noruka(const std::wstring& executable, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + executable + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process_) == 0) {
    process_ = {};
    return;
  }
  WaitUntil(
      [&] {
        for (HWND window : TopLevelWindows()) {
          if (IsWindowVisible(window) && TextOf(window) == L"Form1" && !Children(window).empty()) {
            form_ = window;
            return true;
          }
        }
        return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
      },
      30s);
  // Its first activation, which puts the focus on the first key, is done.
  if (form_ != nullptr) Settle(form_);
}

Noruka::Noruka(HWND form) : form_(form) {
  GetWindowThreadProcessId(form, &process_.dwProcessId);
  Settle(form_);
}

Noruka::~Noruka() {
  if (process_.hProcess == nullptr) return;
  if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND Noruka::TaskBarWindow() const { return form_ != nullptr ? GetWindow(form_, GW_OWNER) : nullptr; }

HWND Noruka::Key(const std::string& caption) const {
  // The controls stay for the window's life: found once, as asking another
  // process for every caption costs a round trip each.
  if (keys_.empty()) {
    for (HWND child : Children(form_))
      if (ClassOf(child) == L"Button") keys_.emplace(Utf8(TextOf(child)), child);
  }
  const auto found = keys_.find(caption);
  return found != keys_.end() ? found->second : nullptr;
}

HWND Noruka::Display(const std::string& name) const {
  // Edit1 sits on the form itself, Edit2 in the memory panel.
  const bool onForm = name == "Edit1";
  HWND& known = onForm ? edit1_ : edit2_;
  if (known != nullptr) return known;
  for (HWND child : Children(form_)) {
    if (_wcsicmp(ClassOf(child).c_str(), L"Edit") == 0 && (GetParent(child) == form_) == onForm)
      known = child;
  }
  return known;
}

std::string Noruka::DisplayText(const std::string& name) const { return Utf8(TextOf(Display(name))); }

std::vector<HWND> Noruka::TopLevelWindows() const {
  Search search{process_.dwProcessId, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Noruka::OpenBox() const {
  for (HWND window : TopLevelWindows()) {
    if (ClassOf(window) == L"#32770" && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

HWND Noruka::OpenMenu() const {
  // Popup menus are the system's windows, of the thread that tracks them.
  HWND found = nullptr;
  for (HWND window : TopLevelWindows()) {
    if (ClassOf(window) == L"#32768" && IsWindowVisible(window)) found = window;
  }
  return found;
}

SeenBox Noruka::Read(HWND box) {
  SeenBox seen;
  seen.Caption = TextOf(box);
  // A text too long for the system's box is shown in a read-only view.
  const HWND view = FindWindowExW(box, nullptr, L"Edit", nullptr);
  seen.Text = TextOf(view != nullptr ? view : GetDlgItem(box, kBoxTextId));
  seen.Owner = GetWindow(box, GW_OWNER);
  // The icon is a static control with the icon style that shows one (the
  // system's box and the program's own for a long text number it apart).
  for (HWND child : Children(box)) {
    if (GetParent(child) == box && ClassOf(child) == L"Static" && IsWindowVisible(child) &&
        (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        SendMessageW(child, STM_GETICON, 0, 0) != 0) {
      seen.HasIcon = true;
    }
  }
  return seen;
}

bool Noruka::Close(HWND box, CloseBy way) {
  switch (way) {
    case CloseBy::OkButton:
      PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
      break;
    case CloseBy::Enter:
    case CloseBy::Escape: {
      // To the focused button, where the dialog manager takes it from.
      const WPARAM key = way == CloseBy::Enter ? VK_RETURN : VK_ESCAPE;
      const HWND target = GetDlgItem(box, IDOK) != nullptr ? GetDlgItem(box, IDOK) : box;
      PostMessageW(target, WM_KEYDOWN, key, 1);
      PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
      break;
    }
    case CloseBy::CloseBox:
      PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
  }
  return WaitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, 10s);
}

void Noruka::Type(const std::string& display, const std::string& text) const {
  const HWND edit = Display(display);
  // Backspace empties it first, so that an empty text replaces it too.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, VK_BACK, 1);
  for (const wchar_t unit : Wide(text))
    SendMessageW(edit, WM_CHAR, unit, 1);
}

void Noruka::Paste(const std::string& display, const std::string& text) const {
  const std::wstring wide = Wide(text);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  auto* target = static_cast<wchar_t*>(GlobalLock(memory));
  std::copy(wide.begin(), wide.end(), target);
  target[wide.size()] = L'\0';
  GlobalUnlock(memory);
  WaitUntil([] { return OpenClipboard(nullptr) != 0; }, 5s);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  const HWND edit = Display(display);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_PASTE, 0, 0);
}

std::vector<SeenBox> Noruka::WhileHandling(const std::function<void()>& action,
                                           const std::function<CloseBy()>& closeBy) const {
  // The action waits in another thread while the program's handler runs, and
  // the handler waits in its box until this thread has read and closed it.
  struct Call {
    const std::function<void()>* action;
  } call{&action};
  const HANDLE handling = CreateThread(
      nullptr, 0,
      [](void* data) -> DWORD {
        (*static_cast<Call*>(data)->action)();
        return 0;
      },
      &call, 0, nullptr);
  std::vector<SeenBox> seen;
  const auto end = Clock::now() + 60s;
  // Waiting on the thread itself returns the moment the handler is done.
  while (WaitForSingleObject(handling, 1) == WAIT_TIMEOUT && Clock::now() < end) {
    if (const HWND box = OpenBox(); box != nullptr) {
      seen.push_back(Read(box));
      Close(box, closeBy());
    }
  }
  WaitForSingleObject(handling, INFINITE);
  CloseHandle(handling);
  return seen;
}

std::vector<SeenBox> Noruka::Click(const std::string& caption,
                                   const std::function<CloseBy()>& closeBy) const {
  const HWND key = Key(caption);
  return WhileHandling([key] { SendMessageW(key, BM_CLICK, 0, 0); }, closeBy);
}

void Noruka::PostMenu(char menu, char item) const {
  // The system's keyboard menu (what Alt+letter starts), then the item's key,
  // which the menu's own loop takes from the queue.
  PostMessageW(form_, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(menu));
  if (item != 0) {
    WaitUntil([&] { return OpenMenu() != nullptr; }, 10s);
    PostMessageW(form_, WM_CHAR, static_cast<WPARAM>(item), 1);
  }
}

std::vector<SeenBox> Noruka::Menu(char menu, char item, std::size_t boxes,
                                  const std::function<CloseBy()>& closeBy) const {
  PostMenu(menu, item);
  // The command comes from the queue after the menu has closed; its boxes
  // are counted, as nothing else tells when it is done.
  std::vector<SeenBox> seen;
  WaitUntil(
      [&] {
        if (const HWND box = OpenBox(); box != nullptr) {
          seen.push_back(Read(box));
          Close(box, closeBy());
        }
        return seen.size() >= boxes && OpenMenu() == nullptr;
      },
      20s);
  Settle(form_);
  return seen;
}

HWND Noruka::WaitForBox(HWND other) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        found = OpenBox();
        return found != nullptr && found != other;
      },
      20s);
  return found != other ? found : nullptr;
}

void Noruka::PostClick(const std::string& caption) const { PostMessageW(Key(caption), BM_CLICK, 0, 0); }

bool Noruka::Activate() const {
  // Keys go to the focus of the form's thread: the form must be its thread's
  // active window with the focus inside it, and still be so once the program
  // has handled what activation sent it.
  const auto ready = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetForegroundWindow() == form_ &&
           GetGUIThreadInfo(GetWindowThreadProcessId(form_, nullptr), &info) && info.hwndActive == form_ &&
           info.hwndFocus != nullptr && (info.hwndFocus == form_ || IsChild(form_, info.hwndFocus));
  };
  SetForegroundWindow(form_);
  if (!WaitUntil([&] { return ready() && Settle(form_) && ready(); }, 5s)) return false;
  // Injected keys bypass the X server, which still thinks every key is up.
  // When a box or menu closes, the X server tells the program the state of
  // its keyboard (KeymapNotify), and Wine may read that news only when the
  // next key wakes the thread: it then releases whatever modifier is held, so
  // an injected Alt+Z arrives as a plain "z". A lone Shift wakes the thread
  // to take in that stale news first, and does nothing in the form. The
  // thread reads X events only as it goes back to waiting after the Shift,
  // and a settled WM_NULL may be handled before the Shift is: hence the pause
  // between two settles rather than one.
  PressKeys({VK_SHIFT});
  Settle(form_);
  Sleep(50);
  return Settle(form_) && ready();
}

void Noruka::EndSession() const {
  const std::vector<HWND> windows = TopLevelWindows();
  for (HWND window : windows) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
  }
  for (HWND window : windows) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
  }
}

std::optional<DWORD> Noruka::WaitForExit(std::chrono::milliseconds timeout) const {
  if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return {};
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

bool WorkOnShellDesktop() {
  const HDESK shell = OpenDesktopW(L"shell", 0, FALSE, GENERIC_ALL);
  return shell != nullptr && SetThreadDesktop(shell) != 0;
}

std::vector<TaskBarEntry> TaskBarEntries() {
  std::vector<TaskBarEntry> entries;
  const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (tray == nullptr) return entries;
  for (HWND button : Children(tray)) {
    if (GetParent(button) != tray || ClassOf(button) != L"Button" || !IsWindowVisible(button)) continue;
    // The Start button stands for no window.
    const auto window = reinterpret_cast<HWND>(GetWindowLongPtrW(button, GWLP_ID));
    if (window == nullptr) continue;
    entries.push_back({button, window, IsWindow(window) ? TextOf(window) : L"(no window)"});
  }
  std::sort(entries.begin(), entries.end(), [](const TaskBarEntry& a, const TaskBarEntry& b) {
    return RectOf(a.Button).left < RectOf(b.Button).left;
  });
  return entries;
}

Picture Capture(const RECT& screenRect) {
  Picture picture;
  picture.Width = screenRect.right - screenRect.left;
  picture.Height = screenRect.bottom - screenRect.top;
  if (picture.Width <= 0 || picture.Height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.Width;
  info.bmiHeader.biHeight = -picture.Height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, picture.Width, picture.Height, screen, screenRect.left, screenRect.top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  picture.Pixels.assign(
      pixels, pixels + static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
  for (std::uint32_t& pixel : picture.Pixels)
    pixel &= 0xFFFFFF;
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

Picture CaptureWindow(HWND window) { return CaptureDrawn(window, RectOf(window)); }

Picture CaptureDrawn(HWND window, const RECT& screenRect) {
  // Painted by the window's own thread, when its queue is empty: taken again
  // until two pictures in a row agree and show ink on one colour.
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Picture last = Capture(screenRect);
  WaitUntil(
      [&] {
        Settle(window);
        Picture next = Capture(screenRect);
        const bool same = next.Pixels == last.Pixels;
        last = std::move(next);
        return same && !GlyphRuns(last).empty();
      },
      10s);
  return last;
}

Picture Inner(const Picture& picture, int margin) {
  Picture inner;
  inner.Width = std::max(0, picture.Width - 2 * margin);
  inner.Height = std::max(0, picture.Height - 2 * margin);
  for (int y = 0; y < inner.Height; ++y)
    for (int x = 0; x < inner.Width; ++x)
      inner.Pixels.push_back(picture.At(x + margin, y + margin));
  return inner;
}

namespace {

std::uint32_t Background(const Picture& picture) {
  std::map<std::uint32_t, int> counts;
  for (const std::uint32_t pixel : picture.Pixels)
    ++counts[pixel];
  std::uint32_t most = 0;
  int count = -1;
  for (const auto& [pixel, n] : counts) {
    if (n > count) {
      most = pixel;
      count = n;
    }
  }
  return most;
}

bool IsInk(std::uint32_t pixel, std::uint32_t background) {
  int largest = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF);
    const int b = static_cast<int>((background >> shift) & 0xFF);
    largest = std::max(largest, a > b ? a - b : b - a);
  }
  return largest > 80;
}

// The ink of columns [left, right), cropped to its rows with ink.
Shape Crop(const Picture& picture, std::uint32_t background, int left, int right) {
  int top = picture.Height, bottom = -1;
  for (int y = 0; y < picture.Height; ++y)
    for (int x = left; x < right; ++x)
      if (IsInk(picture.At(x, y), background)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  Shape shape;
  if (bottom < top) return shape;
  shape.Width = right - left;
  shape.Height = bottom - top + 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x < right; ++x)
      shape.Ink.push_back(IsInk(picture.At(x, y), background));
  return shape;
}

}  // namespace

std::vector<Shape> GlyphRuns(const Picture& picture) {
  const std::uint32_t background = Background(picture);
  const auto columnHasInk = [&](int x) {
    for (int y = 0; y < picture.Height; ++y)
      if (IsInk(picture.At(x, y), background)) return true;
    return false;
  };
  std::vector<Shape> runs;
  for (int x = 0; x < picture.Width;) {
    if (!columnHasInk(x)) {
      ++x;
      continue;
    }
    const int left = x;
    while (x < picture.Width && columnHasInk(x))
      ++x;
    runs.push_back(Crop(picture, background, left, x));
  }
  return runs;
}

Shape AllInk(const Picture& picture) {
  const std::vector<Shape> runs = GlyphRuns(picture);
  if (runs.empty()) return {};
  const std::uint32_t background = Background(picture);
  int left = picture.Width, right = 0;
  for (int x = 0; x < picture.Width; ++x)
    for (int y = 0; y < picture.Height; ++y)
      if (IsInk(picture.At(x, y), background)) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
  return Crop(picture, background, left, right);
}

std::size_t DistinctShapes(const std::vector<Shape>& shapes) {
  return std::set<Shape>(shapes.begin(), shapes.end()).size();
}

bool Save(const Picture& picture, const std::wstring& path) {
  const int rowBytes = (picture.Width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.Width;
  header.biHeight = picture.Height;  // bottom-up, as BMP files are read most widely
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(rowBytes * picture.Height);
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  std::vector<BYTE> data(header.biSizeImage);
  for (int y = 0; y < picture.Height; ++y) {
    BYTE* row = data.data() + static_cast<std::size_t>((picture.Height - 1 - y) * rowBytes);
    for (int x = 0; x < picture.Width; ++x) {
      const std::uint32_t pixel = picture.At(x, y);
      row[x * 3] = static_cast<BYTE>(pixel & 0xFF);
      row[x * 3 + 1] = static_cast<BYTE>((pixel >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<BYTE>((pixel >> 16) & 0xFF);
    }
  }
  const HANDLE out =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) != 0;
  ok = ok && WriteFile(out, &header, sizeof header, &written, nullptr) != 0;
  ok = ok && WriteFile(out, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) != 0;
  CloseHandle(out);
  return ok;
}

void PressKeys(const std::vector<WORD>& virtualKeys) {
  std::vector<INPUT> inputs;
  for (const WORD key : virtualKeys) {
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
  }
  SendKeyboard(inputs);
}

void PressChord(const std::vector<WORD>& modifiers, WORD virtualKey) {
  std::vector<INPUT> inputs;
  for (const WORD modifier : modifiers)
    inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
    inputs.push_back(KeyInput(*modifier, true));
  SendKeyboard(inputs);
}

void TypeUnicode(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (const wchar_t unit : text) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendKeyboard(inputs);
}

bool Settle(HWND window) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer) != 0;
}

}  // namespace noruka::test::win32
