#include <gtest/gtest.h>

#include <QtEndian>
#include <cstdint>

#include "shell/DesktopSettings.h"

namespace noruka {
namespace {

// Builds an XSETTINGS property as a settings manager writes it.
class SettingsWriter {
public:
  explicit SettingsWriter(bool bigEndian) : bigEndian_(bigEndian) {
    data_.append(bigEndian ? '\1' : '\0');
    data_.append(3, '\0');
    Card32(7);  // serial
    Card32(0);  // count, set by Finish
  }

  SettingsWriter& String(const QByteArray& name, const QByteArray& value) {
    Header(1, name);
    Card32(static_cast<std::uint32_t>(value.size()));
    Padded(value);
    return *this;
  }
  SettingsWriter& Integer(const QByteArray& name, std::uint32_t value) {
    Header(0, name);
    Card32(value);
    return *this;
  }
  SettingsWriter& Colour(const QByteArray& name) {
    Header(2, name);
    data_.append(8, '\x7f');
    return *this;
  }
  QByteArray Finish() {
    QByteArray data = data_;
    WriteCard32(data.data() + 8, count_);
    return data;
  }

private:
  void Header(char type, const QByteArray& name) {
    ++count_;
    data_.append(type);
    data_.append('\0');
    char length[2];
    if (bigEndian_) {
      qToBigEndian<std::uint16_t>(static_cast<std::uint16_t>(name.size()), length);
    } else {
      qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(name.size()), length);
    }
    data_.append(length, 2);
    Padded(name);
    Card32(3);  // last-change serial
  }
  void Padded(const QByteArray& bytes) {
    data_.append(bytes);
    data_.append((4 - bytes.size() % 4) % 4, '\0');
  }
  void Card32(std::uint32_t value) {
    char bytes[4];
    WriteCard32(bytes, value);
    data_.append(bytes, 4);
  }
  void WriteCard32(char* to, std::uint32_t value) const {
    if (bigEndian_) {
      qToBigEndian(value, to);
    } else {
      qToLittleEndian(value, to);
    }
  }

