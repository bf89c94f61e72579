#pragma once

#include <functional>
#include <string>

namespace noruka {

// The environment variables that decide the windowing platform. An empty
// value counts as not set, as it does for Qt.
struct PlatformEnvironment {
  std::string qtPlatform;      // QT_QPA_PLATFORM: the user's own choice
  std::string xDisplay;        // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string waylandSocket;   // WAYLAND_SOCKET: a connection handed over by the compositor
};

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
std::string ChoosePlatform(const PlatformEnvironment& environment, const XServerProbe& xServerAnswers);

// Connects to the X server on `display` and disconnects at once.
bool XServerAnswers(const std::string& display);

// Reads the environment, makes the choice and hands it to Qt through
// QT_QPA_PLATFORM. Call before the application object exists.
void ChooseWindowingPlatform();

}  // namespace noruka
