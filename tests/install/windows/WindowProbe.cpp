// A helper the Windows install checks run under Wine beside the program:
// reads a file's version resource, and what a screen reader is told about
// another process's window. Prints UTF-8, one fact per line.
//
//   window-probe version FILE
//       "LANG KEY=VALUE" for every string of the version resource in the
//       languages it lists, "translation=LANG,..." and "icon=MAINICON" when
//       the file holds that icon group.
//   window-probe wait CLASS SECONDS
//       waits for a visible top-level window of CLASS; prints "title=..."
//       (exit code 1 when none came).
//   window-probe close CLASS
//       asks the window of CLASS to close (WM_CLOSE).
//   window-probe close-and-wait CLASS SECONDS
//       asks the window of CLASS to close and waits for its process to end;
//       prints "exit code=N", that process's own, however it was started
//       (exit code 1 when there is no such window or it did not end).
//   window-probe uninstall-entries
//       one line per entry of the installed-programs list (the 64-bit
//       Uninstall key): "KEY|DisplayName=...|DisplayVersion=...|Publisher=...|
//       DisplayIcon=..."
//   window-probe accessible CLASS SECONDS
//       for each child window (depth-first) of the window of CLASS with a
//       control identifier: "ID CLASS|name=...|role=N|description=..." as
//       Active Accessibility answers for its client object.
//   window-probe keys CLASS STEP...
//       plays the steps on the program's main window of CLASS: a key's
//       caption clicks that key, anything else is typed into the entry
//       display; prints "box=TEXT" for every box a key opened (closed with
//       OK) and "Edit1=TEXT", the entry display at the end.
//   window-probe frame CLASS CAPTION
//       whether the key of that caption is drawn with the classic frame of a
//       push button, as the probe itself draws one of its size with the
//       desktop's colours ("frame=classic"), or otherwise, as a visual style
//       draws it ("frame=styled").
#include <oleacc.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/win32/NorukaDriver.h"

namespace {

namespace driver = noruka::test::win32;

std::string Narrow(const wchar_t* text, int length = -1) {
  if (text == nullptr) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  if (length < 0 && !out.empty()) out.pop_back();
  return out;
}

void Print(const std::string& line) { std::printf("%s\n", line.c_str()); }

int Version(const wchar_t* file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
  if (size == 0) {
    Print("no version resource");
    return 1;
  }
  std::vector<unsigned char> data(size);
  if (!GetFileVersionInfoW(file, 0, size, data.data())) return 1;
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                      &length)) {
    Print("no translation list");
    return 1;
  }
  std::string list;
  for (UINT i = 0; i < length / sizeof(Translation); ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%04x%04x", translations[i].language, translations[i].codePage);
    list += (i ? "," : "") + std::string(code);
  }
  Print("translation=" + list);
  VS_FIXEDFILEINFO* fixed = nullptr;
  if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr) {
    char version[64];
    std::snprintf(version, sizeof version, "fixed=%u.%u.%u.%u", unsigned{HIWORD(fixed->dwFileVersionMS)},
                  unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
                  unsigned{LOWORD(fixed->dwFileVersionLS)});
    Print(version);
  }
  const wchar_t* keys[] = {L"CompanyName",    L"FileDescription",  L"FileVersion", L"InternalName",
                           L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"};
  UINT count = 0;
  VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &count);
  for (UINT i = 0; i < count / sizeof(Translation); ++i) {
    wchar_t block[64];
    for (const wchar_t* key : keys) {
      std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translations[i].language,
                    translations[i].codePage, key);
      wchar_t* value = nullptr;
      UINT chars = 0;
      if (VerQueryValueW(data.data(), block, reinterpret_cast<void**>(&value), &chars) && value != nullptr) {
        char language[8];
        std::snprintf(language, sizeof language, "%04x", translations[i].language);
        Print(std::string(language) + " " + Narrow(key) + "=" + Narrow(value));
      }
    }
  }
  const HMODULE module =
      LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module != nullptr && FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */)) {
    Print("icon=MAINICON");
  }
  return 0;
}

HWND FindVisible(const wchar_t* className, int seconds) {
  for (int i = 0; i <= seconds * 10; ++i) {
    const HWND window = FindWindowW(className, nullptr);
    if (window != nullptr && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}

std::string Describe(HWND control) {
  wchar_t className[64] = {};
  GetClassNameW(control, className, 64);
  std::string line = std::to_string(GetDlgCtrlID(control)) + " " + Narrow(className);
  IAccessible* object = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                                   __uuidof(IAccessible), reinterpret_cast<void**>(&object));
  if (FAILED(found) || object == nullptr) {
    char code[32];
    std::snprintf(code, sizeof code, "|no object (0x%08lx)", static_cast<unsigned long>(found));
    return line + code;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  object->get_accName(self, &name);
  line += "|name=" + Narrow(name);
  VARIANT role{};
  object->get_accRole(self, &role);
  line += "|role=" + std::to_string(role.vt == VT_I4 ? role.lVal : -1);
  BSTR description = nullptr;
  object->get_accDescription(self, &description);
  line += "|description=" + Narrow(description);
  SysFreeString(name);
  SysFreeString(description);
  object->Release();
  return line;
}

BOOL CALLBACK EachChild(HWND child, LPARAM lines) {
  if (GetDlgCtrlID(child) != 0)
    reinterpret_cast<std::vector<std::string>*>(lines)->push_back(Describe(child));
  return TRUE;
}

std::string Value(HKEY key, const wchar_t* name) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data - sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS) {
    return "(none)";
  }
  if (type == REG_DWORD) {
    DWORD number = 0;
    std::memcpy(&number, data, sizeof number);
    return std::to_string(number);
  }
  return Narrow(data);
}

