#include "window/VisualStyle.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "shell/SystemLibrary.h"

// uxtheme is loaded at run time, not imported: it is no known DLL, so an
// import would be looked for in the program's own folder first (see
// shell/SystemLibrary.h).

namespace noruka::win32 {

namespace {

struct ThemeFunctions {
  decltype(&OpenThemeData) openThemeData = nullptr;
  decltype(&CloseThemeData) closeThemeData = nullptr;
  decltype(&DrawThemeBackground) drawThemeBackground = nullptr;
  decltype(&DrawThemeParentBackground) drawThemeParentBackground = nullptr;
  bool ready = false;
};

const ThemeFunctions& Theme() noexcept {
  static const ThemeFunctions functions = [] {
    ThemeFunctions f;
    const HMODULE uxtheme = LoadSystemLibrary(L"uxtheme.dll");
    f.openThemeData = FunctionOf<decltype(&OpenThemeData)>(uxtheme, "OpenThemeData");
    f.closeThemeData = FunctionOf<decltype(&CloseThemeData)>(uxtheme, "CloseThemeData");
    f.drawThemeBackground = FunctionOf<decltype(&DrawThemeBackground)>(uxtheme, "DrawThemeBackground");
    f.drawThemeParentBackground =
        FunctionOf<decltype(&DrawThemeParentBackground)>(uxtheme, "DrawThemeParentBackground");
    f.ready = f.openThemeData != nullptr && f.closeThemeData != nullptr && f.drawThemeBackground != nullptr &&
              f.drawThemeParentBackground != nullptr;
    return f;
  }();
  return functions;
}

}  // namespace

bool DrawStyledPushButton(HWND button, HDC dc, const RECT& rect, bool pushed) noexcept {
  const ThemeFunctions& theme = Theme();
  if (!theme.ready) return false;
  const HTHEME style = theme.openThemeData(button, L"Button");
  if (style == nullptr) return false;
  // No key is a default button: the focus shows as the focus rectangle.
  const int state = pushed ? PBS_PRESSED : PBS_NORMAL;
  RECT area = rect;
  theme.drawThemeParentBackground(button, dc, &area);
  theme.drawThemeBackground(style, dc, BP_PUSHBUTTON, state, &area, nullptr);
  theme.closeThemeData(style);
  return true;
}

}  // namespace noruka::win32
