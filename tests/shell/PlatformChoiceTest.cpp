/*
 * Checks the choice of Qt platform against a table of environments, with a callback standing in
 * for the X server, then calls the real XServerAnswers on displays where it must return false. The
 * callback also records each display it is asked about, so a row fixes both the answer and whether
 * X was consulted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/PlatformChoice.h"

namespace noruka {
namespace {

TEST(PlatformChoiceTest, DecidesFromTheEnvironmentAndTheXServersAnswer) {
  struct Case {
    const char* what;
    // Rows fill this in order: the user's own choice, X display, Wayland display, connection
    // handed over by the compositor.
    PlatformEnvironment environment;
    bool xServerAnswers;
    // Empty both where the user has already chosen and where no display is usable.
    std::string expected;
    bool probes;  // whether the answer needs the X server at all
  };
  const std::vector<Case> cases{
      {"a Wayland session with XWayland", {"", ":0", "wayland-0", ""}, true, "xcb", true},
      {"an X session", {"", ":0", "", ""}, true, "xcb", true},
      {"a Wayland session whose X server is gone", {"", ":0", "wayland-0", ""}, false, "wayland", true},
      {"Wayland without X", {"", "", "wayland-1", ""}, false, "wayland", false},
      {"a connection handed over by the compositor", {"", "", "", "5"}, false, "wayland", false},
      {"the user's X", {"xcb", ":0", "wayland-0", ""}, false, "", false},
      {"the user's Wayland, though X answers", {"wayland", ":0", "wayland-0", ""}, true, "", false},
      {"the user's offscreen", {"offscreen", "", "", ""}, false, "", false},
      {"the user's list of platforms", {"wayland;xcb", ":0", "wayland-0", ""}, true, "", false},
      // An empty choice is no choice, as for Qt.
      {"an empty choice", {"", ":0", "wayland-0", ""}, true, "xcb", true},
      {"no display of any kind", {"", "", "", ""}, false, "", false},
      {"an X display that does not answer, and no compositor", {"", ":9", "", ""}, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> probed;
    const std::string chosen = ChoosePlatform(c.environment, [&](const std::string& display) {
      probed.push_back(display);
      return c.xServerAnswers;
    });
    EXPECT_EQ(chosen, c.expected);
    // Comparing whole lists also fails on a repeated probe or a different display: ":9" must give
    // exactly one entry, ":9".
    EXPECT_EQ(probed,
              c.probes ? std::vector<std::string>{c.environment.xDisplay} : std::vector<std::string>{});
  }
}

TEST(PlatformChoiceTest, NoXServerAnswersOnADisplayNobodyServes) {
  // A display number far above any server's, and a socket path that is none.
  EXPECT_FALSE(XServerAnswers(":65000"));
  EXPECT_FALSE(XServerAnswers("/nonexistent/socket:0"));
  // Has no colon or display number.
  EXPECT_FALSE(XServerAnswers("not a display"));
}

}  // namespace
}  // namespace noruka
