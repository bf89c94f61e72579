#pragma once

#include <string>

namespace noruka::qt {

// The environment variables that start-up decisions depend on, read once, at
// start-up, before the application object exists; the decisions are passed on
// as values from there, and nothing of the program reads these variables
// again. An empty value counts as not set, as it does for Qt.
struct StartupEnvironment {
  std::string qtPlatform{};      // QT_QPA_PLATFORM: the user's own choice of platform
  std::string platformTheme{};   // QT_QPA_PLATFORMTHEME: the user's own platform theme
  std::string xDisplay{};        // DISPLAY
  std::string waylandDisplay{};  // WAYLAND_DISPLAY
  std::string waylandSocket{};   // WAYLAND_SOCKET: a connection handed over by the compositor
  std::string sessionType{};     // XDG_SESSION_TYPE
  std::string currentDesktop{};  // XDG_CURRENT_DESKTOP: the desktop's names, separated by colons
  std::string desktopSession{};  // DESKTOP_SESSION

  static StartupEnvironment OfThisProcess();
};

}  // namespace noruka::qt
