#include "shell/DesktopSettingsChoice.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace noruka::qt {
namespace {

// ASCII only, whatever the locale, as Qt reads the names.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The screen number of an X display name (":0.1" -> 1), 0 when it names none.
int ScreenOfDisplay(std::string_view display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string_view::npos) return 0;
  const std::size_t dot = display.find('.', colon);
  if (dot == std::string_view::npos) return 0;
  const std::string_view number = display.substr(dot + 1);
  int screen = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), screen);
  return error == std::errc() && end == number.data() + number.size() && screen >= 0 ? screen : 0;
}

}  // namespace

bool IsGtkBasedDesktop(const StartupEnvironment& environment) {
  const std::string names =
      Upper(!environment.currentDesktop.empty() ? environment.currentDesktop : environment.desktopSession);
  std::string_view rest = names;
  for (;;) {
    const std::size_t colon = rest.find(':');
    const std::string_view name = rest.substr(0, colon);
    for (const char* gtk : {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"}) {
      if (name == gtk) return true;
    }
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

bool ReadsDesktopSettingsItself(const StartupEnvironment& environment, const std::string& platform) {
  // The user's theme always wins.
  if (!environment.platformTheme.empty()) return false;
  // XSETTINGS is X11's; where Qt may choose Wayland, Qt's own way stays.
  if (platform.empty()) {
    if (!environment.waylandDisplay.empty() || environment.sessionType == "wayland") return false;
  } else if (!platform.starts_with("xcb")) {
    return false;
  }
  return IsGtkBasedDesktop(environment);
}

DesktopSettingsChoice ChooseDesktopSettings(const StartupEnvironment& environment,
                                            const std::string& platform) {
  return {.readsItself = ReadsDesktopSettingsItself(environment, platform),
          .xScreen = ScreenOfDisplay(environment.xDisplay)};
}

}  // namespace noruka::qt