int UninstallEntries() {
  HKEY list = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                    KEY_READ | KEY_WOW64_64KEY, &list) != ERROR_SUCCESS) {
    return 1;
  }
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(list, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY entry = nullptr;
    if (RegOpenKeyExW(list, name, 0, KEY_READ | KEY_WOW64_64KEY, &entry) != ERROR_SUCCESS) continue;
    Print(Narrow(name) + "|DisplayName=" + Value(entry, L"DisplayName") +
          "|DisplayVersion=" + Value(entry, L"DisplayVersion") + "|Publisher=" + Value(entry, L"Publisher") +
          "|DisplayIcon=" + Value(entry, L"DisplayIcon"));
    RegCloseKey(entry);
  }
  RegCloseKey(list);
  return 0;
}

int Keys(HWND form, int count, wchar_t** steps) {
  const driver::Noruka noruka(form);
  for (int i = 0; i < count; ++i) {
    const std::string step = driver::Utf8(steps[i]);
    if (noruka.Key(step) == nullptr) {
      noruka.Type("Edit1", step);
      continue;
    }
    for (const auto& box : noruka.Click(step))
      Print("box=" + driver::Utf8(box.Text));
  }
  Print("Edit1=" + noruka.DisplayText("Edit1"));
  return 0;
}

// The outer two pixels all round, where a push button's frame is; the
// caption and the focus rectangle lie inside them.
bool OnRing(int x, int y, int width, int height) {
  return x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
}

int Frame(HWND form, const std::wstring& caption) {
  const driver::Noruka noruka(form);
  const HWND key = noruka.Key(driver::Utf8(caption));
  if (key == nullptr) {
    Print("no key " + driver::Utf8(caption));
    return 1;
  }
  const driver::Picture drawn = driver::CaptureWindow(key);
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, drawn.Width, drawn.Height);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  RECT rect{0, 0, drawn.Width, drawn.Height};
  DrawFrameControl(memory, &rect, DFC_BUTTON, DFCS_BUTTONPUSH);
  int ring = 0;
  int differing = 0;
  for (int y = 0; y < drawn.Height; ++y) {
    for (int x = 0; x < drawn.Width; ++x) {
      if (!OnRing(x, y, drawn.Width, drawn.Height)) continue;
      const COLORREF classic = GetPixel(memory, x, y);
      const std::uint32_t expected = (std::uint32_t{GetRValue(classic)} << 16) |
                                     (std::uint32_t{GetGValue(classic)} << 8) | GetBValue(classic);
      ++ring;
      if (drawn.At(x, y) != expected) ++differing;
    }
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  Print(std::string("frame=") + (differing == 0 ? "classic" : "styled") + " (" + std::to_string(differing) +
        " of " + std::to_string(ring) + " frame pixels differ from the classic frame)");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"version" && argc == 3) return Version(argv[2]);
  if (command == L"wait" && argc == 4) {
    const HWND window = FindVisible(argv[2], _wtoi(argv[3]));
    if (window == nullptr) return 1;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    Print("title=" + Narrow(title));
    return 0;
  }
  if (command == L"close" && argc == 3) {
    const HWND window = FindWindowW(argv[2], nullptr);
    return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  if (command == L"close-and-wait" && argc == 4) {
    const HWND window = FindWindowW(argv[2], nullptr);
    DWORD processId = 0;
    if (window == nullptr || GetWindowThreadProcessId(window, &processId) == 0) return 1;
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) return 1;
    DWORD code = 0;
    const bool ended =
        PostMessageW(window, WM_CLOSE, 0, 0) &&
        WaitForSingleObject(process, static_cast<DWORD>(_wtoi(argv[3])) * 1000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process, &code);
    CloseHandle(process);
    if (!ended) return 1;
    Print("exit code=" + std::to_string(code));
    return 0;
  }
  if (command == L"uninstall-entries" && argc == 2) return UninstallEntries();
  if (command == L"accessible" && argc == 4) {
    const HWND window = FindVisible(argv[2], _wtoi(argv[3]));
    if (window == nullptr) return 1;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::string> lines;
    EnumChildWindows(window, EachChild, reinterpret_cast<LPARAM>(&lines));
    for (const std::string& line : lines)
      Print(line);
    return 0;
  }
  if (command == L"keys" && argc >= 4) {
    const HWND window = FindVisible(argv[2], 30);
    return window != nullptr ? Keys(window, argc - 3, argv + 3) : 1;
  }
  if (command == L"frame" && argc == 4) {
    const HWND window = FindVisible(argv[2], 30);
    return window != nullptr ? Frame(window, argv[3]) : 1;
  }
  std::fprintf(stderr,
               "usage: window-probe version FILE | wait CLASS SECONDS | close CLASS |"
               " close-and-wait CLASS SECONDS | uninstall-entries | accessible CLASS SECONDS |"
               " keys CLASS STEP... | frame CLASS CAPTION\n");
  return 2;
}
