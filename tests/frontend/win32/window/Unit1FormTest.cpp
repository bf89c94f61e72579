// The Win32 main window as the form's layout table describes it: its place,
// every control's rectangle, font, caption and tab order, and the menu.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "common/FormLayout.h"
#include "common/FormScaling.h"
#include "common/ShowRequest.h"
#include "common/Texts.h"
#include "common/Utf.h"
#include "shell/ApplicationTitle.h"
#include "shell/Resolution.h"
#include "shell/WideText.h"
#include "support/win32/FormFixture.h"
#include "window/FormFonts.h"

namespace {

namespace form = noruka::form;
using noruka::ToUtf8;
using noruka::ToWide;
using noruka::test::WindowText;

int Dpi(HWND window) { return noruka::win32::WindowDpi(window); }

// The resolution the test runs at: the prefix's, as the caller set it.
int ExpectedDpi() {
  const char* expected = std::getenv("NORUKA_EXPECT_DPI");
  return expected != nullptr ? std::atoi(expected) : form::kDesignPixelsPerInch;
}

class Unit1Form : public noruka::test::Win32FormTest {};

TEST_F(Unit1Form, RunsAtTheResolutionAsked) { EXPECT_EQ(Dpi(Form().Handle()), ExpectedDpi()); }

TEST_F(Unit1Form, ScalesItsControlsByTheHeightOfZeroInTheWindowFont) {
  const int dpi = Dpi(Form().Handle());
  if (dpi == form::kDesignPixelsPerInch) {
    EXPECT_TRUE(form::IsUnscaled(Form().Scale())) << "at 96 dpi nothing scales, whatever face stands in";
    return;
  }
  // The window font made for the resolution, "0" measured by the font's own
  // metrics: a digit is as high as the font's cell.
  LOGFONTW wanted{};
  wanted.lfHeight = -form::WindowFontHeightAt(dpi);
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  noruka::win32::FaceFor(form::kWindowFont).copy(wanted.lfFaceName, LF_FACESIZE - 1);
  const HFONT font = CreateFontIndirectW(&wanted);
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(screen, &metrics));
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  EXPECT_EQ(Form().Scale(), form::ControlScale(dpi, metrics.tmHeight));
  EXPECT_FALSE(form::IsUnscaled(Form().Scale()));
}

TEST_F(Unit1Form, StandsAtItsPlaceWithItsOuterSizeAtEveryResolution) {
  RECT frame{};
  GetWindowRect(Form().Handle(), &frame);
  EXPECT_EQ(frame.left, form::kFormRect.left);
  EXPECT_EQ(frame.top, form::kFormRect.top);
  EXPECT_EQ(frame.right - frame.left, form::kFormRect.width);
  EXPECT_EQ(frame.bottom - frame.top, form::kFormRect.height);
  EXPECT_EQ(ToUtf8(WindowText(Form().Handle())), noruka::texts::kMainWindowCaption);
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  EXPECT_FALSE(IsZoomed(Form().Handle()));
}

