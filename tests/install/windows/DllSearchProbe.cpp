// A program of the planted-library check's own (check-planted-dlls.sh), in
// two builds: a window with a push button, painted once, then the end.
//
//   dll-probe-plain      with noruka.exe's manifest (common controls 6,
//                        visual styles) and nothing more: what any such
//                        program loads, which under Wine includes what Wine's
//                        own libraries take from the program's folder.
//   dll-probe-import     imports uxtheme's drawing functions and calls them
//                        on the button, as noruka.exe once did, imports
//                        comctl32 without a manifest to take it from the
//                        side-by-side store, and loads each library named on
//                        its command line by its bare name (LoadLibraryW), as
//                        noruka.exe once loaded oleacc; prints
//                        "NAME -> PATH" for each.
#include <windows.h>
// After windows.h, which declares what it uses.
#include <commctrl.h>

#include <cstdio>
#ifdef NORUKA_PROBE_IMPORTS_UXTHEME
#include <uxtheme.h>
#include <vssym32.h>
#endif

int wmain(int argc, wchar_t** argv) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const HWND window = CreateWindowExW(0, WC_STATICW, L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                      120, nullptr, nullptr, instance, nullptr);
  const HWND button = CreateWindowExW(0, WC_BUTTONW, L"probe", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10,
                                      100, 30, window, nullptr, instance, nullptr);
  if (window == nullptr || button == nullptr) return 1;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
#ifdef NORUKA_PROBE_IMPORTS_UXTHEME
  if (const HTHEME theme = OpenThemeData(button, L"Button"); theme != nullptr) {
    const HDC dc = GetDC(button);
    RECT rect{0, 0, 100, 30};
    DrawThemeParentBackground(button, dc, &rect);
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, PBS_NORMAL, &rect, nullptr);
    ReleaseDC(button, dc);
    CloseThemeData(theme);
  }
  for (int i = 1; i < argc; ++i) {
    wchar_t path[MAX_PATH] = L"(not loaded)";
    if (const HMODULE library = LoadLibraryW(argv[i]); library != nullptr) {
      GetModuleFileNameW(library, path, MAX_PATH);
    }
    std::printf("%ls -> %ls\n", argv[i], path);
  }
#else
  (void)argc;
  (void)argv;
#endif
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&message);
  DestroyWindow(window);
  return 0;
}
