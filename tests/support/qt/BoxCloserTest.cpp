// The box closer the window and shell tests rely on: every way of closing
// ends the box's loop, what it records is what the box showed, and a box left
// open fails the test instead of hanging it.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "support/qt/BoxCloser.h"

namespace noruka {
namespace {

using test::BoxCloser;
using test::CloseBy;

// A box like the program's notice box: a label named NoticeText, one OK.
class Notice final : public QDialog {
public:
  explicit Notice(const QString& text) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("title"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("NoticeText"));
    layout->addWidget(label);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // QDialog clicks its default button on Return, which the Enter way relies on; Describe also
    // reads this flag for OkIsDefault.
    ok->setDefault(true);
    layout->addWidget(ok);
    // This link from click to accept is what ends exec for the OkButton and Enter ways.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  }
};

class ClosingWays : public ::testing::TestWithParam<CloseBy> {};

TEST_P(ClosingWays, EndTheLoopOfAMessageBoxAndOfANotice) {
  // One entry for each box: with a single entry the notice would fall back to Enter, and the
  // parameter would be tried on the message box alone.
  BoxCloser closer({GetParam(), GetParam()});
  QMessageBox message(QMessageBox::Critical, QStringLiteral("title"), QStringLiteral("error"),
                      QMessageBox::Ok);
  message.exec();
  Notice notice(QStringLiteral("notice"));
  notice.exec();

  // Asserted rather than expected, since the lines below index both records.
  ASSERT_EQ(closer.Seen().size(), 2u);
  EXPECT_TRUE(closer.Seen()[0].IsMessageBox);
  EXPECT_EQ(closer.Seen()[0].Text, QStringLiteral("error"));
  EXPECT_EQ(closer.Seen()[0].Icon, QMessageBox::Critical);
  EXPECT_TRUE(closer.Seen()[0].HasPicture);
  EXPECT_FALSE(closer.Seen()[1].IsMessageBox);
  EXPECT_EQ(closer.Seen()[1].Text, QStringLiteral("notice"));
  EXPECT_EQ(closer.Seen()[1].Title, QStringLiteral("title"));
  EXPECT_EQ(closer.Seen()[1].Buttons, QStringList{QStringLiteral("OK")});
  EXPECT_TRUE(closer.Seen()[1].OkIsDefault);
  EXPECT_FALSE(closer.Seen()[1].HasPicture);
  EXPECT_EQ(closer.Seen()[1].Modality, Qt::ApplicationModal);
}

// PrintToString finds the PrintTo declared beside CloseBy, so a case's name ends in "OkButton",
// for instance, instead of a number.
std::string WayName(const ::testing::TestParamInfo<CloseBy>& way) {
  return ::testing::PrintToString(way.param);
}

// Nothing is left out because the box would stay up until the two-second check failed the test.
INSTANTIATE_TEST_SUITE_P(Ways, ClosingWays,
                         ::testing::Values(CloseBy::OkButton, CloseBy::Enter, CloseBy::Escape,
                                           CloseBy::CloseBox),
                         WayName);

TEST(BoxCloser, RunsWhileShownWithTheBoxUpAndTakesWhatItSaw) {
  BoxCloser closer;
  bool visibleMeanwhile = false;
  closer.WhileShown = [&](QWidget& box) { visibleMeanwhile = box.isVisible(); };
  Notice first(QStringLiteral("one"));
  first.exec();
  EXPECT_TRUE(visibleMeanwhile);
  // This first Take moves the mark past "one", so the later call returns "two" alone while Texts
  // still lists both.
  EXPECT_EQ(closer.Take().size(), 1u);
  Notice second(QStringLiteral("two"));
  second.exec();
  const std::vector<test::SeenBox> taken = closer.Take();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].Text, QStringLiteral("two"));
  EXPECT_EQ(closer.Texts(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

// Nothing leaves exec blocked until the two-second check reports and calls done(0), so this test
// takes about that long. The macro passes only if the block raises exactly one non-fatal
// GoogleTest failure containing the text, so it depends on the reporter that the test main
// installs; the default one reports to Qt Test.
TEST(BoxCloser, ABoxLeftOpenFailsTheTestAndIsClosed) {
  EXPECT_NONFATAL_FAILURE(
      {
        BoxCloser closer({CloseBy::Nothing});
        QMessageBox box(QMessageBox::Critical, QStringLiteral("title"), QStringLiteral("stuck"),
                        QMessageBox::Ok);
        box.exec();
      },
      "the box stayed open after it was dismissed");
}

}  // namespace
}  // namespace noruka
