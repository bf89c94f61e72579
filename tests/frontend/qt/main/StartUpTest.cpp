/*
 * Runs DecideStartup over a table of sessions and checks two results for each: the platform and
 * whether the desktop's settings are read. Each row supplies both the environment and the X
 * server's answer, so no display is needed.
 */
#include "main/StartUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace noruka::qt {
namespace {

// The platform chosen is the platform the desktop's settings are decided for:
// the decision goes on as a value, not through the environment.
TEST(StartUpTest, TheDesktopsSettingsFollowThePlatformChosen) {
  struct Case {
    const char* what;
    StartupEnvironment environment;
    // Also false in the row with qtPlatform "xcb", which still expects the settings: the user's
    // own choice does not depend on the answer.
    bool xServerAnswers;
    std::string platform;
    bool readsDesktopSettings;
  };
  // Designators must follow the member order of StartupEnvironment. With both displays named,
  // GNOME expects "xcb" and the settings if X answers, "wayland" and no settings if not.
  const std::vector<Case> cases{
      {"GNOME on X", {.xDisplay = ":0", .currentDesktop = "GNOME"}, true, "xcb", true},
      {"GNOME on Wayland with XWayland",
       {.xDisplay = ":0", .waylandDisplay = "wayland-0", .sessionType = "wayland", .currentDesktop = "GNOME"},
       true,
       "xcb",
       true},
      {"GNOME on Wayland whose X server is gone",
       {.xDisplay = ":0", .waylandDisplay = "wayland-0", .currentDesktop = "GNOME"},
       false,
       "wayland",
       false},
      {"GNOME on Wayland without X",
       {.waylandDisplay = "wayland-0", .currentDesktop = "GNOME"},
       false,
       "wayland",
       false},
      {"the user's X in a Wayland session",
       {.qtPlatform = "xcb", .xDisplay = ":0", .waylandDisplay = "wayland-0", .currentDesktop = "XFCE"},
       false,
       "",
       true},
      {"the user's offscreen",
       {.qtPlatform = "offscreen", .xDisplay = ":0", .currentDesktop = "GNOME"},
       true,
       "",
       false},
      {"KDE on X", {.xDisplay = ":0", .currentDesktop = "KDE"}, true, "xcb", false},
      {"the user's theme",
       {.platformTheme = "gtk3", .xDisplay = ":0", .currentDesktop = "GNOME"},
       true,
       "xcb",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StartupDecisions decisions =
        DecideStartup(c.environment, [&](const std::string&) { return c.xServerAnswers; });
    // EXPECT, not ASSERT: a wrong platform hides neither the settings' result nor the later rows.
    EXPECT_EQ(decisions.platform, c.platform);
    EXPECT_EQ(decisions.desktopSettings.readsItself, c.readsDesktopSettings);
  }
}

}  // namespace
}  // namespace noruka::qt
