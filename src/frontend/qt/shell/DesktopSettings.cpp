#include "shell/DesktopSettings.h"

#include <QGuiApplication>
#include <QIcon>
#include <QList>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#ifdef NORUKA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace noruka {
namespace {

// Set by PrepareDesktopSettings for ApplyDesktopSettings.
bool readsDesktopSettings = false;
bool desktopFontApplied = false;

QByteArray Variable(const char* name) { return qgetenv(name); }

// The desktops for which Qt loads its GTK theme, as Qt names them.
bool IsGtkBasedDesktop(const QByteArray& name) {
  for (const char* gtk : {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"}) {
    if (name == gtk) return true;
  }
  return false;
}

// Reads XSETTINGS data in its own byte order; every read checks the bounds.
class Reader {
public:
  Reader(QByteArrayView data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}

  bool Skip(qsizetype count) {
    if (count < 0 || data_.size() - position_ < count) return false;
    position_ += count;
    return true;
  }
  std::optional<std::uint32_t> Card32() {
    if (data_.size() - position_ < 4) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(data_.data() + position_);
    position_ += 4;
    return bigEndian_ ? qFromBigEndian<std::uint32_t>(bytes) : qFromLittleEndian<std::uint32_t>(bytes);
  }
  std::optional<std::uint16_t> Card16() {
    if (data_.size() - position_ < 2) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(data_.data() + position_);
    position_ += 2;
    return bigEndian_ ? qFromBigEndian<std::uint16_t>(bytes) : qFromLittleEndian<std::uint16_t>(bytes);
  }
  std::optional<std::uint8_t> Card8() {
    if (data_.size() - position_ < 1) return std::nullopt;
    return static_cast<std::uint8_t>(data_[position_++]);
  }
  // A string of `length` bytes, padded to a multiple of four.
  std::optional<QByteArray> PaddedString(std::uint32_t length) {
    const qsizetype padded = (static_cast<qsizetype>(length) + 3) & ~qsizetype{3};
    if (data_.size() - position_ < padded) return std::nullopt;
    QByteArray text(data_.data() + position_, length);
    position_ += padded;
    return text;
  }

private:
  QByteArrayView data_;
  bool bigEndian_;
  qsizetype position_ = 0;
};

struct StyleWord {
  const char* word;
  int weight;  // 0: no weight
  bool italic;
};

// Pango's style and weight words that may stand between family and size.
constexpr StyleWord kStyleWords[] = {
    {"normal", 0, false},
    {"roman", 0, false},
    {"regular", QFont::Normal, false},
    {"book", QFont::Normal, false},
    {"italic", 0, true},
    {"oblique", 0, true},
    {"thin", QFont::Thin, false},
    {"ultra-light", QFont::ExtraLight, false},
    {"extra-light", QFont::ExtraLight, false},
    {"light", QFont::Light, false},
    {"medium", QFont::Medium, false},
    {"semi-bold", QFont::DemiBold, false},
    {"demi-bold", QFont::DemiBold, false},
    {"bold", QFont::Bold, false},
    {"ultra-bold", QFont::ExtraBold, false},
    {"extra-bold", QFont::ExtraBold, false},
    {"heavy", QFont::Black, false},
    {"black", QFont::Black, false},
};

const StyleWord* FindStyleWord(const QString& word) {
  for (const StyleWord& style : kStyleWords) {
    if (word.compare(QLatin1String(style.word), Qt::CaseInsensitive) == 0) return &style;
  }
  return nullptr;
}

#ifdef NORUKA_HAVE_XCB
// The XSETTINGS property of the screen's settings manager, if one runs.
QByteArray ReadXSettingsProperty(xcb_connection_t* connection, int screen) {
  const QByteArray selectionName = "_XSETTINGS_S" + QByteArray::number(screen);
  const QByteArray propertyName = "_XSETTINGS_SETTINGS";
  const xcb_intern_atom_cookie_t selectionCookie = xcb_intern_atom(
      connection, 1, static_cast<std::uint16_t>(selectionName.size()), selectionName.constData());
  const xcb_intern_atom_cookie_t propertyCookie = xcb_intern_atom(
      connection, 1, static_cast<std::uint16_t>(propertyName.size()), propertyName.constData());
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
  return QByteArray(static_cast<const char*>(xcb_get_property_value(value.get())),
                    xcb_get_property_value_length(value.get()));
}

// The screen number of DISPLAY (":0.1" -> 1), 0 when it names none.
int ScreenOfDisplay(const QByteArray& display) {
  const qsizetype colon = display.lastIndexOf(':');
  const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
  if (colon < 0 || dot < 0) return 0;
  bool ok = false;
  const int screen = display.mid(dot + 1).toInt(&ok);
  return ok && screen >= 0 ? screen : 0;
}
#endif

}  // namespace

StartupEnvironment StartupEnvironment::OfThisProcess() {
  return {Variable("QT_QPA_PLATFORMTHEME"), Variable("QT_QPA_PLATFORM"), Variable("XDG_CURRENT_DESKTOP"),
          Variable("DESKTOP_SESSION"),      Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE")};
}

bool ReadsDesktopSettingsItself(const StartupEnvironment& environment) {
  // The user's theme always wins.
  if (!environment.platformTheme.isEmpty()) return false;
  // XSETTINGS is X11's; where Qt may choose Wayland, Qt's own way stays.
  if (environment.platform.isEmpty()) {
    if (!environment.waylandDisplay.isEmpty() || environment.sessionType == "wayland") return false;
  } else if (!environment.platform.startsWith("xcb")) {
    return false;
  }
  // Qt's own reading of the desktop's name: XDG_CURRENT_DESKTOP, a list
  // separated by colons, else DESKTOP_SESSION.
  const QByteArray desktops = !environment.currentDesktop.isEmpty() ? environment.currentDesktop.toUpper()
                                                                    : environment.desktopSession.toUpper();
  const QList<QByteArray> names = desktops.split(':');
  return std::any_of(names.begin(), names.end(), IsGtkBasedDesktop);
}

QHash<QByteArray, QByteArray> ParseXSettings(QByteArrayView data) {
  QHash<QByteArray, QByteArray> settings;
  if (data.isEmpty()) return settings;
  Reader reader(data, data[0] != 0);  // 0: least significant byte first
  const auto count = (reader.Skip(4) && reader.Skip(4)) ? reader.Card32() : std::nullopt;
  if (!count) return settings;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto type = reader.Card8();
    const auto nameLength = reader.Skip(1) ? reader.Card16() : std::nullopt;
    const auto name = nameLength ? reader.PaddedString(*nameLength) : std::nullopt;
    if (!type || !name || !reader.Skip(4)) break;  // the last-change serial
    if (*type == 0) {                              // integer
      if (!reader.Skip(4)) break;
    } else if (*type == 1) {  // string
      const auto length = reader.Card32();
      const auto value = length ? reader.PaddedString(*length) : std::nullopt;
      if (!value) break;
      settings.insert(*name, *value);
    } else if (*type == 2) {  // colour: four 16-bit channels
      if (!reader.Skip(8)) break;
    } else {
      break;  // a type of no known size: nothing after it can be read
    }
  }
  return settings;
}

std::optional<QFont> FontFromDescription(const QString& description) {
  // FAMILY[,FAMILY...] [STYLE-WORDS...] [SIZE], words separated by blanks.
  QStringList words = description.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QFont font;  // without a size, the application's default size
  if (!words.isEmpty()) {
    QString size = words.constLast();
    const bool pixels = size.endsWith(QLatin1String("px"));
    if (pixels) size.chop(2);
    bool ok = false;
    const double value = size.toDouble(&ok);
    if (ok && value > 0) {
      if (pixels) {
        font.setPixelSize(qRound(value));
      } else {
        font.setPointSizeF(value);
      }
      words.removeLast();
    }
  }
  // Style words stand between the family and the size, as Pango reads them.
  while (!words.isEmpty()) {
    const StyleWord* style = FindStyleWord(words.constLast());
    if (style == nullptr) break;
    if (style->weight != 0) font.setWeight(static_cast<QFont::Weight>(style->weight));
    if (style->italic) font.setItalic(true);
    words.removeLast();
  }
  const QString family = words.join(QLatin1Char(' ')).section(QLatin1Char(','), 0, 0).trimmed();
  if (family.isEmpty()) return std::nullopt;
  font.setFamily(family);
  return font;
}

void PrepareDesktopSettings() {
  readsDesktopSettings = ReadsDesktopSettingsItself(StartupEnvironment::OfThisProcess());
  if (readsDesktopSettings) QGuiApplication::setDesktopSettingsAware(false);
}

void ApplyDesktopSettings() {
#ifdef NORUKA_HAVE_XCB
  if (!readsDesktopSettings) return;
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  const QHash<QByteArray, QByteArray> settings =
      ParseXSettings(ReadXSettingsProperty(x11->connection(), ScreenOfDisplay(qgetenv("DISPLAY"))));
  if (const auto font = FontFromDescription(QString::fromUtf8(settings.value("Gtk/FontName")))) {
    QGuiApplication::setFont(*font);
    desktopFontApplied = true;
  }
  if (const QByteArray icons = settings.value("Net/IconThemeName"); !icons.isEmpty()) {
    QIcon::setThemeName(QString::fromUtf8(icons));
  }
#endif
}

bool DesktopFontApplied() { return desktopFontApplied; }

}  // namespace noruka
