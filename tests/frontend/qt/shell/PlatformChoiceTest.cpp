#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/PlatformChoice.h"

namespace noruka::qt {
namespace {

// The variables that decide the platform, in the order QT_QPA_PLATFORM,
// DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET.
struct PlatformVariables {
  // The tables fill these by position, so their order must stay as it is.
  std::string qtPlatform, xDisplay, waylandDisplay, waylandSocket;

  // Fields not named here, such as the theme and the session type, keep their defaults.
  StartupEnvironment Environment() const {
    return {.qtPlatform = qtPlatform,
            .xDisplay = xDisplay,
            .waylandDisplay = waylandDisplay,
            .waylandSocket = waylandSocket};
  }
};

TEST(PlatformChoiceTest, DecidesFromTheEnvironmentAndTheXServersAnswer) {
  struct Case {
    const char* what;
    PlatformVariables variables;
    bool xServerAnswers;
    // Empty means that no choice is made: either QT_QPA_PLATFORM already holds one, or there is no
    // display to choose.
    std::string expected;
    // True only where both an X and a Wayland display are set and the user chose nothing, since
    // only then can the answer change the result: with ":0" and "wayland-0" it decides between xcb
    // and wayland.
    bool probes;  // whether the answer needs the X server at all
  };
  const std::vector<Case> cases{
      {"a Wayland session with XWayland", {"", ":0", "wayland-0", ""}, true, "xcb", true},
      // Nothing to fall back to: no need to ask.
      {"an X session", {"", ":0", "", ""}, true, "xcb", false},
      {"an X session whose server does not answer", {"", ":9", "", ""}, false, "xcb", false},
      {"a Wayland session whose X server is gone", {"", ":0", "wayland-0", ""}, false, "wayland", true},
      {"Wayland without X", {"", "", "wayland-1", ""}, false, "wayland", false},
      {"a connection handed over by the compositor", {"", "", "", "5"}, false, "wayland", false},
      {"the user's X", {"xcb", ":0", "wayland-0", ""}, false, "", false},
      {"the user's Wayland, though X answers", {"wayland", ":0", "wayland-0", ""}, true, "", false},
      {"the user's offscreen", {"offscreen", "", "", ""}, false, "", false},
      {"the user's list of platforms", {"wayland;xcb", ":0", "wayland-0", ""}, true, "", false},
      {"no display of any kind", {"", "", "", ""}, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> probed;
    const std::string chosen = ChoosePlatform(c.variables.Environment(), [&](const std::string& display) {
      probed.push_back(display);
      return c.xServerAnswers;
    });
    EXPECT_EQ(chosen, c.expected);
    // Comparing the whole list also catches a second question to the same server, or one about
    // another display.
    EXPECT_EQ(probed, c.probes ? std::vector<std::string>{c.variables.xDisplay} : std::vector<std::string>{});
  }
}

// Sets variables for one case and puts the test's own values back after it.
class ScopedEnvironment {
public:
  explicit ScopedEnvironment(const std::vector<std::pair<std::string, std::optional<std::string>>>& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      // Copied before Set runs, because changing the environment may invalidate the pointer that
      // getenv returned.
      saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
      Set(name, value);
    }
  }
  ~ScopedEnvironment() {
    // Restores in the order of saving, so a name may stand in the list only once: for a repeated
    // one, the second entry would hold the value just set and be written back last.
    for (const auto& [name, value] : saved_)
      Set(name, value);
  }
  // A copy would restore the same variables a second time, at the end of its own life.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    // No value removes the variable, whereas an empty string leaves it set but empty; the tests
    // need both states.
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PlatformChoiceTest, ReadsTheEnvironmentOnceAndHandsTheChoiceToQt) {
  using Value = std::optional<std::string>;
  struct Case {
    const char* what;
    Value qtPlatform;
    Value xDisplay;
    Value waylandDisplay;
    std::string expected;  // QT_QPA_PLATFORM afterwards
  };
  const std::vector<Case> cases{
      {"Wayland alone", std::nullopt, std::nullopt, "wayland-1", "wayland"},
      // Set but empty is no choice, as for Qt.
      {"an empty choice", "", std::nullopt, "wayland-1", "wayland"},
      {"an X server gone, asked for real", std::nullopt, ":65000", "wayland-1", "wayland"},
      {"X alone", std::nullopt, ":65000", std::nullopt, "xcb"},
      {"the user's own", "offscreen", ":65000", "wayland-1", "offscreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // QT_QPA_PLATFORM is in the list even when it starts unset, so what HandPlatformToQt writes is
    // undone before the next case. WAYLAND_SOCKET is cleared because one inherited from the
    // session would count as a Wayland display and spoil the "X alone" case.
    ScopedEnvironment environment({{"QT_QPA_PLATFORM", c.qtPlatform},
                                   {"DISPLAY", c.xDisplay},
                                   {"WAYLAND_DISPLAY", c.waylandDisplay},
                                   {"WAYLAND_SOCKET", std::nullopt}});
    const StartupEnvironment read = StartupEnvironment::OfThisProcess();
    // The real probe this time: nothing is expected to serve ":65000", so with Wayland at hand the
    // choice falls to wayland, and without it stays xcb.
    HandPlatformToQt(ChoosePlatform(read, XServerAnswers));
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    EXPECT_EQ(chosen != nullptr ? std::string(chosen) : "(unset)", c.expected);
  }
}

TEST(StartupEnvironmentTest, ReadsEachVariableUnsetAsEmpty) {
  {
    // Every value is different, so two fields read from each other's variables would show.
    ScopedEnvironment environment({{"QT_QPA_PLATFORM", "xcb"},
                                   {"QT_QPA_PLATFORMTHEME", "gtk3"},
                                   {"DISPLAY", ":3.1"},
                                   {"WAYLAND_DISPLAY", "wayland-2"},
                                   {"WAYLAND_SOCKET", "7"},
                                   {"XDG_SESSION_TYPE", "x11"},
                                   {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"},
                                   {"DESKTOP_SESSION", "ubuntu"}});
    const StartupEnvironment read = StartupEnvironment::OfThisProcess();
    EXPECT_EQ(read.qtPlatform, "xcb");
    EXPECT_EQ(read.platformTheme, "gtk3");
    EXPECT_EQ(read.xDisplay, ":3.1");
    EXPECT_EQ(read.waylandDisplay, "wayland-2");
    EXPECT_EQ(read.waylandSocket, "7");
    EXPECT_EQ(read.sessionType, "x11");
    EXPECT_EQ(read.currentDesktop, "ubuntu:GNOME");
    EXPECT_EQ(read.desktopSession, "ubuntu");
  }
  // The block above has ended and restored its values. One variable is now unset and the other set
  // to nothing, and both must read as empty.
  ScopedEnvironment environment({{"QT_QPA_PLATFORMTHEME", std::nullopt}, {"XDG_CURRENT_DESKTOP", ""}});
  const StartupEnvironment read = StartupEnvironment::OfThisProcess();
  EXPECT_EQ(read.platformTheme, "");
  EXPECT_EQ(read.currentDesktop, "");
}

TEST(PlatformChoiceTest, NoXServerAnswersOnADisplayNobodyServes) {
  // A display number far above any server's, and a socket path that is none.
  EXPECT_FALSE(XServerAnswers(":65000"));
  EXPECT_FALSE(XServerAnswers("/nonexistent/socket:0"));
  EXPECT_FALSE(XServerAnswers("not a display"));
}

}  // namespace
}  // namespace noruka::qt
