#pragma once

class QCoreApplication;

namespace noruka::qt {

// Qt's own words (a display's context menu, the shortcuts' names) in the
// user's language: Qt's translations for the user's locale, from Qt's
// translations folder (Debian: qt6-translations-l10n), when they are
// installed; Qt's English otherwise. The program's own texts are no Qt texts
// and stay as they are. The layout stays left to right: a right-to-left
// language's translation would otherwise mirror every window.
void InstallQtTranslations(QCoreApplication& application);

}  // namespace noruka::qt
