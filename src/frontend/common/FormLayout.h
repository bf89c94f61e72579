#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/Texts.h"

// The main window Form1 as every front-end builds it: its place and outer size,
// its colour, and each control's rectangle, font, caption, tab order and the
// name a screen reader gives it. Every figure is in pixels of a 96-dpi screen;
// a front-end scales the controls (not the window) by the rule of
// common/FormScaling.h.
namespace noruka::form {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The Japanese faces the form asks for: full-width "ＭＳ" and "Ｐ", one ASCII
// space between them. Where they are not installed, each front-end falls back
// to a proportional Gothic or Mincho face of its platform.
inline constexpr std::string_view kGothicFace = "ＭＳ Ｐゴシック";
inline constexpr std::string_view kMinchoFace = "ＭＳ Ｐ明朝";

// A font of the form. The height is the character height without internal
// leading at 96 dpi (what a Win32 LOGFONT takes as a negative lfHeight).
struct FormFont {
  std::string_view face;
  int height = 0;
  bool bold = false;
  bool italic = false;
  friend constexpr bool operator==(const FormFont&, const FormFont&) = default;
};

inline constexpr FormFont kWindowFont{.face = kGothicFace, .height = 12};
inline constexpr FormFont kSmallKeyFont{.face = kMinchoFace, .height = 13, .bold = true, .italic = true};
inline constexpr FormFont kWideKeyFont{.face = kMinchoFace, .height = 16, .bold = true, .italic = true};
inline constexpr FormFont kLabelFont{.face = kMinchoFace, .height = 13, .italic = true};

enum class Kind { Button, Edit, Panel, Label };
enum class Parent { Form1, Panel1 };

struct Control {
  std::string_view name;
  Kind kind;
  Parent parent;
  // Left, top, width and height, relative to the parent's client area:
  // Form1's below the menu bar.
  Rect rect;
  // A key's or the label's caption, a display's start text; empty for the panel.
  std::string_view text;
  FormFont font;
  // Among the parent's children; none for the label, which takes no focus.
  std::optional<int> tabOrder;
  // The clear key's caption is red where the platform draws button text colours.
  bool redText = false;
  // What a screen reader says for the control.
  std::string_view accessibleName;
  std::string_view accessibleDescription;
};

// The main window: its frame at (203, 115) on the screen, outer size 163 ×
// 272 with frame, caption bar and menu bar, neither centred nor placed by the
// desktop, and never scaled.
inline constexpr Rect kFormRect{203, 115, 163, 272};
inline constexpr std::string_view kFormName = "Form1";
inline constexpr Rgb kFormColour{128, 128, 0};  // olive
inline constexpr Rgb kClearKeyTextColour{255, 0, 0};

// The design resolution: at 96 dpi the text "0" in the window font is 12
// pixels high, and nothing is scaled.
inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 12;

// In the order of creation; the keys' names skip the number 6.
// One control a row, as the form lists them.
// clang-format off
inline constexpr std::array<Control, 13> kControls{{
    {.name = "Button1", .kind = Kind::Button, .parent = Parent::Form1, .rect = {16, 72, 59, 25},
     .text = "足", .font = kSmallKeyFont, .tabOrder = 0,
     .accessibleName = "足し算",
     .accessibleDescription = "保留中の計算を済ませ、次に入力する数を足します"},
    {.name = "Button2", .kind = Kind::Button, .parent = Parent::Form1, .rect = {80, 72, 57, 25},
     .text = "引", .font = kSmallKeyFont, .tabOrder = 1,
     .accessibleName = "引き算",
     .accessibleDescription = "保留中の計算を済ませ、次に入力する数を引きます"},
    {.name = "Button3", .kind = Kind::Button, .parent = Parent::Form1, .rect = {16, 96, 59, 25},
     .text = "掛", .font = kSmallKeyFont, .tabOrder = 2,
     .accessibleName = "掛け算",
     .accessibleDescription = "保留中の計算を済ませ、次に入力する数を掛けます"},
    {.name = "Button4", .kind = Kind::Button, .parent = Parent::Form1, .rect = {80, 96, 57, 25},
     .text = "割", .font = kSmallKeyFont, .tabOrder = 3,
     .accessibleName = "割り算",
     .accessibleDescription = "保留中の計算を済ませ、次に入力する数で割ります"},
    {.name = "Edit1", .kind = Kind::Edit, .parent = Parent::Form1, .rect = {16, 8, 121, 20},
     .text = "0", .font = kWindowFont, .tabOrder = 4,
     .accessibleName = "入力欄",
     .accessibleDescription = "計算する数を入力します。計算の結果もここに表示されます"},
    {.name = "Button5", .kind = Kind::Button, .parent = Parent::Form1, .rect = {16, 120, 121, 25},
     .text = "答", .font = kWideKeyFont, .tabOrder = 5,
     .accessibleName = "答え",
     .accessibleDescription = "保留中の計算の答えを表示します"},
    {.name = "Button7", .kind = Kind::Button, .parent = Parent::Form1, .rect = {16, 40, 121, 25},
     .text = "消", .font = kWideKeyFont, .tabOrder = 6, .redText = true,
     .accessibleName = "消去",
     .accessibleDescription = "計算をクリアして最初からやり直します"},
    {.name = "Panel1", .kind = Kind::Panel, .parent = Parent::Form1, .rect = {8, 152, 137, 65},
     .text = "", .font = kWindowFont, .tabOrder = 7,
     .accessibleName = "",
     .accessibleDescription = ""},
    {.name = "Label1", .kind = Kind::Label, .parent = Parent::Panel1, .rect = {8, 8, 52, 13},
     .text = "記憶機能", .font = kLabelFont, .tabOrder = std::nullopt,
     .accessibleName = "",
     .accessibleDescription = ""},
    {.name = "Button8", .kind = Kind::Button, .parent = Parent::Panel1, .rect = {8, 32, 41, 25},
     .text = "記", .font = kSmallKeyFont, .tabOrder = 0,
     .accessibleName = "記憶",
     .accessibleDescription = "入力した数をメモリーに記憶します"},
    {.name = "Edit2", .kind = Kind::Edit, .parent = Parent::Panel1, .rect = {72, 8, 57, 20},
     .text = "0", .font = kWindowFont, .tabOrder = 1,
     .accessibleName = "メモリー表示",
     .accessibleDescription = "記憶した数を表示します"},
    {.name = "Button9", .kind = Kind::Button, .parent = Parent::Panel1, .rect = {56, 32, 33, 25},
     .text = "出", .font = kSmallKeyFont, .tabOrder = 2,
     .accessibleName = "呼び出し",
     .accessibleDescription = "記憶した数を入力欄に呼び出します"},
    {.name = "Button10", .kind = Kind::Button, .parent = Parent::Panel1, .rect = {96, 32, 33, 25},
     .text = "忘", .font = kSmallKeyFont, .tabOrder = 3,
     .accessibleName = "メモリー表示を忘れる",
     .accessibleDescription = "メモリー表示を0に戻します。記憶した数はそのまま残ります"},
}};
// clang-format on

// Tab and Shift+Tab run depth-first through the tab stops (the panel's
// children right after it) and wrap around at both ends.
inline constexpr std::array<std::string_view, 11> kTabStops{
    "Button1", "Button2", "Button3", "Button4", "Edit1",    "Button5",
    "Button7", "Button8", "Edit2",   "Button9", "Button10",
};

// The control of that name; nullptr for a name that is not on the form.
constexpr const Control* FindControl(std::string_view name) {
  for (const Control& control : kControls) {
    if (control.name == name) {
      return &control;
    }
  }
  return nullptr;
}

// The extent of the controls on Form1's client area, right and bottom edges
// (the panel's: 8 + 137 and 152 + 65): where the window is smaller, scroll
// bars appear, and where the desktop's frame and menu bar leave less than this
// inside the designed outer size, the window grows to show every control.
constexpr Size FormClientExtent() {
  Size extent;
  for (const Control& control : kControls) {
    if (control.parent != Parent::Form1) continue;
    if (control.rect.left + control.rect.width > extent.width) {
      extent.width = control.rect.left + control.rect.width;
    }
    if (control.rect.top + control.rect.height > extent.height) {
      extent.height = control.rect.top + control.rect.height;
    }
  }
  return extent;
}

// The menu bar MainMenu1: its two menus and their commands, in display order.
// A menu's own entry has no parent; a command names its menu. The captions
// are those of common/Texts.h.
struct MenuItem {
  std::string_view name;
  std::string_view parent;
  std::string_view caption;
};

inline constexpr std::array<MenuItem, 5> kMenuItems{{
    {.name = "fai1", .parent = "", .caption = texts::kMenuContents},
    {.name = "X1", .parent = "fai1", .caption = texts::kMenuExit},
    {.name = "H1", .parent = "", .caption = texts::kMenuHelp},
    {.name = "About1", .parent = "H1", .caption = texts::kMenuAbout},
    {.name = "C1", .parent = "H1", .caption = texts::kMenuUsage},
}};

}  // namespace noruka::form
