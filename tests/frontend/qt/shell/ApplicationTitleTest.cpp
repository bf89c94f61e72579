// The title as the Qt shell derives it: the shared rule (tested with its
// table in tests/frontend/common) fed with a QString path, the separator and
// Qt's own lower case, and given back as a QString.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include "shell/ApplicationTitle.h"

namespace noruka::qt {
namespace {

TEST(DeriveApplicationTitleTest, LowersByQtsCaseMappingAfterTheLastSeparator) {
  EXPECT_EQ(DeriveApplicationTitle(QStringLiteral("/opt/v1.2/SAMPLE.Tool.bin"), u'/'),
            QStringLiteral("Sample"));
  // Beyond ASCII: accented, Greek and full-width letters, as QChar maps them.
  EXPECT_EQ(DeriveApplicationTitle(QStringLiteral(u"/x/ÉCOLE-ΣΟΦΙΑ"), u'/'), QStringLiteral(u"École-σοφια"));
  EXPECT_EQ(DeriveApplicationTitle(QStringLiteral(u"/home/ユーザー/ＣＡＬＣ.exe"), u'/'),
            QStringLiteral(u"Ｃａｌｃ"));
  // The other separator is part of the name.
  EXPECT_EQ(DeriveApplicationTitle(QStringLiteral("/a\\b/Tool.x"), u'\\'), QStringLiteral("b/tool"));
}

TEST(DeriveApplicationTitleTest, KeepsACharacterOutsideTheBasicPlaneWholeThroughQString) {
  // DESERET CAPITAL LONG I and its small letter: two UTF-16 units each, which
  // the conversion to the rule and back must neither split nor count twice.
  const QString capital = QStringLiteral(u"\U00010400");
  const QString small = QStringLiteral(u"\U00010428");
  EXPECT_EQ(DeriveApplicationTitle("/x/" + capital + capital + ".exe", u'/'), capital + small);
  EXPECT_EQ(DeriveApplicationTitle("/x/" + capital.repeated(300), u'/'), capital + small.repeated(254));
}

TEST(ApplicationTitleTest, ComesFromTheRunningExecutable) {
  // This test program is ShellTest; its title follows the same rule.
  EXPECT_EQ(ApplicationTitle().toStdString(), "Shelltest");
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Shelltest");
}

}  // namespace
}  // namespace noruka::qt
