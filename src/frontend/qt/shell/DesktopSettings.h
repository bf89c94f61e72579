#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QHash>
#include <QString>
#include <optional>

namespace noruka {

// What decides, before the application object exists, which platform theme Qt
// would load: the user's own choices and the kind of desktop session.
struct StartupEnvironment {
  QByteArray platformTheme{};   // QT_QPA_PLATFORMTHEME
  QByteArray platform{};        // QT_QPA_PLATFORM
  QByteArray currentDesktop{};  // XDG_CURRENT_DESKTOP
  QByteArray desktopSession{};  // DESKTOP_SESSION
  QByteArray waylandDisplay{};  // WAYLAND_DISPLAY
  QByteArray sessionType{};     // XDG_SESSION_TYPE

  static StartupEnvironment OfThisProcess();
};

// True where Qt would load its GTK platform theme on X11 (a GTK-based desktop
// such as GNOME, Xfce, MATE or Cinnamon) and the user has chosen no platform
// theme: there the program reads the desktop's settings from XSETTINGS itself.
// The GTK theme starts the whole GTK toolkit to learn a font name, which about
// doubles the start-up, and gives Qt nothing else that the program shows.
bool ReadsDesktopSettingsItself(const StartupEnvironment& environment);

// The string settings of an XSETTINGS property (_XSETTINGS_SETTINGS), by name,
// e.g. "Gtk/FontName" -> "Cantarell 11". Integer and colour settings are
// skipped; a malformed property gives the settings read before the fault.
QHash<QByteArray, QByteArray> ParseXSettings(QByteArrayView data);

// The font that a Pango font description names ("Cantarell 11",
// "Noto Sans, Bold Italic 10.5"): its first family, weight, slant and size in
// points (or pixels with "px"). Nothing when the description names no family.
std::optional<QFont> FontFromDescription(const QString& description);

// Before the application object: where ReadsDesktopSettingsItself holds for
// this process, keeps Qt from loading the desktop's platform theme.
void PrepareDesktopSettings();

// After the application object, on X11, where PrepareDesktopSettings kept the
// theme away: the desktop's font (Gtk/FontName) becomes the application font
// and its icon theme (Net/IconThemeName) the icon theme, as the GTK theme
// would have set them. Does nothing otherwise.
void ApplyDesktopSettings();

// True once ApplyDesktopSettings has set the application font from the
// desktop's settings.
bool DesktopFontApplied();

}  // namespace noruka
