#pragma once

#include <functional>
#include <string>

#include "shell/StartupEnvironment.h"

namespace noruka::qt {

// Whether an X server accepts a connection on the display.
using XServerProbe = std::function<bool(const std::string& display)>;

// The platform plugin Qt is to load, or an empty text when Qt's own choice
// stands. The window's designed place and the centring of the boxes hold only
// on X, and a Wayland session usually brings an X server along (XWayland), so:
// a platform the user chose always wins; otherwise X when DISPLAY is set and,
// where a Wayland compositor is named too, an X server answers there;
// otherwise Wayland when a compositor is named, where the program runs fully
// but the compositor places the windows. The probe runs only when the answer
// depends on it: in a Wayland session with DISPLAY set.
std::string ChoosePlatform(const StartupEnvironment& environment, const XServerProbe& xServerAnswers);

// The platform Qt will load: the user's, else the one chosen, else empty (Qt's
// own choice). `chosen` is what ChoosePlatform gave.
std::string PlatformQtLoads(const StartupEnvironment& environment, const std::string& chosen);

// Connects to the X server on `display` and disconnects at once.
bool XServerAnswers(const std::string& display);

// Hands a chosen platform to Qt, through QT_QPA_PLATFORM, which is where Qt
// reads it; an empty one leaves the variable alone. Call before the
// application object exists.
void HandPlatformToQt(const std::string& chosen);

}  // namespace noruka::qt
