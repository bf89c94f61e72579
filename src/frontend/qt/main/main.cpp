// noruka: a chain desk calculator.

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "common/FloatingPointEnvironment.h"
#include "main/EntryRoutine.h"
#include "main/StartUp.h"
#include "shell/LocaleSettings.h"
#include "shell/SessionEnd.h"
#include "shell/ShowRequest.h"
#include "shell/TApplication.h"
#include "window/Unit1.h"

int main(int argc, char* argv[]) {
  noruka::SetUpFloatingPointEnvironment();
  noruka::qt::InstallSessionEndSignals();
  const int showRequest = noruka::qt::StartupShowRequest();
  noruka::qt::ReadNumberFormatSettings();
  const noruka::qt::StartupDecisions decisions =
      noruka::qt::DecideStartup(noruka::qt::StartupEnvironment::OfThisProcess(), noruka::qt::XServerAnswers);
  noruka::qt::PrepareQt(decisions);

  // The command line is ignored, options Qt would act on included: Qt sees the
  // program's name only. Qt keeps a reference to the count for its lifetime.
  static char fallbackName[] = "noruka";
  char* programName = argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName;
  int applicationArgc = 1;
  char* applicationArgv[] = {programName, nullptr};
  noruka::qt::TApplication application(applicationArgc, applicationArgv, decisions.desktopSettings);
  noruka::qt::WatchSessionEnd(&application);

  // A construction that fails leaves Form1 unset: the entry routine reports
  // the error and returns.
  const int exitCode = noruka::qt::RunEntryRoutine(showRequest, [&application]() -> QWidget* {
    Form1 = new TForm1(application.DesktopSettingsApplied());
    return Form1;
  });
  Form1 = nullptr;
  // Qt 6.4's Wayland plugin can deadlock while it closes its connection (its
  // event thread waits in wl_display_read_events on the display that the
  // main thread is tearing down), which would leave a process without windows
  // that never ends. Nothing is saved, so on Wayland the process ends here,
  // its windows already closed.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
  }
  return exitCode;
}
