#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/Texts.h"

// The main window Form1 as both front-ends build it: its place and outer size,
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

inline constexpr FormFont kWindowFont{kGothicFace, 12, false, false};
inline constexpr FormFont kSmallKeyFont{kMinchoFace, 13, true, true};
inline constexpr FormFont kWideKeyFont{kMinchoFace, 16, true, true};
inline constexpr FormFont kLabelFont{kMinchoFace, 13, false, true};

enum class Kind { Button, Edit, Panel, Label };
enum class Parent { Form1, Panel1 };

struct Control {
  std::string_view name;
  Kind kind;
  Parent parent;
  // Relative to the parent's client area: Form1's below the menu bar.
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
    {"Button1",
     Kind::Button,
     Parent::Form1,
     {16, 72, 59, 25},
     "足",
     kSmallKeyFont,
     0,
     false,
     "足し算",
     "保留中の計算を済ませ、次に入力する数を足します"},
    {"Button2",
     Kind::Button,
     Parent::Form1,
     {80, 72, 57, 25},
     "引",
     kSmallKeyFont,
     1,
     false,
     "引き算",
     "保留中の計算を済ませ、次に入力する数を引きます"},
    {"Button3",
     Kind::Button,
     Parent::Form1,
     {16, 96, 59, 25},
     "掛",
     kSmallKeyFont,
     2,
     false,
     "掛け算",
     "保留中の計算を済ませ、次に入力する数を掛けます"},
    {"Button4",
     Kind::Button,
     Parent::Form1,
     {80, 96, 57, 25},
     "割",
     kSmallKeyFont,
     3,
     false,
     "割り算",
     "保留中の計算を済ませ、次に入力する数で割ります"},
    {"Edit1",
     Kind::Edit,
     Parent::Form1,
     {16, 8, 121, 20},
     "0",
     kWindowFont,
     4,
     false,
     "入力欄",
     "計算する数を入力します。計算の結果もここに表示されます"},
    {"Button5",
     Kind::Button,
     Parent::Form1,
     {16, 120, 121, 25},
     "答",
     kWideKeyFont,
     5,
     false,
     "答え",
     "保留中の計算の答えを表示します"},
    {"Button7",
     Kind::Button,
     Parent::Form1,
     {16, 40, 121, 25},
     "消",
     kWideKeyFont,
     6,
     true,
     "消去",
     "計算をクリアして最初からやり直します"},
    {"Panel1", Kind::Panel, Parent::Form1, {8, 152, 137, 65}, "", kWindowFont, 7, false, "", ""},
    {"Label1",
     Kind::Label,
     Parent::Panel1,
     {8, 8, 52, 13},
     "記憶機能",
     kLabelFont,
     std::nullopt,
     false,
     "",
     ""},
    {"Button8",
     Kind::Button,
     Parent::Panel1,
     {8, 32, 41, 25},
     "記",
     kSmallKeyFont,
     0,
     false,
     "記憶",
     "入力した数をメモリーに記憶します"},
    {"Edit2",
     Kind::Edit,
     Parent::Panel1,
     {72, 8, 57, 20},
     "0",
     kWindowFont,
     1,
     false,
     "メモリー表示",
     "記憶した数を表示します"},
    {"Button9",
     Kind::Button,
     Parent::Panel1,
     {56, 32, 33, 25},
     "出",
     kSmallKeyFont,
     2,
     false,
     "呼び出し",
     "記憶した数を入力欄に呼び出します"},
    {"Button10",
     Kind::Button,
     Parent::Panel1,
     {96, 32, 33, 25},
     "忘",
     kSmallKeyFont,
     3,
     false,
     "メモリー表示の消去",
     "メモリー表示を0に戻します。記憶した数はそのまま残ります"},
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
    {"fai1", "", texts::kMenuContents},
    {"X1", "fai1", texts::kMenuExit},
    {"H1", "", texts::kMenuHelp},
    {"About1", "H1", texts::kMenuAbout},
    {"C1", "H1", texts::kMenuUsage},
}};

}  // namespace noruka::form
