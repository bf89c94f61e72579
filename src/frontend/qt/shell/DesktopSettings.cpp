#include "shell/DesktopSettings.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "shell/PangoFontDescription.h"
#include "shell/XSettings.h"

#ifdef NORUKA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace noruka::qt {
namespace {

#ifdef NORUKA_HAVE_XCB
// The XSETTINGS property of the screen's settings manager, if one runs.
std::string ReadXSettingsProperty(xcb_connection_t* connection, int screen) {
  const std::string selectionName = "_XSETTINGS_S" + std::to_string(screen);
  const std::string propertyName = "_XSETTINGS_SETTINGS";
  const xcb_intern_atom_cookie_t selectionCookie =
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(selectionName.size()), selectionName.c_str());
  const xcb_intern_atom_cookie_t propertyCookie =
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(propertyName.size()), propertyName.c_str());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> selection(
      xcb_intern_atom_reply(connection, selectionCookie, nullptr), &std::free);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> property(
      xcb_intern_atom_reply(connection, propertyCookie, nullptr), &std::free);
  // An atom that does not exist yet means that no manager ever announced itself.
  if (!selection || !property || selection->atom == XCB_ATOM_NONE || property->atom == XCB_ATOM_NONE)
    return {};

  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection->atom),
                                    nullptr),
      &std::free);
  if (!owner || owner->owner == XCB_WINDOW_NONE) return {};

  // The whole property at once: settings are a few kilobytes.
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> value(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, owner->owner, property->atom, property->atom, 0, 1u << 20),
          nullptr),
      &std::free);
  if (!value || value->format != 8) return {};
  const int length = xcb_get_property_value_length(value.get());
  if (length <= 0) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(value.get())),
                     static_cast<std::size_t>(length));
}
#endif

}  // namespace

std::optional<QFont> FontFromDescription(std::string_view description) {
  const PangoFontDescription parsed = ParsePangoFontDescription(description);
  if (parsed.families.empty()) return std::nullopt;
  QFont font;  // without a size, the application's default size
  font.setFamily(QString::fromStdString(parsed.families.front()));
  // Qt's weights run from 1 to 1000 on the same scale as Pango's.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(parsed.weight, 1, 1000)));
  if (parsed.style != PangoFontDescription::Style::kNormal) font.setItalic(true);
  // Width and variant are read past: the desktop's font shows in the menus
  // and boxes only, where GTK's theme would not pass them on either.
  if (parsed.size && *parsed.size > 0) {
    if (parsed.sizeInPixels) {
      font.setPixelSize(std::max(1, static_cast<int>(std::min(*parsed.size + 0.5, 1'000'000.0))));
    } else {
      font.setPointSizeF(*parsed.size);
    }
  }
  return font;
}

void PrepareDesktopSettings(const DesktopSettingsChoice& choice) {
  if (choice.readsItself) QGuiApplication::setDesktopSettingsAware(false);
}

AppliedDesktopSettings ApplyDesktopSettings(const DesktopSettingsChoice& choice) {
  AppliedDesktopSettings applied;
#ifdef NORUKA_HAVE_XCB
  if (!choice.readsItself) return applied;
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return applied;
  const std::vector<XSetting> settings =
      ParseXSettings(ReadXSettingsProperty(x11->connection(), choice.xScreen));
  if (const auto description = FindXSetting(settings, "Gtk/FontName")) {
    if (const auto font = FontFromDescription(*description)) {
      QGuiApplication::setFont(*font);
      applied.font = true;
    }
  }
  if (const auto icons = FindXSetting(settings, "Net/IconThemeName"); icons && !icons->empty()) {
    QIcon::setThemeName(QString::fromStdString(*icons));
    applied.iconTheme = true;
  }
#else
  static_cast<void>(choice);
#endif
  return applied;
}

}  // namespace noruka::qt
