// Qt's own words follow the user's language (here Japanese, from LANG), while
// the program's own texts stay exactly as they are; a right-to-left
// language's translation turns no window around.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

#include "common/Texts.h"
#include "support/qt/BoxCloser.h"
#include "support/qt/FormFixture.h"
#include "window/Unit1.h"

namespace noruka::qt {
namespace {

using test::BoxCloser;

// A Japanese user's environment, whatever the caller's: set before main()
// creates the application object, which loads the translations. (ctest gives
// a discovered test one variable only.)
const bool kJapaneseUser = [] {
  qputenv("LANG", "ja_JP.UTF-8");
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
    qunsetenv(name);
  return true;
}();

// The test executable's name by the title rule.
const QString kTitle = QStringLiteral("Qttranslationstest");

class QtTranslationsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(kJapaneseUser);
    test::PrepareApplicationForForm();
  }
  void SetUp() override { ASSERT_TRUE(test::ShowForm(form_)); }
  void TearDown() override { test::DeleteForm(form_); }

  QLineEdit* Display(const char* name) const {
    return form_->findChild<QLineEdit*>(QString::fromLatin1(name));
  }

  // Opens the error box (a text that is no number, then 足) and the notice
  // box, each closed with OK as it opens, and returns what they showed.
  std::vector<test::SeenBox> TheErrorAndTheNoticeBox() const {
    BoxCloser boxes;
    Display("Edit1")->setText(QStringLiteral("abc"));
    auto* add = form_->findChild<QPushButton*>(QStringLiteral("Button1"));
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, add->mapTo(form_, add->rect().center()));
    form_->ShowNotice(std::string(texts::kAboutNotice));
    return boxes.Seen();
  }

  TForm1* form_ = nullptr;
};

// The captions of a display's context menu, without their shortcuts.
QStringList MenuCaptions(QLineEdit& display) {
  const std::unique_ptr<QMenu> menu(display.createStandardContextMenu());
  QStringList captions;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) captions << action->text().section(QLatin1Char('\t'), 0, 0);
  }
  return captions;
}

TEST_F(QtTranslationsTest, DisplaysContextMenuIsInTheUsersLanguage) {
  // Qt's Japanese words, as qtbase_ja.qm of Debian's qt6-translations-l10n
  // has them.
  const QStringList japanese{QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直す(&R)"),
                             QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"),
                             QStringLiteral("貼り付け(&P)"), QStringLiteral("削除"),
                             QStringLiteral("すべてを選択")};
  EXPECT_EQ(MenuCaptions(*Display("Edit1")), japanese);
  EXPECT_EQ(MenuCaptions(*Display("Edit2")), japanese);
}

TEST_F(QtTranslationsTest, TheProgramsOwnTextsStayAsTheyAre) {
  // The menu bar.
  QStringList menus;
  for (const QAction* action : form_->menuBar()->actions())
    menus << action->text();
  EXPECT_EQ(menus, (QStringList{QString::fromUtf8(texts::kMenuContents.data(), texts::kMenuContents.size()),
                                QString::fromUtf8(texts::kMenuHelp.data(), texts::kMenuHelp.size())}));

  // The error box and the notice box: their texts, captions and the one
  // button "OK".
  const std::vector<test::SeenBox> boxes = TheErrorAndTheNoticeBox();
  ASSERT_EQ(boxes.size(), 2u);
  const test::SeenBox& error = boxes[0];
  EXPECT_TRUE(error.IsMessageBox);
  EXPECT_EQ(error.Text, QStringLiteral("'abc' は浮動小数点数ではありません."));
  EXPECT_EQ(error.Title, kTitle);
  EXPECT_EQ(error.Buttons, QStringList{QStringLiteral("OK")});
  const test::SeenBox& notice = boxes[1];
  EXPECT_FALSE(notice.IsMessageBox);
  EXPECT_EQ(notice.Text, QStringLiteral("ノルカ [製作：ペルト]"));
  EXPECT_EQ(notice.Title, kTitle);
  EXPECT_EQ(notice.Buttons, QStringList{QStringLiteral("OK")});
}

// Qt's Japanese has "OK" for OK; its Korean, Russian and Chinese do not. The
// boxes' button is the program's own "OK" in every language.
TEST_F(QtTranslationsTest, TheBoxesOkStaysOkInEveryLanguage) {
  for (const char* language : {"qtbase_ko", "qtbase_ru", "qtbase_zh_CN"}) {
    SCOPED_TRACE(language);
    QTranslator translator;
    ASSERT_TRUE(
        translator.load(QString::fromLatin1(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const std::vector<test::SeenBox> boxes = TheErrorAndTheNoticeBox();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(boxes[1].Buttons, QStringList{QStringLiteral("OK")});
    QCoreApplication::removeTranslator(&translator);
  }
}

// Qt takes the layout direction from its translation unless the program has
// set one: Hebrew would mirror the form and its boxes.
TEST_F(QtTranslationsTest, ARightToLeftTranslationTurnsNothingAround) {
  QTranslator hebrew;
  ASSERT_TRUE(hebrew.load(QStringLiteral("qtbase_he"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  ASSERT_TRUE(QCoreApplication::installTranslator(&hebrew));
  QCoreApplication::processEvents();  // the language change
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  EXPECT_TRUE(form_->isLeftToRight());
  EXPECT_TRUE(Display("Edit1")->isLeftToRight());

  BoxCloser boxes;
  bool leftToRight = false;
  boxes.WhileShown = [&](QWidget& box) { leftToRight = box.isLeftToRight(); };
  form_->ShowNotice(std::string(texts::kAboutNotice));
  EXPECT_TRUE(leftToRight);
  QCoreApplication::removeTranslator(&hebrew);
}

}  // namespace
}  // namespace noruka::qt
