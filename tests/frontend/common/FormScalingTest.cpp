// The form on a screen of another resolution: what scales, by how much, and
// what never does.

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "common/FormLayout.h"
#include "common/FormScaling.h"

namespace noruka::form {
namespace {

struct FontHeightCase {
  int pixelsPerInch;
  int height;
};

// Test names carry the case, not its bytes.
void PrintTo(const FontHeightCase& c, std::ostream* out) { *out << c.pixelsPerInch << "dpi"; }

class WindowFontHeightAtTest : public ::testing::TestWithParam<FontHeightCase> {};

// 12 × dpi / 96, rounded half away from zero.
TEST_P(WindowFontHeightAtTest, FollowsTheResolution) {
  EXPECT_EQ(WindowFontHeightAt(GetParam().pixelsPerInch), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowFontHeightAtTest,
                         ::testing::Values(FontHeightCase{96, 12}, FontHeightCase{120, 15},
                                           FontHeightCase{144, 18}, FontHeightCase{192, 24},
                                           FontHeightCase{72, 9},
                                           // 12.5 and 11.5: the half goes up, away from zero
                                           FontHeightCase{100, 13}, FontHeightCase{92, 12},
                                           // 12.375 and 12.625
                                           FontHeightCase{99, 12}, FontHeightCase{101, 13}));

TEST(ControlScaleTest, AtTheDesignResolutionNothingScales) {
  // Whatever face stands in for the window font and however tall its "0".
  EXPECT_TRUE(IsUnscaled(ControlScale(96, 12)));
  EXPECT_TRUE(IsUnscaled(ControlScale(96, 14)));
  EXPECT_TRUE(IsUnscaled(ControlScale(96, 11)));
}

TEST(ControlScaleTest, ElsewhereTheMeasuredHeightOfZeroDecides) {
  EXPECT_EQ(ControlScale(192, 24), (FormScale{24, 12}));
  EXPECT_EQ(ControlScale(120, 15), (FormScale{15, 12}));
  // A face whose "0" is taller than the font's nominal height.
  EXPECT_EQ(ControlScale(144, 19), (FormScale{19, 12}));
  // A "0" of 12 pixels at another resolution: the controls stay.
  EXPECT_TRUE(IsUnscaled(ControlScale(100, 12)));
  // Nothing measured: nothing scaled, rather than controls of no size.
  EXPECT_TRUE(IsUnscaled(ControlScale(192, 0)));
  EXPECT_TRUE(IsUnscaled(ControlScale(192, -24)));
}

TEST(ScaledTest, RoundsHalfAwayFromZero) {
  EXPECT_EQ(Scaled(16, {24, 12}), 32);
  EXPECT_EQ(Scaled(3, {1, 2}), 2);  // 1.5
  EXPECT_EQ(Scaled(5, {1, 2}), 3);  // 2.5
  EXPECT_EQ(Scaled(-3, {1, 2}), -2);
  EXPECT_EQ(Scaled(7, {15, 12}), 9);    // 8.75
  EXPECT_EQ(Scaled(10, {15, 12}), 13);  // 12.5
  EXPECT_EQ(Scaled(59, {13, 12}), 64);  // 63.916...
  EXPECT_EQ(Scaled(0, {24, 12}), 0);
}

TEST(ScaledRectTest, DoublesEveryControlAtTwiceTheResolution) {
  const FormScale twice{24, 12};
  EXPECT_EQ(ScaledRect(FindControl("Button1")->rect, twice), (Rect{32, 144, 118, 50}));
  EXPECT_EQ(ScaledRect(FindControl("Panel1")->rect, twice), (Rect{16, 304, 274, 130}));
  EXPECT_EQ(ScaledRect(FindControl("Label1")->rect, twice), (Rect{16, 16, 104, 26}));
}

TEST(ScaledRectTest, ScalesTheEdgesSoThatNeighboursStillMeet) {
  // × 1.25: Button1's right edge 75 → 93.75 and bottom 97 → 121.25.
  EXPECT_EQ(ScaledRect(FindControl("Button1")->rect, {15, 12}), (Rect{20, 90, 74, 31}));
  // The rows of keys overlap by one pixel in the table; scaled by any of
  // these, each row's bottom edge still lies below the next row's top.
  for (const FormScale scale : {FormScale{13, 12}, FormScale{15, 12}, FormScale{18, 12}, FormScale{19, 12},
                                FormScale{24, 12}, FormScale{30, 12}}) {
    SCOPED_TRACE(testing::Message() << scale.measured << "/" << scale.design);
    for (const auto& [upper, lower] : {std::pair{"Button1", "Button3"}, std::pair{"Button3", "Button5"},
                                       std::pair{"Button2", "Button4"}}) {
      const Rect a = ScaledRect(FindControl(upper)->rect, scale);
      const Rect b = ScaledRect(FindControl(lower)->rect, scale);
      EXPECT_GE(a.top + a.height, b.top) << upper << " over " << lower;
    }
    // Every edge is the scaled edge of the table: right = Scaled(left + width).
    for (const Control& control : kControls) {
      const Rect scaled = ScaledRect(control.rect, scale);
      EXPECT_EQ(scaled.left + scaled.width, Scaled(control.rect.left + control.rect.width, scale));
      EXPECT_EQ(scaled.top + scaled.height, Scaled(control.rect.top + control.rect.height, scale));
    }
  }
}

TEST(ScaledRectTest, UnscaledLeavesEveryControlAsDesigned) {
  for (const Control& control : kControls) {
    EXPECT_EQ(ScaledRect(control.rect, {}), control.rect) << control.name;
  }
}

TEST(ScaledFontTest, ScalesTheHeightOnly) {
  const FormFont key = ScaledFont(kWideKeyFont, {24, 12});
  EXPECT_EQ(key.height, 32);
  EXPECT_EQ(key.face, kMinchoFace);
  EXPECT_TRUE(key.bold);
  EXPECT_TRUE(key.italic);
  EXPECT_EQ(ScaledFont(kSmallKeyFont, {15, 12}).height, 16);  // 16.25
  EXPECT_EQ(ScaledFont(kLabelFont, {}), kLabelFont);
}

}  // namespace
}  // namespace noruka::form
