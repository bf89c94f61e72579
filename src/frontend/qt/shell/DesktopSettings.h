#pragma once

#include <QFont>
#include <optional>
#include <string_view>

#include "shell/DesktopSettingsChoice.h"

namespace noruka::qt {

// What ApplyDesktopSettings set, passed on to whatever must know it.
struct AppliedDesktopSettings {
  // The application font is the desktop's (Gtk/FontName), set by the program.
  bool font = false;
  // The icon theme is the desktop's (Net/IconThemeName).
  bool iconTheme = false;
};

// The font that a Pango font description names ("Cantarell 11", "Noto Sans,
// Bold Italic 10.5"), for Qt: its first family, weight, slant and size in
// points (or pixels with "px"); the further families are left to
// fontconfig's fallback, as a list costs Qt a sort of every installed font.
// Without a size (or with 0), the application's default size. Nothing when
// the description names no family.
std::optional<QFont> FontFromDescription(std::string_view description);

// Before the application object: where the program reads the desktop's
// settings itself, keeps Qt from loading the desktop's platform theme.
void PrepareDesktopSettings(const DesktopSettingsChoice& choice);

// After the application object, on X11, where the program reads the
// desktop's settings itself: the desktop's font (Gtk/FontName) becomes the
// application font and its icon theme (Net/IconThemeName) the icon theme, as
// the GTK theme would have set them. Does nothing otherwise.
AppliedDesktopSettings ApplyDesktopSettings(const DesktopSettingsChoice& choice);

}  // namespace noruka::qt
