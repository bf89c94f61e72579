/*
 * Copies the process's environment into owned strings, so that a later qputenv, as in
 * HandPlatformToQt, leaves the values unchanged.
 */
#include "shell/StartupEnvironment.h"

#include <cstdlib>

namespace noruka::qt {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from the null that getenv gives for an unset variable.
  return value != nullptr ? value : "";
}

}  // namespace

StartupEnvironment StartupEnvironment::OfThisProcess() {
  // Designated initializers must follow the order of the struct's fields.
  return {.qtPlatform = Variable("QT_QPA_PLATFORM"),
          .platformTheme = Variable("QT_QPA_PLATFORMTHEME"),
          .xDisplay = Variable("DISPLAY"),
          .waylandDisplay = Variable("WAYLAND_DISPLAY"),
          .waylandSocket = Variable("WAYLAND_SOCKET"),
          .sessionType = Variable("XDG_SESSION_TYPE"),
          .currentDesktop = Variable("XDG_CURRENT_DESKTOP"),
          .desktopSession = Variable("DESKTOP_SESSION")};
}

}  // namespace noruka::qt
