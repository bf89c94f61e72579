#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/Calculator.h"
#include "calculator/CalculatorDisplays.h"
#include "common/FormLayout.h"
#include "common/FormScaling.h"
#include "shell/Handles.h"
#include "window/FormFonts.h"
#include "window/LiveRegion.h"

// The main window Form1: the entry display, the keys, the memory panel and the
// menu, built from the form's layout table. It owns the calculator and
// computes nothing itself; each handler passes one key or command on.
class TForm1 final : public noruka::CalculatorDisplays {
public:
  // Creates the window and its controls, hidden, owned by `owner` (the
  // application's task-bar window), with `icon` in its caption. Throws when
  // the system cannot make one of them, having destroyed what it made.
  TForm1(HINSTANCE instance, HWND owner, HICON icon);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const noexcept { return handle_; }
  // The control of that name in the layout table; nullptr for another name.
  HWND Control(std::string_view name) const noexcept;
  HMENU Menu() const noexcept { return menu_; }
  // What the controls are scaled by at the window's resolution.
  noruka::form::FormScale Scale() const noexcept { return scale_; }
  const noruka::CalculatorState& State() const noexcept { return calculator_.State(); }

  // The identifier that WM_COMMAND carries for the menu command of that name
  // in the form's table (X1, About1, C1); 0 for another name.
  static int MenuCommandId(std::string_view name) noexcept;

  // The live region of the display of that name (Edit1, Edit2); nullptr for
  // another name.
  const noruka::win32::PoliteLiveRegion* LiveRegion(std::string_view name) const noexcept;

  // noruka::CalculatorDisplays
  std::string EntryText() const override;
  void SetEntryText(const std::string& text) override;
  void SetMemoryText(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  void FocusEntry() override;

private:
  void Button1Click();   // 足
  void Button2Click();   // 引
  void Button3Click();   // 掛
  void Button4Click();   // 割
  void Button5Click();   // 答
  void Button7Click();   // 消
  void Button8Click();   // 記
  void Button9Click();   // 出
  void Button10Click();  // 忘
  void X1Click();        // 終了
  void About1Click();    // 型式情報
  void C1Click();        // 使用のススメ

  // Runs the command of the control or menu item of that name, then tells
  // assistive technology which displays it changed.
  void Click(std::string_view name);
  std::string MemoryText() const;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  static LRESULT CALLBACK PanelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateMenuBar();
  void CreateControls(HINSTANCE instance);
  // The scale, fonts and extent of the controls at a resolution.
  void Rescale(int dpi);
  // Where a control goes at the current scale and scroll position, in its
  // parent's client coordinates.
  RECT PlaceOf(std::size_t index) const;
  // Places every control and gives it its font for a new resolution; the
  // window's own place and outer size stay.
  void LayOut(int dpi);
  // Scroll bars while the client area is smaller than the extent of the
  // controls, none otherwise; the controls move with the scroll position.
  void UpdateScrollBars();
  void Scroll(int bar, int request);
  // Scrolls the client area to the position along the bar, kept within its
  // range; the scroll bar and the controls follow.
  void ScrollTo(int bar, int position);
  // Scrolls the client area so that the control shows whole where it can.
  void ScrollIntoView(HWND control);
  void Command(int id);
  // The clear key, in its red caption.
  void DrawRedKey(const DRAWITEMSTRUCT& item) const;
  // Focus to a control, its whole text selected when it is a display: every
  // way the focus comes except a click into the display. The control then
  // scrolls into view (window/FocusTaken.h), unless `reveal` is false (the
  // window's activation, which leaves the scroll position as it is).
  void FocusControl(HWND control, bool reveal = true);

  // Menu commands are numbered from here in the order of the form's table,
  // clear of the controls' identifiers.
  static constexpr int kFirstMenuCommandId = 200;

  // Destroyed in the reverse order: the window with its controls and menu
  // first, then the fonts the controls were drawn with, then the brush.
  noruka::win32::UniqueBrush background_;
  // The menu bar until the window holds it.
  noruka::win32::UniqueMenu menuBar_;
  HMENU menu_ = nullptr;
  std::unique_ptr<noruka::win32::FormFonts> fonts_;
  noruka::win32::UniqueWindow window_;
  // The window from WM_NCCREATE, while it exists.
  HWND handle_ = nullptr;
  std::array<HWND, noruka::form::kControls.size()> controls_{};
  // The two displays as polite live regions, from their creation; destroyed
  // before the window, whose controls they annotate.
  std::optional<noruka::win32::PoliteLiveRegion> entryRegion_;
  std::optional<noruka::win32::PoliteLiveRegion> memoryRegion_;
  noruka::form::FormScale scale_;
  // The control that had the focus when the window was last deactivated.
  HWND lastFocus_ = nullptr;
  // The extent of the form's controls at the current resolution, and how far
  // the client area is scrolled over it.
  SIZE extent_{};
  POINT scrolled_{};
  bool updatingScrollBars_ = false;
  // False while a focus that is not to scroll the window moves.
  bool revealFocus_ = true;
  noruka::Calculator calculator_;
};

// The program's one main window, created by the start-up.
extern TForm1* Form1;
