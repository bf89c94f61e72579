#pragma once

#include <string>

#include "shell/DesktopSettingsChoice.h"
#include "shell/PlatformChoice.h"
#include "shell/StartupEnvironment.h"

namespace noruka::qt {

// What start-up decides from the environment it read once; each decision
// goes on as a value to what needs it.
struct StartupDecisions {
  // The platform plugin chosen for Qt: empty where the user chose one or Qt's
  // own choice stands.
  std::string platform{};
  // Whether the program reads the desktop's settings itself, and from which
  // screen; for the application object.
  DesktopSettingsChoice desktopSettings{};
};

// The platform first; the desktop's settings then follow from the platform
// Qt will load.
StartupDecisions DecideStartup(const StartupEnvironment& environment, const XServerProbe& xServerAnswers);

// Hands to Qt what it must know before its application object exists: the
// chosen platform and whether it is to read the desktop's settings itself.
void PrepareQt(const StartupDecisions& decisions);

}  // namespace noruka::qt
