// Key-press latency through the real Win32 main window, under Wine or on
// Windows: the counterpart of bench/window/qt/KeyPressLatency.cpp.
//
//   KeyPressLatency [--clicks N]      (default 5000)
//
// Puts a number into Edit1, clicks 掛 (Button3) with a mouse press and
// release sent to the key's own window (its window procedure makes the
// click, as for a real mouse), and times until Edit1 holds the result, each
// message going through the program's own message handling; then until every
// message the click caused (the repaints included) has been handled. Prints
// the median, 90th and 99th percentiles and the maximum of both, in
// microseconds (QueryPerformanceCounter), and the thread's CPU time for the
// click to the result, which a busy machine's preemptions leave out.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "LatencySummary.h"
#include "common/FloatingPointEnvironment.h"
#include "shell/LocaleSettings.h"
#include "shell/TApplication.h"
#include "window/Unit1.h"

namespace {

double NowMicroseconds() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1e6 / frequency;
}

double ThreadCpuMicroseconds() {
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  const auto value = [](FILETIME t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           10.0;
  };
  return value(kernel) + value(user);
}

std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Handles the waiting messages as the program's loop does; false once none is left.
bool HandleOne(HWND mainWindow) {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  noruka::win32::HandleMessage(mainWindow, message);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int clicks = 5000;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::wcscmp(argv[i], L"--clicks") == 0) clicks = std::max(1, _wtoi(argv[i + 1]));
  }
  // The start-up of the program itself, as far as a key press depends on it.
  noruka::SetUpFloatingPointEnvironment();
  noruka::win32::ReadNumberFormatSettings();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  noruka::win32::TApplication application(instance);
  TForm1 form(instance, application.Handle(), application.Icon());
  Form1 = &form;
  application.ShowMainWindow(form.Handle(), SW_SHOWNORMAL);
  while (HandleOne(form.Handle())) {
  }
  const HWND multiply = form.Control("Button3");
  const HWND entry = form.Control("Edit1");

  // 1.0001 each time: the product grows slowly and shows 15 digits, and stays
  // far from an overflow for any number of clicks.
  const std::wstring typed = L"1.0001";
  std::vector<double> toResult, toHandled, cpuToResult;
  int unchanged = 0;
  for (int i = 0; i < clicks; ++i) {
    SetWindowTextW(entry, typed.c_str());
    while (HandleOne(form.Handle())) {
    }
    const double cpuStart = ThreadCpuMicroseconds();
    const double start = NowMicroseconds();
    PostMessageW(multiply, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(multiply, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    bool changed = false;
    while (HandleOne(form.Handle())) {
      if (TextOf(entry) != typed) {
        changed = true;
        break;
      }
    }
    toResult.push_back(NowMicroseconds() - start);
    cpuToResult.push_back(ThreadCpuMicroseconds() - cpuStart);
    while (HandleOne(form.Handle())) {
    }
    toHandled.push_back(NowMicroseconds() - start);
    if (!changed && i > 0) ++unchanged;
  }
  Form1 = nullptr;
  std::printf("%d clicks on the multiply key (Button3)\n", clicks);
  return noruka::bench::Summary(toResult, "click to every message handled", toHandled, cpuToResult,
                                unchanged);
}
