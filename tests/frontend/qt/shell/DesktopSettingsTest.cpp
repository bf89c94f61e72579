/*
 * Runs tables of inputs through the rules by which the Qt shell takes over desktop settings: a
 * font description becomes a QFont, the start-up environment and the platform name decide whether
 * the shell reads the settings itself, and the display string gives the X screen to ask. The
 * environment is passed in as a struct, so the cases do not touch the variables of the running
 * process. The screen cases keep to a desktop and platform for which reading is on, so that the
 * display string is all that varies.
 */
#include <gtest/gtest.h>

#include "shell/DesktopSettings.h"
#include "shell/DesktopSettingsChoice.h"
#include "shell/StartupEnvironment.h"

namespace noruka::qt {
namespace {

TEST(FontFromDescriptionTest, ReadsFamilyStyleAndSizeAsPangoDoes) {
  struct Case {
    const char* description;
    const char* family;
    double points;  // 0: a size in pixels
    int pixels;
    // An int and not QFont::Weight, because 380, 450 and 1000 have no enumerator of their own.
    int weight;
    bool italic;
  };
  const Case cases[] = {
      {"Cantarell 11", "Cantarell", 11, 0, QFont::Normal, false},
      {"Noto Sans 10.5", "Noto Sans", 10.5, 0, QFont::Normal, false},
      {"Noto Sans, Bold Italic 9", "Noto Sans", 9, 0, QFont::Bold, true},
      {"Ubuntu,Cantarell Semi-Bold 12", "Ubuntu", 12, 0, QFont::DemiBold, false},
      {"DejaVu Sans Oblique 13px", "DejaVu Sans", 0, 13, QFont::Normal, true},
      {"  Sans   Light   8 ", "Sans", 8, 0, QFont::Light, false},
      // Qt's weights are Pango's numbers.
      {"Sans Book 8", "Sans", 8, 0, 380, false},
      {"Inter weight=450 10", "Inter", 10, 0, 450, false},
      {"Sans Ultra-Heavy 8", "Sans", 8, 0, 1000, false},
      // A width or a variant is read past: the family and the size stay right.
      {"Ubuntu Condensed 11", "Ubuntu", 11, 0, QFont::Normal, false},
      {"Noto Sans CJK JP Small-Caps Bold 10", "Noto Sans CJK JP", 10, 0, QFont::Bold, false},
      // The first of several families; the others are fontconfig's fallback.
      {"Noto Sans CJK JP, Sans 10", "Noto Sans CJK JP", 10, 0, QFont::Normal, false},
      {"Inter Semi-Bold 10.4px", "Inter", 0, 10, QFont::DemiBold, false},
  };
  for (const Case& c : cases) {
    const auto font = FontFromDescription(c.description);
    ASSERT_TRUE(font.has_value()) << c.description;
    EXPECT_EQ(font->family(), QString::fromUtf8(c.family)) << c.description;
    // A QFont holds a size in points or in pixels, and the unused one reads as -1, so each case
    // checks the one it names. "Inter Semi-Bold 10.4px" has points 0 and is compared by
    // pixelSize(), a whole number: 10.
    if (c.points > 0) {
      EXPECT_DOUBLE_EQ(font->pointSizeF(), c.points) << c.description;
    } else {
      EXPECT_EQ(font->pixelSize(), c.pixels) << c.description;
    }
    EXPECT_EQ(font->weight(), c.weight) << c.description;
    EXPECT_EQ(font->italic(), c.italic) << c.description;
  }
  // Without a size, or with a size of 0, the application's size stays;
  // without a family, nothing.
  for (const char* unsized : {"Cantarell", "Cantarell 0", "Cantarell 0px"}) {
    const auto font = FontFromDescription(unsized);
    ASSERT_TRUE(font.has_value()) << unsized;
    EXPECT_EQ(font->pointSizeF(), QFont().pointSizeF()) << unsized;
  }
  // Style words and the size are not taken for a family: "Bold 11" has none left once both are
  // read, and " , 10" has nothing before its comma.
  for (const char* none : {"", "   ", "11", "Bold 11", " , 10"}) {
    EXPECT_FALSE(FontFromDescription(none).has_value()) << none;
  }
}

// The cases show which input outweighs which. With waylandDisplay set, "xcb" gives true but an
// empty platform gives false, so a named platform counts for more than hints in the environment. A
// platformTheme gives false even with "xcb". The desktop is matched by whole entries of a
// colon-separated list: "ubuntu:GNOME" counts, "GNOME-Flashback-Something" does not.
TEST(ReadsDesktopSettingsItselfTest, OnlyWhereQtWouldLoadTheGtkThemeOnX11) {
  struct Case {
    StartupEnvironment environment;
    std::string platform;  // the platform Qt will load
    bool reads;
  };
  const Case cases[] = {
      {{.currentDesktop = "GNOME"}, "", true},
      {{.currentDesktop = "ubuntu:GNOME"}, "", true},
      {{.currentDesktop = "X-Cinnamon"}, "", true},
      {{.currentDesktop = "XFCE"}, "", true},
      {{.currentDesktop = "MATE"}, "", true},
      {{.desktopSession = "gnome"}, "", true},
      {{.currentDesktop = "GNOME"}, "xcb", true},
      {{.waylandDisplay = "wayland-0", .currentDesktop = "GNOME"}, "xcb", true},
      // No desktop, or one whose theme is not GTK's: Qt's theme is light.
      {{}, "", false},
      {{}, "xcb", false},
      {{.currentDesktop = "KDE"}, "", false},
      {{.currentDesktop = "GNOME-Flashback-Something"}, "", false},
      // The user's theme always wins.
      {{.platformTheme = "gtk3", .currentDesktop = "GNOME"}, "", false},
      {{.platformTheme = "generic", .currentDesktop = "GNOME"}, "xcb", false},
      // Wayland, chosen or likely: XSETTINGS is X11's.
      {{.currentDesktop = "GNOME"}, "wayland", false},
      {{.waylandDisplay = "wayland-0", .currentDesktop = "GNOME"}, "", false},
      {{.sessionType = "wayland", .currentDesktop = "GNOME"}, "", false},
  };
  for (const Case& c : cases) {
    const StartupEnvironment& e = c.environment;
    EXPECT_EQ(ReadsDesktopSettingsItself(e, c.platform), c.reads)
        << "theme=" << e.platformTheme << " platform=" << c.platform << " desktop=" << e.currentDesktop
        << " session=" << e.desktopSession << " wayland=" << e.waylandDisplay << " type=" << e.sessionType;
  }
}

// The screen is the number after the dot that follows the colon: "localhost:10.2" is display 10,
// screen 2. The dot in "host.example:0" belongs to the host and must not be taken for it. A
// missing or unreadable screen, as in ":1.x", gives 0.
TEST(ChooseDesktopSettingsTest, AsksTheSettingsManagerOfDisplaysScreen) {
  struct Case {
    const char* display;
    int screen;
  };
  const Case cases[] = {{":0", 0},   {":0.1", 1},           {"localhost:10.2", 2},  {"", 0},
                        {":1.x", 0}, {"host.example:0", 0}, {"host.example:0.3", 3}};
  for (const Case& c : cases) {
    const DesktopSettingsChoice choice =
        ChooseDesktopSettings({.xDisplay = c.display, .currentDesktop = "GNOME"}, "xcb");
    EXPECT_EQ(choice, (DesktopSettingsChoice{.readsItself = true, .xScreen = c.screen})) << c.display;
  }
}

}  // namespace
}  // namespace noruka::qt
