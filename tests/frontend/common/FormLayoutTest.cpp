// The layout table holds together: names, parents, tab order, fonts and the
// extent that the front-ends derive from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/FormLayout.h"
#include "common/Texts.h"

namespace noruka::form {
namespace {

TEST(FormLayoutTest, TheWindow) {
  EXPECT_EQ(kFormRect, (Rect{203, 115, 163, 272}));
  EXPECT_EQ(kFormColour, (Rgb{128, 128, 0}));
  EXPECT_EQ(kFormName, texts::kMainWindowCaption);
  // The panel's right and bottom edges: 8 + 137, 152 + 65.
  EXPECT_EQ(FormClientExtent(), (Size{145, 217}));
}

TEST(FormLayoutTest, NamesAreUniqueAndSkipSix) {
  std::set<std::string_view> names;
  for (const Control& control : kControls) {
    EXPECT_TRUE(names.insert(control.name).second) << control.name;
    EXPECT_EQ(FindControl(control.name), &control);
  }
  EXPECT_EQ(FindControl("Button6"), nullptr);
  EXPECT_EQ(FindControl("button1"), nullptr);
}

// The tab order each control carries, walked depth-first (a container's
// children right after it), gives the list of tab stops.
TEST(FormLayoutTest, TabStopsFollowTheTabOrderDepthFirst) {
  const auto childrenOf = [](Parent parent) {
    std::vector<const Control*> children;
    for (const Control& control : kControls) {
      if (control.parent == parent && control.tabOrder) children.push_back(&control);
    }
    std::sort(children.begin(), children.end(),
              [](const Control* a, const Control* b) { return *a->tabOrder < *b->tabOrder; });
    // Tab orders within one parent run 0, 1, 2, ... without gaps.
    for (std::size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(*children[i]->tabOrder, static_cast<int>(i)) << children[i]->name;
    }
    return children;
  };
  std::vector<std::string_view> walked;
  for (const Control* control : childrenOf(Parent::Form1)) {
    if (control->kind == Kind::Panel) {
      for (const Control* child : childrenOf(Parent::Panel1))
        walked.push_back(child->name);
    } else {
      walked.push_back(control->name);
    }
  }
  EXPECT_EQ(walked, std::vector<std::string_view>(kTabStops.begin(), kTabStops.end()));
  EXPECT_FALSE(FindControl("Label1")->tabOrder.has_value());
}

TEST(FormLayoutTest, ThePanelsChildrenLieInsideIt) {
  const Rect panel = FindControl("Panel1")->rect;
  for (const Control& control : kControls) {
    if (control.parent != Parent::Panel1) continue;
    EXPECT_GE(control.rect.left, 0) << control.name;
    EXPECT_GE(control.rect.top, 0) << control.name;
    EXPECT_LE(control.rect.left + control.rect.width, panel.width) << control.name;
    EXPECT_LE(control.rect.top + control.rect.height, panel.height) << control.name;
  }
}

TEST(FormLayoutTest, FontsByKind) {
  EXPECT_EQ(kWindowFont, (FormFont{"ＭＳ Ｐゴシック", 12, false, false}));
  EXPECT_EQ(kSmallKeyFont, (FormFont{"ＭＳ Ｐ明朝", 13, true, true}));
  EXPECT_EQ(kWideKeyFont, (FormFont{"ＭＳ Ｐ明朝", 16, true, true}));
  EXPECT_EQ(kLabelFont, (FormFont{"ＭＳ Ｐ明朝", 13, false, true}));
  for (const Control& control : kControls) {
    switch (control.kind) {
      case Kind::Button:
        // The wide keys 答 and 消 have the taller font.
        EXPECT_EQ(control.font, control.rect.width == 121 ? kWideKeyFont : kSmallKeyFont) << control.name;
        break;
      case Kind::Label:
        EXPECT_EQ(control.font, kLabelFont) << control.name;
        break;
      default:
        EXPECT_EQ(control.font, kWindowFont) << control.name;
    }
    // Only 消 is red.
    EXPECT_EQ(control.redText, control.name == "Button7") << control.name;
    // Every control that takes the focus has a name a screen reader says.
    EXPECT_EQ(control.accessibleName.empty(), !control.tabOrder || control.kind == Kind::Panel)
        << control.name;
    // A key's name holds the caption written on it (label in name), so that
    // a user who says what they see reaches the key.
    if (control.kind == Kind::Button) {
      EXPECT_NE(control.accessibleName.find(control.text), std::string_view::npos) << control.name;
    }
  }
}

TEST(FormLayoutTest, TheMenu) {
  std::vector<std::string> shown;
  for (const MenuItem& item : kMenuItems) {
    if (!item.parent.empty()) {
      const auto parent = std::find_if(kMenuItems.begin(), &item,
                                       [&](const MenuItem& other) { return other.name == item.parent; });
      EXPECT_NE(parent, &item) << item.name << ": its menu comes first";
    }
    shown.emplace_back(item.caption);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"目次(&Y)", "終了(&Z)", "補助(&Z)", "型式情報(&Y)",
                                             "使用のススメ(&Z)"}));
}

}  // namespace
}  // namespace noruka::form
