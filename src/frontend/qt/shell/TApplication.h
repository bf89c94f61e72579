#pragma once

#include <QApplication>

#include "shell/DesktopSettings.h"

namespace noruka::qt {

// The one application object. It carries the program's title and icon, takes
// the desktop's settings change, and stands behind every event handler as the
// last guard against an Exception crossing Qt's frames.
class TApplication final : public QApplication {
  Q_OBJECT

public:
  // The command line is not the program's input: construct with an argc of 1
  // and the program's own name only. argc must outlive the object. Where
  // `desktopSettings` says that the program reads the desktop's settings
  // itself, they are applied here, before any window exists to use them.
  TApplication(int& argc, char** argv, const DesktopSettingsChoice& desktopSettings = {});

  // What was applied of the desktop's settings.
  const AppliedDesktopSettings& DesktopSettingsApplied() const noexcept { return desktopSettingsApplied_; }

  // Backstop only: every handler runs inside RunGuarded. An Exception (or
  // another std::exception) that still arrives here is reported in the error
  // box and the event counts as not handled.
  bool notify(QObject* receiver, QEvent* event) override;

protected:
  // QEvent::LocaleChange: back to the user's default locale, then the decimal
  // separator is read again.
  bool event(QEvent* event) override;

private:
  AppliedDesktopSettings desktopSettingsApplied_;
};

}  // namespace noruka::qt
