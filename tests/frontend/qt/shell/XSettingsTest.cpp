/*
 * Checks ParseXSettings and FindXSetting on property data built in memory, so no X server takes
 * part. One test spells out the bytes by hand and holds both the parser and XSettingsWriter to
 * them; the later tests build their data with that writer. From there they cover mixed setting
 * types, repeated names, and data that is damaged or cut short, where the settings read before the
 * fault must survive.
 */
#include "shell/XSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/qt/XSettingsWriter.h"

namespace noruka::qt {
namespace {

using test::XSettingsWriter;
using Settings = std::vector<XSetting>;

// Built from a range, the string keeps its zero bytes; one made from a character literal would end
// at the first of them.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(XSettingsTest, ReadsAPropertyWrittenOutByHandInEitherByteOrder) {
  // One string setting, "Gtk/FontName" = "Sans 10", laid out from the format
  // by hand: byte order, serial 7, count 1; type 1 (string), name length 12,
  // the name, last-change serial 3, value length 7, the value and a padding byte.
  const std::string name = "Gtk/FontName";
  // The name's 12 bytes are already a multiple of four and take no padding; the value's 7 take one
  // byte to reach 8.
  const std::string leastFirst = Bytes({0, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 1, 0, 12, 0}) + name +
                                 Bytes({3, 0, 0, 0, 7, 0, 0, 0}) + "Sans 10" + Bytes({0});
  const std::string mostFirst = Bytes({1, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 1, 1, 0, 0, 12}) + name +
                                Bytes({0, 0, 0, 3, 0, 0, 0, 7}) + "Sans 10" + Bytes({0});
  const Settings expected{{"Gtk/FontName", "Sans 10"}};
  EXPECT_EQ(ParseXSettings(leastFirst), expected);
  EXPECT_EQ(ParseXSettings(mostFirst), expected);
  // The writer must reproduce the bytes exactly, serials included, so that an error shared by
  // writer and parser cannot go unnoticed.
  EXPECT_EQ(XSettingsWriter(false).String("Gtk/FontName", "Sans 10").Finish(), leastFirst);
  EXPECT_EQ(XSettingsWriter(true).String("Gtk/FontName", "Sans 10").Finish(), mostFirst);
}

TEST(XSettingsTest, ReadsTheStringsInEitherByteOrderAndSkipsTheRest) {
  for (const bool mostFirst : {false, true}) {
    // An integer and a colour stand before strings on purpose: if either were skipped by the wrong
    // length, the string after it would be read from the wrong offset. The empty value must be
    // kept as a setting.
    const std::string data = XSettingsWriter(mostFirst)
                                 .Integer("Net/DoubleClickTime", 400)
                                 .String("Gtk/FontName", "Cantarell 11")
                                 .Colour("Gtk/ColorScheme", 0x1234, 0x5678, 0x9ABC)
                                 .String("Net/IconThemeName", "Adwaita")
                                 .String("Net/Empty", "")
                                 .Finish();
    const Settings expected{
        {"Gtk/FontName", "Cantarell 11"}, {"Net/IconThemeName", "Adwaita"}, {"Net/Empty", ""}};
    EXPECT_EQ(ParseXSettings(data), expected) << mostFirst;
  }
}

TEST(XSettingsTest, FindsTheLastSettingOfAName) {
  const Settings settings = ParseXSettings(XSettingsWriter(false)
                                               .String("Gtk/FontName", "Sans 10")
                                               .String("Gtk/FontName", "Cantarell 11")
                                               .Finish());
  EXPECT_EQ(FindXSetting(settings, "Gtk/FontName"), "Cantarell 11");
  EXPECT_EQ(FindXSetting(settings, "Net/IconThemeName"), std::nullopt);
}

TEST(XSettingsTest, AMalformedPropertyGivesWhatWasReadBeforeTheFault) {
  const std::string whole = XSettingsWriter(false)
                                .String("Gtk/FontName", "Cantarell 11")
                                .String("Net/IconThemeName", "Adwaita")
                                .Finish();
  const Settings first{{"Gtk/FontName", "Cantarell 11"}};
  const Settings both{{"Gtk/FontName", "Cantarell 11"}, {"Net/IconThemeName", "Adwaita"}};
  // Offsets in `whole`: header 0-11; first setting 12-47 (name at 16, serial
  // at 28, value length at 32); second setting from 48 (name length at 50).
  const auto with = [&whole](std::size_t at, std::string bytes) {
    // Overwrites as many bytes as it is given, so the length and all later offsets stay the same.
    std::string data = whole;
    data.replace(at, bytes.size(), bytes);
    return data;
  };
  struct Case {
    const char* why;
    std::string data;
    Settings expected;
  };
  // The second value fills bytes 80 to 86 of 88, so a cut of two bytes takes its last letter as
  // well as the padding. Writing 0x50 at offset 8 turns the count of 2 into 80; reading must then
  // end with the data and keep both settings. A value length of 2^32 - 1 would wrap round to a
  // small number if it were rounded up to a multiple of four in 32 bits.
  const std::vector<Case> cases{
      {"nothing at all", "", {}},
      {"a header cut short", whole.substr(0, 6), {}},
      {"a byte order that is neither", with(0, Bytes({2})), {}},
      {"cut inside the second value", whole.substr(0, whole.size() - 2), first},
      {"cut inside the second name", whole.substr(0, 56), first},
      {"a count promising more than the data holds", with(8, Bytes({0x50})), both},
      {"a count of 2^32 - 1", with(8, Bytes({0xFF, 0xFF, 0xFF, 0xFF})), both},
      {"a count of fewer settings than there are", with(8, Bytes({1})), first},
      {"an unknown type first", with(12, Bytes({9})), {}},
      {"an unknown type second", with(48, Bytes({3})), first},
      {"a name length past the end", with(50, Bytes({0xFF, 0xFF})), first},
      {"a value length past the end", with(32, Bytes({0xFF, 0xFF, 0xFF, 0xFF})), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseXSettings(c.data), c.expected) << c.why;
}

TEST(XSettingsTest, EveryCutOfAPropertyGivesTheSettingsBeforeTheCut) {
  for (const bool mostFirst : {false, true}) {
    const std::string whole = XSettingsWriter(mostFirst)
                                  .String("Gtk/FontName", "Noto Sans CJK JP, Sans 10")
                                  .Integer("Xft/DPI", 98304)
                                  .String("Net/ThemeName", "Greybird")
                                  .Colour("Gtk/Color", 1, 2, 3)
                                  .String("Net/IconThemeName", "elementary-xfce-dark")
                                  .Finish();
    const Settings all = ParseXSettings(whole);
    // Three of the five settings are strings; the integer and the colour leave no entry.
    ASSERT_EQ(all.size(), 3U);
    for (std::size_t size = 0; size <= whole.size(); ++size) {
      const Settings cut = ParseXSettings(whole.substr(0, size));
      // Must stop the test on failure, since std::equal below reads as many elements from `all` as
      // `cut` has.
      ASSERT_LE(cut.size(), all.size()) << size;
      // A cut may give fewer settings, even none, but those it gives must be the first ones,
      // complete and in order.
      EXPECT_TRUE(std::equal(cut.begin(), cut.end(), all.begin())) << "cut at " << size;
    }
  }
}

}  // namespace
}  // namespace noruka::qt
