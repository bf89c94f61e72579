/*
 * Chains the start-up decisions: the platform is chosen first and feeds the desktop-settings
 * choice, and PrepareQt later applies both.
 */
#include "main/StartUp.h"

#include "shell/DesktopSettings.h"

namespace noruka::qt {

StartupDecisions DecideStartup(const StartupEnvironment& environment, const XServerProbe& xServerAnswers) {
  StartupDecisions decisions;
  decisions.platform = ChoosePlatform(environment, xServerAnswers);
  // PlatformQtLoads gives the platform, since decisions.platform is also empty where the user
  // chose one.
  decisions.desktopSettings =
      ChooseDesktopSettings(environment, PlatformQtLoads(environment, decisions.platform));
  return decisions;
}

void PrepareQt(const StartupDecisions& decisions) {
  HandPlatformToQt(decisions.platform);
  PrepareDesktopSettings(decisions.desktopSettings);
}

}  // namespace noruka::qt
