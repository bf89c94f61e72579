#pragma once

#include <string>

#include "shell/StartupEnvironment.h"

namespace noruka::qt {

// True where the desktop session is one for which Qt loads its GTK platform
// theme (GNOME, Xfce, MATE, Cinnamon, Unity, LXDE), by Qt's own reading of its
// names: XDG_CURRENT_DESKTOP, a list separated by colons, else
// DESKTOP_SESSION, in any case.
bool IsGtkBasedDesktop(const StartupEnvironment& environment);

// True where Qt would load its GTK platform theme on X11 (a GTK-based desktop)
// and the user has chosen no platform theme: there the program reads the
// desktop's settings from XSETTINGS itself. The GTK theme starts the whole GTK
// toolkit to learn a font name, which about doubles the start-up, and gives Qt
// nothing else that the program shows. `platform` is the platform Qt will
// load (PlatformQtLoads): empty for Qt's own choice.
bool ReadsDesktopSettingsItself(const StartupEnvironment& environment, const std::string& platform);

// How the desktop's settings reach the program, decided once at start-up.
struct DesktopSettingsChoice {
  // The program reads them from XSETTINGS, and Qt's platform theme is kept away.
  bool readsItself = false;
  // The X screen whose settings manager is asked: DISPLAY's (":0.1" -> 1).
  int xScreen = 0;

  friend bool operator==(const DesktopSettingsChoice&, const DesktopSettingsChoice&) = default;
};

DesktopSettingsChoice ChooseDesktopSettings(const StartupEnvironment& environment,
                                            const std::string& platform);

}  // namespace noruka::qt
