/*
 * Prepares the process-wide settings, then builds the application object and main window and runs
 * the message loop inside two nested guards.
 */
#include "main/EntryRoutine.h"

#include <memory>

#include "common/FloatingPointEnvironment.h"
#include "shell/EventGuard.h"
#include "shell/LocaleSettings.h"
#include "shell/ShowRequest.h"
#include "shell/SystemLibrary.h"
#include "shell/TApplication.h"
#include "window/Unit1.h"

namespace noruka::win32 {

int RunProgram(HINSTANCE instance) noexcept {
  // Before anything can load a DLL.
  NarrowLibrarySearch();
  SetUpFloatingPointEnvironment();
  const int showRequest = StartupShowRequest();
  ReadNumberFormatSettings();
  RunGuarded([&] {
    TApplication application(instance);
    // Declared after the application and outside the inner guard, so it outlives that guard yet is
    // destroyed before the application.
    std::unique_ptr<TForm1> form;
    RunGuarded([&] {
      form = std::make_unique<TForm1>(instance, application.Handle(), application.Icon());
      Form1 = form.get();
    });
    // The inner guard has already shown a construction error.
    if (form == nullptr) return;
    application.ShowMainWindow(form->Handle(), showRequest);
    application.Run(form->Handle());
    Form1 = nullptr;
  });
  return 0;
}

}  // namespace noruka::win32