  bool bigEndian_;
  std::uint32_t count_ = 0;
  QByteArray data_;
};

TEST(ParseXSettingsTest, ReadsTheStringsInEitherByteOrderAndSkipsTheRest) {
  for (const bool bigEndian : {false, true}) {
    const QByteArray data = SettingsWriter(bigEndian)
                                .Integer("Net/DoubleClickTime", 400)
                                .String("Gtk/FontName", "Cantarell 11")
                                .Colour("Gtk/ColorScheme")
                                .String("Net/IconThemeName", "Adwaita")
                                .String("Net/Empty", "")
                                .Finish();
    const auto settings = ParseXSettings(data);
    EXPECT_EQ(settings.size(), 3) << bigEndian;
    EXPECT_EQ(settings.value("Gtk/FontName"), "Cantarell 11") << bigEndian;
    EXPECT_EQ(settings.value("Net/IconThemeName"), "Adwaita") << bigEndian;
    EXPECT_TRUE(settings.contains("Net/Empty")) << bigEndian;
  }
}

TEST(ParseXSettingsTest, AMalformedPropertyGivesWhatWasReadBeforeTheFault) {
  const QByteArray whole = SettingsWriter(false)
                               .String("Gtk/FontName", "Cantarell 11")
                               .String("Net/IconThemeName", "Adwaita")
                               .Finish();
  // Cut inside the second setting's value: the first still counts.
  const auto cut = ParseXSettings(whole.left(whole.size() - 2));
  EXPECT_EQ(cut.size(), 1);
  EXPECT_EQ(cut.value("Gtk/FontName"), "Cantarell 11");
  // A count that promises more than the data holds, an unknown type, or no
  // header at all: no reading past the end.
  QByteArray inflated = whole;
  inflated[8] = '\x50';
  EXPECT_EQ(ParseXSettings(inflated).size(), 2);
  QByteArray unknown = SettingsWriter(false).String("A", "1").Finish();
  unknown[12] = '\x09';
  EXPECT_TRUE(ParseXSettings(unknown).isEmpty());
  EXPECT_TRUE(ParseXSettings(QByteArray()).isEmpty());
  EXPECT_TRUE(ParseXSettings(whole.left(6)).isEmpty());
}

TEST(FontFromDescriptionTest, ReadsFamilyStyleAndSizeAsPangoDoes) {
  struct Case {
    const char* description;
    const char* family;
    double points;  // 0: a size in pixels
    int pixels;
    QFont::Weight weight;
    bool italic;
  };
  const Case cases[] = {
      {"Cantarell 11", "Cantarell", 11, 0, QFont::Normal, false},
      {"Noto Sans 10.5", "Noto Sans", 10.5, 0, QFont::Normal, false},
      {"Noto Sans, Bold Italic 9", "Noto Sans", 9, 0, QFont::Bold, true},
      {"Ubuntu,Cantarell Semi-Bold 12", "Ubuntu", 12, 0, QFont::DemiBold, false},
      {"DejaVu Sans Oblique 13px", "DejaVu Sans", 0, 13, QFont::Normal, true},
      {"  Sans   Light   8 ", "Sans", 8, 0, QFont::Light, false},
  };
  for (const Case& c : cases) {
    const auto font = FontFromDescription(QString::fromUtf8(c.description));
    ASSERT_TRUE(font.has_value()) << c.description;
    EXPECT_EQ(font->family(), QString::fromUtf8(c.family)) << c.description;
    if (c.points > 0) {
      EXPECT_DOUBLE_EQ(font->pointSizeF(), c.points) << c.description;
    } else {
      EXPECT_EQ(font->pixelSize(), c.pixels) << c.description;
    }
    EXPECT_EQ(font->weight(), c.weight) << c.description;
    EXPECT_EQ(font->italic(), c.italic) << c.description;
  }
  // Without a size the application's size stays; without a family, nothing.
  const auto unsized = FontFromDescription(QStringLiteral("Cantarell"));
  ASSERT_TRUE(unsized.has_value());
  EXPECT_EQ(unsized->pointSizeF(), QFont().pointSizeF());
  for (const char* none : {"", "   ", "11", "Bold 11"}) {
    EXPECT_FALSE(FontFromDescription(QString::fromUtf8(none)).has_value()) << none;
  }
}

TEST(ReadsDesktopSettingsItselfTest, OnlyWhereQtWouldLoadTheGtkThemeOnX11) {
  struct Case {
    StartupEnvironment environment;
    bool reads;
  };
  const Case cases[] = {
      {{.currentDesktop = "GNOME"}, true},
      {{.currentDesktop = "ubuntu:GNOME"}, true},
      {{.currentDesktop = "X-Cinnamon"}, true},
      {{.currentDesktop = "XFCE"}, true},
      {{.currentDesktop = "MATE"}, true},
      {{.desktopSession = "gnome"}, true},
      {{.platform = "xcb", .currentDesktop = "GNOME"}, true},
      {{.platform = "xcb", .currentDesktop = "GNOME", .waylandDisplay = "wayland-0"}, true},
      // No desktop, or one whose theme is not GTK's: Qt's theme is light.
      {{}, false},
      {{.currentDesktop = "KDE"}, false},
      {{.currentDesktop = "GNOME-Flashback-Something"}, false},
      // The user's theme always wins.
      {{.platformTheme = "gtk3", .currentDesktop = "GNOME"}, false},
      {{.platformTheme = "generic", .currentDesktop = "GNOME"}, false},
      // Wayland, chosen or likely: XSETTINGS is X11's.
      {{.platform = "wayland", .currentDesktop = "GNOME"}, false},
      {{.currentDesktop = "GNOME", .waylandDisplay = "wayland-0"}, false},
      {{.currentDesktop = "GNOME", .sessionType = "wayland"}, false},
  };
  for (const Case& c : cases) {
    const StartupEnvironment& e = c.environment;
    EXPECT_EQ(ReadsDesktopSettingsItself(e), c.reads)
        << "theme=" << e.platformTheme.constData() << " platform=" << e.platform.constData()
        << " desktop=" << e.currentDesktop.constData() << " session=" << e.desktopSession.constData()
        << " wayland=" << e.waylandDisplay.constData() << " type=" << e.sessionType.constData();
  }
}

}  // namespace
}  // namespace noruka