TEST_F(Unit1Form, IsOwnedByTheTaskBarWindowThatCarriesTheTitle) {
  const HWND owner = GetWindow(Form().Handle(), GW_OWNER);
  EXPECT_EQ(owner, Application().Handle());
  EXPECT_EQ(WindowText(owner), noruka::win32::ApplicationTitle());
  // Shown, so that the task bar lists it, but of no extent.
  EXPECT_TRUE(IsWindowVisible(owner));
  RECT frame{};
  GetWindowRect(owner, &frame);
  EXPECT_EQ(frame.right - frame.left, 0);
  EXPECT_EQ(frame.bottom - frame.top, 0);
  // Neither a tool window (no entry at all) nor an owned window asking for an
  // entry of its own: one entry, the title's.
  EXPECT_EQ(GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(GetWindowLongPtrW(Form().Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
}

TEST_F(Unit1Form, HasAResizableFrameWithEveryBox) {
  const LONG_PTR style = GetWindowLongPtrW(Form().Handle(), GWL_STYLE);
  for (const LONG_PTR part : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
    EXPECT_EQ(style & part, part);
  }
}

TEST_F(Unit1Form, PaintsItsClientAreaOlive) {
  const HDC dc = GetDC(Form().Handle());
  RECT client{};
  GetClientRect(Form().Handle(), &client);
  // A corner no control covers.
  const COLORREF colour = GetPixel(dc, 2, client.bottom - 2);
  ReleaseDC(Form().Handle(), dc);
  EXPECT_EQ(colour, RGB(form::kFormColour.red, form::kFormColour.green, form::kFormColour.blue));
}

class Unit1FormMaximized : public noruka::test::Win32FormTest {
protected:
  int ShowRequest() const override { return noruka::kShowMaximized; }
};

TEST_F(Unit1FormMaximized, OpensMaximized) {
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  EXPECT_TRUE(IsZoomed(Form().Handle()));
}

class Unit1FormMinimized : public noruka::test::Win32FormTest {
protected:
  int ShowRequest() const override { return noruka::kShowMinimizedWithoutActivation; }
};

TEST_F(Unit1FormMinimized, ShowsOnlyTheTaskBarEntryUntilRestored) {
  EXPECT_FALSE(IsWindowVisible(Form().Handle()));
  EXPECT_TRUE(IsIconic(Application().Handle()));
  EXPECT_NE(GetActiveWindow(), Form().Handle()) << "not activated";
  // Restoring the task bar's entry shows the main window at its place.
  SendMessageW(Application().Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  RECT frame{};
  GetWindowRect(Form().Handle(), &frame);
  EXPECT_EQ(frame.left, form::kFormRect.left);
  EXPECT_EQ(frame.top, form::kFormRect.top);
}

TEST_F(Unit1Form, MinimizingGoesToTheTaskBarEntry) {
  SendMessageW(Form().Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(Form().Handle()));
  EXPECT_TRUE(IsIconic(Application().Handle()));
  SendMessageW(Application().Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  EXPECT_FALSE(IsIconic(Application().Handle()));
}

TEST_F(Unit1Form, ShowsScrollBarsOnlyWhileSmallerThanItsControls) {
  const HWND window = Form().Handle();
  const auto bars = [&] { return GetWindowLongPtrW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
  const auto top = [&](const char* name) {
    RECT rect{};
    GetWindowRect(Control(name), &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect.top;
  };
  const int edgeTop = form::Scaled(8, Form().Scale());
  SetWindowPos(window, nullptr, 0, 0, 800, 900, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_EQ(bars(), 0) << "more olive, no scroll bars";
  EXPECT_EQ(top("Edit1"), edgeTop) << "anchored to the top left";

  // As small in inches at every resolution: where the system scales the frame
  // with the window (Wine 10 does, Wine 8 keeps it at 96 dpi), the caption and
  // the menu bar, wrapped in a narrow window, take as many pixels more, and
  // 120 at 192 dpi would leave no client area to scroll.
  const int small = MulDiv(120, Dpi(window), form::kDesignPixelsPerInch);
  SetWindowPos(window, nullptr, 0, 0, small, small, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);
  SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
  Pump();
  RECT client{};
  GetClientRect(window, &client);
  // Scrolled to the end: the panel's bottom edge meets the client area's.
  RECT panel{};
  GetWindowRect(Control("Panel1"), &panel);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&panel), 2);
  EXPECT_EQ(panel.bottom, client.bottom);
  EXPECT_LT(top("Edit1"), 0);

  SetWindowPos(window, nullptr, 0, 0, 800, 900, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_EQ(bars(), 0);
  EXPECT_EQ(top("Edit1"), edgeTop) << "back at its place";
}

class Unit1Control : public noruka::test::Win32FormTest,
                     public ::testing::WithParamInterface<form::Control> {};

// The control's place in its parent and its font, as the table gives them at
// the form's scale.
void ExpectLaidOut(const TForm1& window, const form::Control& expected) {
  SCOPED_TRACE(std::string(expected.name));
  const HWND control = window.Control(expected.name);
  ASSERT_NE(control, nullptr);
  const HWND parent = expected.parent == form::Parent::Panel1 ? window.Control("Panel1") : window.Handle();
  EXPECT_EQ(GetParent(control), parent);

  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  const form::Rect scaled = form::ScaledRect(expected.rect, window.Scale());
  EXPECT_EQ(rect.left, scaled.left);
  EXPECT_EQ(rect.top, scaled.top);
  EXPECT_EQ(rect.right - rect.left, scaled.width);
  EXPECT_EQ(rect.bottom - rect.top, scaled.height);

  if (expected.kind == form::Kind::Panel) return;  // it draws no text
  LOGFONTW font{};
  ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font),
            0);
  EXPECT_EQ(std::wstring(font.lfFaceName), noruka::win32::FaceFor(expected.font));
  EXPECT_EQ(font.lfHeight, -form::ScaledFont(expected.font, window.Scale()).height);
  EXPECT_EQ(font.lfWeight >= FW_BOLD, expected.font.bold);
  EXPECT_EQ(font.lfItalic != 0, expected.font.italic);
  EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
}

TEST_P(Unit1Control, HasItsRectangleCaptionAndFont) {
  const form::Control& expected = GetParam();
  ExpectLaidOut(Form(), expected);
  EXPECT_EQ(ToUtf8(WindowText(Control(expected.name))), expected.text);
}

TEST_P(Unit1Control, IsATabStopExactlyWhenItTakesTheFocus) {
  const form::Control& expected = GetParam();
  const LONG_PTR style = GetWindowLongPtrW(Control(expected.name), GWL_STYLE);
  const bool stop = expected.kind == form::Kind::Button || expected.kind == form::Kind::Edit;
  EXPECT_EQ((style & WS_TABSTOP) != 0, stop);
  EXPECT_TRUE(IsWindowVisible(Control(expected.name)));
  EXPECT_TRUE(IsWindowEnabled(Control(expected.name)));
  if (expected.kind == form::Kind::Button) {
    // None is a default button, none has an access key; the red one draws
    // itself.
    EXPECT_EQ(style & BS_TYPEMASK, expected.redText ? BS_OWNERDRAW : BS_PUSHBUTTON);
    EXPECT_EQ(ToUtf8(WindowText(Control(expected.name))).find('&'), std::string::npos);
  }
}

std::string ControlName(const ::testing::TestParamInfo<form::Control>& info) {
  return std::string(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Table, Unit1Control, ::testing::ValuesIn(form::kControls), ControlName);

// The form on systems that lack the newer resolution functions (Windows 7
// and 8 lack all of them, 8.1 the window's own): the look-up finds what the
// case gives, and the form takes the resolution from the best of it, down to
// the system's own. The stand-ins answer a resolution other than the
// system's, so that where the form's scale comes from shows.
int OtherDpi() { return ExpectedDpi() == form::kDesignPixelsPerInch ? 144 : form::kDesignPixelsPerInch; }
UINT WINAPI WindowDpiStandIn(HWND) { return static_cast<UINT>(OtherDpi()); }
HRESULT WINAPI MonitorDpiStandIn(HMONITOR, int, UINT* x, UINT* y) {
  *x = *y = static_cast<UINT>(OtherDpi());
  return S_OK;
}
HWND scaledNonClient = nullptr;
BOOL WINAPI NonClientScalingStandIn(HWND window) {
  scaledNonClient = window;
  return TRUE;
}

struct ResolutionCase {
  const char* name;
  noruka::win32::ResolutionFunctions found;
  bool systemDpi;  // else the stand-ins' resolution
};

const ResolutionCase kResolutionCases[] = {
    {"FindsNothing", {}, true},
    {"FindsTheMonitorsOnly", {nullptr, MonitorDpiStandIn, nullptr}, false},
    {"FindsEverything", {WindowDpiStandIn, MonitorDpiStandIn, NonClientScalingStandIn}, false},
};

class Unit1FormResolution : public noruka::test::Win32FormTest,
                            public ::testing::WithParamInterface<ResolutionCase> {
protected:
  void SetUp() override {
    scaledNonClient = nullptr;
    system_ = noruka::win32::UseResolutionFunctions(GetParam().found);
    Win32FormTest::SetUp();
  }
  void TearDown() override {
    Win32FormTest::TearDown();
    noruka::win32::UseResolutionFunctions(system_);
  }

private:
  noruka::win32::ResolutionFunctions system_;
};

TEST_P(Unit1FormResolution, LaysOutEveryControlAndFontAtTheResolutionFound) {
  const int dpi = GetParam().systemDpi ? ExpectedDpi() : OtherDpi();
  if (GetParam().systemDpi) {
    EXPECT_EQ(noruka::win32::SystemDpi(), ExpectedDpi()) << "the prefix's resolution";
  }
  EXPECT_EQ(Dpi(Form().Handle()), dpi);
  EXPECT_EQ(Form().Scale(), noruka::win32::ControlScaleAt(dpi));
  EXPECT_EQ(form::IsUnscaled(Form().Scale()), dpi == form::kDesignPixelsPerInch);
  for (const form::Control& control : form::kControls)
    ExpectLaidOut(Form(), control);
  RECT frame{};
  GetWindowRect(Form().Handle(), &frame);
  EXPECT_EQ(frame.left, form::kFormRect.left);
  EXPECT_EQ(frame.top, form::kFormRect.top);
  EXPECT_EQ(frame.right - frame.left, form::kFormRect.width);
  EXPECT_EQ(frame.bottom - frame.top, form::kFormRect.height);
  // The caption bar and menu bar are asked to scale where the system can.
  EXPECT_EQ(scaledNonClient,
            GetParam().found.enableNonClientDpiScaling != nullptr ? Form().Handle() : nullptr);
}

std::string CaseName(const ::testing::TestParamInfo<ResolutionCase>& found) { return found.param.name; }

INSTANTIATE_TEST_SUITE_P(Systems, Unit1FormResolution, ::testing::ValuesIn(kResolutionCases), CaseName);

TEST_F(Unit1Form, MovedToAMonitorOfAnotherResolutionRescalesItsControlsAndKeepsItsFrame) {
  const HWND window = Form().Handle();
  RECT before{};
  GetWindowRect(window, &before);
  const int dpi = Dpi(window) == form::kDesignPixelsPerInch ? 144 : form::kDesignPixelsPerInch;
  // The system suggests the frame scaled to the new resolution; the form
  // keeps its own.
  RECT suggested{before.left, before.top, before.left + (before.right - before.left) * dpi / Dpi(window),
                 before.top + (before.bottom - before.top) * dpi / Dpi(window)};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  Pump();

  EXPECT_EQ(Form().Scale(), noruka::win32::ControlScaleAt(dpi));
  for (const form::Control& control : form::kControls)
    ExpectLaidOut(Form(), control);
  RECT after{};
  GetWindowRect(window, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(Unit1Form, DrawsBothFacesInAJapaneseFace) {
  // Under Wine on Debian the form's faces are not installed unless mapped;
  // whatever is chosen must be an installed face with Japanese characters.
  for (const form::FormFont& font : {form::kWindowFont, form::kSmallKeyFont}) {
    const std::wstring face = noruka::win32::FaceFor(font);
    EXPECT_TRUE(noruka::win32::FaceInstalled(face)) << ToUtf8(face);
  }
}

TEST_F(Unit1Form, TakesTheFormsOwnFacesWhereInstalled) {
  // Only in a prefix that maps the form's faces to installed ones.
  if (std::getenv("NORUKA_WINE_JAPANESE_FONTS") == nullptr) {
    GTEST_SKIP() << "the form's faces are not installed here";
  }
  EXPECT_EQ(noruka::win32::FaceFor(form::kWindowFont), ToWide(form::kGothicFace));
  EXPECT_EQ(noruka::win32::FaceFor(form::kSmallKeyFont), ToWide(form::kMinchoFace));
}

TEST_F(Unit1Form, TabRunsThroughTheStopsAndWrapsBothWays) {
  // At start the focus is on the add key.
  EXPECT_EQ(FocusName(), form::kTabStops.front());
  for (std::size_t i = 1; i <= form::kTabStops.size(); ++i) {
    Press(VK_TAB);
    EXPECT_EQ(FocusName(), form::kTabStops[i % form::kTabStops.size()]) << "after " << i << " Tab";
  }
  Press(VK_TAB, true);
  EXPECT_EQ(FocusName(), form::kTabStops.back()) << "Shift+Tab from the first stop";
  for (std::size_t i = form::kTabStops.size() - 1; i-- > 0;) {
    Press(VK_TAB, true);
    EXPECT_EQ(FocusName(), form::kTabStops[i]);
  }
}

TEST_F(Unit1Form, TabScrollsTheFocusedControlIntoView) {
  const HWND window = Form().Handle();
  // At its designed size the window shows every control only at 96 dpi;
  // there it is made smaller than its controls.
  if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL) == 0) {
    SetWindowPos(window, nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
  }
  ASSERT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL, 0) << "nothing to scroll";
  const RECT edit1 = [&] {
    for (const form::Control& control : form::kControls)
      if (control.name == "Edit1") return RECT{control.rect.left, control.rect.top, 0, 0};
    return RECT{};
  }();
  const auto expectInView = [&](const std::string& after) {
    SCOPED_TRACE(after + ", focus on " + FocusName());
    RECT client{};
    GetClientRect(window, &client);
    RECT focused{};
    GetWindowRect(GetFocus(), &focused);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&focused), 2);
    // Whole where it fits, from its start where it is larger.
    if (focused.right - focused.left <= client.right) {
      EXPECT_GE(focused.left, 0);
      EXPECT_LE(focused.right, client.right);
    } else {
      EXPECT_EQ(focused.left, 0);
    }
    if (focused.bottom - focused.top <= client.bottom) {
      EXPECT_GE(focused.top, 0);
      EXPECT_LE(focused.bottom, client.bottom);
    } else {
      EXPECT_EQ(focused.top, 0);
    }
    // The controls stand where the scroll bars say.
    RECT entry{};
    GetWindowRect(Control("Edit1"), &entry);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&entry), 2);
    EXPECT_EQ(entry.left, form::Scaled(edit1.left, Form().Scale()) - GetScrollPos(window, SB_HORZ));
    EXPECT_EQ(entry.top, form::Scaled(edit1.top, Form().Scale()) - GetScrollPos(window, SB_VERT));
  };
  ASSERT_EQ(FocusName(), form::kTabStops.front());
  Press(VK_TAB, true);
  EXPECT_EQ(FocusName(), form::kTabStops.back());
  expectInView("Shift+Tab from the first stop");
  for (std::size_t i = 0; i < form::kTabStops.size(); ++i) {
    Press(VK_TAB);
    EXPECT_EQ(FocusName(), form::kTabStops[i]);
    expectInView("Tab " + std::to_string(i + 1));
  }
}

TEST_F(Unit1Form, ADisplayReachedByTabHasItsWholeTextSelected) {
  Type("Edit1", "1234");
  for (int i = 0; i < 4; ++i)
    Press(VK_TAB);
  ASSERT_EQ(FocusName(), "Edit1");
  EXPECT_EQ(Selection("Edit1"), std::make_pair(0, 4));
}

TEST_F(Unit1Form, AClickIntoADisplayPlacesTheCaretWithoutSelecting) {
  Type("Edit1", "1234");
  const HWND edit = Control("Edit1");
  RECT client{};
  GetClientRect(edit, &client);
  const LPARAM point = MAKELPARAM(client.right - 2, client.bottom / 2);
  SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageW(edit, WM_LBUTTONUP, 0, point);
  Pump();
  ASSERT_EQ(FocusName(), "Edit1");
  const auto [start, end] = Selection("Edit1");
  EXPECT_EQ(start, end);
}

TEST_F(Unit1Form, TheDisplaysHaveNoLengthLimitAndHideTheSelectionUnfocused) {
  for (const char* name : {"Edit1", "Edit2"}) {
    const HWND edit = Control(name);
    EXPECT_GT(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFF0000) << name;
    const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
    EXPECT_EQ(style & ES_NOHIDESEL, 0) << name;
    EXPECT_EQ(style & ES_AUTOHSCROLL, ES_AUTOHSCROLL) << name;
    EXPECT_EQ(style & (ES_MULTILINE | ES_READONLY | ES_PASSWORD | ES_NUMBER), 0) << name;
  }
  const std::string longText(40000, '7');
  Type("Edit1", longText);
  EXPECT_EQ(Text("Edit1"), longText);
}

// The menu bar as the form's table lists it: each menu in order with its
// commands in order, every caption with its access key, and each command
// carrying the identifier that the window runs it by.
TEST_F(Unit1Form, HasItsMenuBarWithAccessKeys) {
  const HMENU bar = GetMenu(Form().Handle());
  ASSERT_EQ(bar, Form().Menu());
  const auto text = [](HMENU menu, int position) {
    wchar_t buffer[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), buffer, 64, MF_BYPOSITION);
    return ToUtf8(buffer);
  };
  int menus = 0;
  for (const form::MenuItem& item : form::kMenuItems) {
    if (!item.parent.empty()) continue;
    SCOPED_TRACE(std::string(item.name));
    const int position = menus++;
    EXPECT_EQ(text(bar, position), item.caption);
    const HMENU popup = GetSubMenu(bar, position);
    ASSERT_NE(popup, nullptr);
    int commands = 0;
    for (const form::MenuItem& command : form::kMenuItems) {
      if (command.parent != item.name) continue;
      SCOPED_TRACE(std::string(command.name));
      const int at = commands++;
      EXPECT_EQ(text(popup, at), command.caption);
      EXPECT_EQ(GetMenuItemID(popup, at), static_cast<UINT>(TForm1::MenuCommandId(command.name)));
      EXPECT_NE(TForm1::MenuCommandId(command.name), 0);
      EXPECT_EQ(
          GetMenuState(popup, static_cast<UINT>(at), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED),
          0u);
    }
    EXPECT_EQ(GetMenuItemCount(popup), commands);
  }
  EXPECT_EQ(GetMenuItemCount(bar), menus);
  EXPECT_EQ(menus, 2);
}

}  // namespace
