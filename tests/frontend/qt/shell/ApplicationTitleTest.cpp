#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include "shell/ApplicationTitle.h"

namespace noruka::qt {
namespace {

struct TitleCase {
  const char* why;
  QString path;
  QChar separator;
  QString title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.why; }

class DeriveApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(DeriveApplicationTitleTest, FollowsTheRule) {
  const TitleCase& c = GetParam();
  EXPECT_EQ(DeriveApplicationTitle(c.path, c.separator).toStdString(), c.title.toStdString());
}

// Directories deep enough that the whole path is far beyond 256 characters.
QString LongDirectories() { return QString(300, u'd') + u'/' + QString(40, u'e') + u'/'; }

const QString kA255 = u'A' + QString(254, u'a');
// DESERET CAPITAL LONG I and its small letter: one character, two UTF-16 units each.
const QString kDeseretCapital = QStringLiteral(u"\U00010400");
const QString kDeseretSmall = QStringLiteral(u"\U00010428");

INSTANTIATE_TEST_SUITE_P(
    Table, DeriveApplicationTitleTest,
    ::testing::Values(
        TitleCase{"upper-case name and extension", "C:\\BIN\\SAMPLE.EXE", u'\\', "Sample"},
        TitleCase{"cut at the first of several dots", "C:\\bin\\Sample.Tool.exe", u'\\', "Sample"},
        TitleCase{"dots in a directory do not count", "/opt/v1.2/noruka", u'/', "noruka"},
        TitleCase{"no dot: the whole name", "/usr/bin/NORUKA", u'/', "Noruka"},
        TitleCase{"first character kept in lower case", "/usr/bin/noruka", u'/', "noruka"},
        TitleCase{"the other separator is part of the name", "/a\\b/Tool.x", u'\\', "b/tool"},
        TitleCase{"no separator at all", "Calc.exe", u'/', "Calc"},
        TitleCase{"path longer than 256 characters", "/" + LongDirectories() + "MyCalc.bin", u'/', "Mycalc"},
        TitleCase{"full-width letters lower-cased by character",
                  QStringLiteral(u"/home/ユーザー/ＣＡＬＣ.exe"), u'/', QStringLiteral(u"Ｃａｌｃ")},
        TitleCase{"accented and Greek capitals", QStringLiteral(u"/x/ÉCOLE-ΣΟΦΙΑ"), u'/',
                  QStringLiteral(u"École-σοφια")},
        TitleCase{"characters outside the basic plane stay whole",
                  "/x/" + kDeseretCapital + kDeseretCapital + ".exe", u'/', kDeseretCapital + kDeseretSmall},
        TitleCase{"a name of 255 characters stays whole", "/x/" + QString(255, u'A') + ".exe", u'/', kA255},
        TitleCase{"a longer name is cut at 255 characters", "/x/" + QString(400, u'A'), u'/', kA255},
        TitleCase{"the limit counts characters, not UTF-16 units", "/x/" + kDeseretCapital.repeated(300),
                  u'/', kDeseretCapital + kDeseretSmall.repeated(254)},
        TitleCase{"a name that starts with a dot", "/home/me/.hidden", u'/', ""},
        TitleCase{"a path that ends in a separator", "/usr/bin/", u'/', ""}));

TEST(ApplicationTitleTest, ComesFromTheRunningExecutable) {
  // This test program is ShellTest; its title follows the same rule.
  EXPECT_EQ(ApplicationTitle().toStdString(), "Shelltest");
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Shelltest");
}

}  // namespace
}  // namespace noruka::qt
