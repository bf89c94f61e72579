#include "shell/PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef NORUKA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace noruka::qt {

std::string ChoosePlatform(const StartupEnvironment& environment, const XServerProbe& xServerAnswers) {
  if (!environment.qtPlatform.empty()) {
    return {};
  }
  const bool waylandNamed = !environment.waylandDisplay.empty() || !environment.waylandSocket.empty();
  // Without a compositor there is nothing to fall back to, and no reason to
  // ask: an X server that loses its only client (the probe) resets itself,
  // and Qt's own connection would wait for that.
  if (!environment.xDisplay.empty() && (!waylandNamed || xServerAnswers(environment.xDisplay))) {
    return "xcb";
  }
  if (waylandNamed) {
    return "wayland";
  }
  // Neither: Qt's own choice, and its own message when that finds no display.
  return {};
}

std::string PlatformQtLoads(const StartupEnvironment& environment, const std::string& chosen) {
  return !environment.qtPlatform.empty() ? environment.qtPlatform : chosen;
}

bool XServerAnswers(const std::string& display) {
#ifdef NORUKA_HAVE_XCB
  // The same library and the same authorisation the xcb plugin uses, so the
  // answer is the one the plugin would get.
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answered = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answered;
#else
  static_cast<void>(display);
  return false;
#endif
}

void HandPlatformToQt(const std::string& chosen) {
  if (!chosen.empty()) {
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(chosen));
  }
}

}  // namespace noruka::qt
