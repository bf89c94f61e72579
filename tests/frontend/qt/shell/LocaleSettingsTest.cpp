#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

#include <optional>
#include <utility>

#include "numbertext/NumberFormatSettings.h"
#include "shell/LocaleSettings.h"

namespace noruka::qt {
namespace {

// Qt's side of the shared rule (its table is in tests/frontend/common): the
// separator a QLocale gives, handed over whole as UTF-16.
TEST(DecimalMarkFromTest, TakesTheQStringWhole) {
  EXPECT_EQ(DecimalMarkFrom(QStringLiteral(",")), ',');
  EXPECT_EQ(DecimalMarkFrom(QLocale(QLocale::German).decimalPoint()), ',');
  // Not cut to its low byte, a comma: no ASCII character, so the dot.
  EXPECT_EQ(DecimalMarkFrom(QStringLiteral(u"\u012C")), '.');
  EXPECT_EQ(DecimalMarkFrom(QStringLiteral(u"\u066B")), '.');
}

// The environment of a desktop settings change, restored afterwards.
class SettingsChangeTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : kNames) {
      saved_.emplace_back(
          name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
      qunsetenv(name);
    }
  }

  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        qputenv(name, *value);
      } else {
        qunsetenv(name);
      }
    }
    AnnounceSettingsChange();
  }

  // As the desktop does it: the event reaches the application through its queue.
  static void AnnounceSettingsChange() {
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
    QCoreApplication::processEvents();
  }

  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

struct EnvironmentCase {
  const char* why;
  std::vector<std::pair<const char*, const char*>> variables;
  char mark;
};

TEST_F(SettingsChangeTest, ReadsTheSeparatorOfTheNewUserLocale) {
  const EnvironmentCase cases[] = {
      {"German", {{"LC_ALL", "de_DE.UTF-8"}}, ','},
      {"English", {{"LC_ALL", "en_US.UTF-8"}}, '.'},
      {"French, no codeset", {{"LC_ALL", "fr_FR"}}, ','},
      {"C locale", {{"LC_ALL", "C"}}, '.'},
      {"nothing set", {}, '.'},
      {"Arabic (Egypt): a separator beyond ASCII", {{"LC_ALL", "ar_EG.UTF-8"}}, '.'},
      {"LC_NUMERIC alone", {{"LC_NUMERIC", "de_DE.UTF-8"}}, ','},
      {"LC_NUMERIC before LANG", {{"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ','},
      {"LANG alone", {{"LANG", "nl_NL.UTF-8"}}, ','},
      {"LC_ALL before LC_NUMERIC", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, '.'},
  };
  for (const EnvironmentCase& c : cases) {
    SCOPED_TRACE(c.why);
    for (const char* name : kNames) {
      qunsetenv(name);
    }
    for (const auto& [name, value] : c.variables) {
      qputenv(name, value);
    }
    // Start from the opposite mark, so that a change that is not read shows.
    CurrentNumberFormatSettings().DecimalMark = c.mark == ',' ? '.' : ',';
    AnnounceSettingsChange();
    EXPECT_EQ(CurrentNumberFormatSettings().DecimalMark, c.mark);
  }
}

TEST_F(SettingsChangeTest, TheWindowsFollowTheNewLocale) {
  QWidget window;
  window.show();
  qputenv("LC_ALL", "de_DE.UTF-8");
  AnnounceSettingsChange();
  EXPECT_EQ(QLocale().name().toStdString(), "de_DE");
  EXPECT_EQ(window.locale().decimalPoint().toStdString(), ",");

  qputenv("LC_ALL", "en_US.UTF-8");
  AnnounceSettingsChange();
  EXPECT_EQ(window.locale().decimalPoint().toStdString(), ".");
}

}  // namespace
}  // namespace noruka::qt
