// The main window in use: keys clicked with the mouse and the keyboard, the
// focus rules, the notice box, the error box and the menu commands.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

#include "calculator/OperationCode.h"
#include "support/qt/BoxCloser.h"
#include "support/qt/FormFixture.h"
#include "support/qt/TryCompare.h"
#include "window/Unit1.h"

using noruka::test::BoxCloser;
using noruka::test::CloseBy;

namespace {

// The test executable's name by the title rule: first character kept, the
// rest in lower case.
const QString kTitle = QStringLiteral("Unit1keystest");

QString Name(const QWidget* widget) {
  return widget != nullptr ? widget->objectName() : QStringLiteral("(none)");
}

}  // namespace

class Unit1KeysTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { noruka::test::PrepareApplicationForForm(); }

  void init() {
    QVERIFY(noruka::test::ShowForm(form_));
    edit1_ = form_->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit2_ = form_->findChild<QLineEdit*>(QStringLiteral("Edit2"));
  }

  void cleanup() { noruka::test::DeleteForm(form_); }

  void startsOnTheAddKey() {
    QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("Button1"));
    QCOMPARE(edit1_->text(), QStringLiteral("0"));
    QCOMPARE(edit2_->text(), QStringLiteral("0"));

    // Digits typed at once go nowhere.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QCOMPARE(edit1_->text(), QStringLiteral("0"));
  }

  void enterAndSpaceClickTheFocusedKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
  }

  void enterAndSpaceClickTheFocusedKey() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, clicks);
    // 掛 with the entry 7 from the start: 7 + 0 shows 7 and makes Multiply pending.
    edit1_->setText(QStringLiteral("7"));
    auto* multiply = form_->findChild<QPushButton*>(QStringLiteral("Button3"));
    multiply->setFocus(Qt::TabFocusReason);
    QTest::keyClick(multiply, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form_->State().PendingOperation, clicks ? 3.0 : 1.0);
    QCOMPARE(form_->State().Accumulator, clicks ? 7.0 : 0.0);
    QCOMPARE(Name(QApplication::focusWidget()), clicks ? QStringLiteral("Edit1") : QStringLiteral("Button3"));
  }

  void displaySelectsOnKeyboardFocusOnly() {
    // Four Tabs from 足 reach the entry display with its text selected.
    for (int i = 0; i < 4; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit1_);
    QCOMPARE(edit1_->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(edit1_, QStringLiteral("5"));
    QCOMPARE(edit1_->text(), QStringLiteral("5"));

    // Shift+Tab back into it selects as well.
    QTest::keyClick(edit1_, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(edit1_->selectedText(), QStringLiteral("5"));

    // 消 by the mouse, then a mouse press into the display: a caret, no selection.
    Click("Button7");
    QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("Button7"));
    QTest::mouseClick(edit1_, Qt::LeftButton, {}, QPoint(edit1_->width() - 4, edit1_->height() / 2));
    QCOMPARE(QApplication::focusWidget(), edit1_);
    QVERIFY(!edit1_->hasSelectedText());
    QTest::keyClicks(edit1_, QStringLiteral("5"));
    QCOMPARE(edit1_->text(), QStringLiteral("05"));  // the caret stood after the "0"
  }

  // Coming back to the window is no new focus: the display keeps its caret or
  // its selection as they were.
  void reactivationLeavesTheSelectionAlone() {
    QWidget other;
    other.resize(100, 100);
    const auto switchAwayAndBack = [&] {
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
      form_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form_));
      other.hide();
    };

    QTest::mouseClick(edit1_, Qt::LeftButton, {}, QPoint(edit1_->width() - 4, edit1_->height() / 2));
    QVERIFY(!edit1_->hasSelectedText());
    switchAwayAndBack();
    QCOMPARE(QApplication::focusWidget(), edit1_);
    QVERIFY(!edit1_->hasSelectedText());

    edit1_->setText(QStringLiteral("123"));
    edit1_->setSelection(1, 1);  // "2" only
    switchAwayAndBack();
    QCOMPARE(QApplication::focusWidget(), edit1_);
    QCOMPARE(edit1_->selectedText(), QStringLiteral("2"));
  }

  // Only the left button puts the caret; focus by any other button is focus
  // like Tab's, which selects the whole text.
  void focusByAPressOfEachButton_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("selects");
    QTest::newRow("left") << Qt::LeftButton << false;
    QTest::newRow("right") << Qt::RightButton << true;
    QTest::newRow("middle") << Qt::MiddleButton << true;
  }

  void focusByAPressOfEachButton() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, selects);
    edit1_->setText(QStringLiteral("123"));
    Click("Button7");  // 消: the focus leaves the display
    edit1_->setText(QStringLiteral("123"));
    QTest::mousePress(edit1_, button, {}, QPoint(edit1_->width() - 4, edit1_->height() / 2));
    QCOMPARE(QApplication::focusWidget(), edit1_);
    QCOMPARE(edit1_->selectedText(), selects ? QStringLiteral("123") : QString());
    QTest::mouseRelease(edit1_, button, {}, QPoint(edit1_->width() - 4, edit1_->height() / 2));
    QCOMPARE(edit1_->text(), QStringLiteral("123"));

    // A press into the display that has the focus already is no new focus.
    if (button != Qt::LeftButton) {
      QTest::mouseClick(edit1_, Qt::LeftButton, {}, QPoint(edit1_->width() - 4, edit1_->height() / 2));
      QVERIFY(!edit1_->hasSelectedText());
      QTest::mousePress(edit1_, button, {}, QPoint(4, edit1_->height() / 2));
      QVERIFY(!edit1_->hasSelectedText());
      QTest::mouseRelease(edit1_, button, {}, QPoint(4, edit1_->height() / 2));
    }
  }

  // An operator key leaves its result selected; while another window is
  // active, the display draws no selection, and it has it back afterwards.
  void selectionIsHiddenWhileTheWindowIsInactive() {
    Type("12");
    Click("Button3");
    QCOMPARE(edit1_->selectedText(), QStringLiteral("12"));
    const auto highlighted = [this] {
      const QImage drawn = edit1_->grab().toImage();
      const QColor colours[] = {edit1_->palette().color(QPalette::Active, QPalette::Highlight),
                                edit1_->palette().color(QPalette::Inactive, QPalette::Highlight)};
      int count = 0;
      for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
          for (const QColor& colour : colours)
            count += drawn.pixelColor(x, y) == colour ? 1 : 0;
        }
      }
      return count;
    };
    QVERIFY(highlighted() > 20);  // the check sees a drawn selection

    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(highlighted(), 0);

    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QCOMPARE(QApplication::focusWidget(), edit1_);
    QCOMPARE(edit1_->selectedText(), QStringLiteral("12"));
    QTest::keyClicks(edit1_, QStringLiteral("3"));
    QCOMPARE(edit1_->text(), QStringLiteral("3"));
  }

  // A pasted text is taken whole, however long: the display has no limit.
  void longPastedTexts_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("entry");  // after 足 (3 is pending with Add)
    QTest::addColumn<QString>("error");  // the error box's text, if any
    const QString zeros(32767, QLatin1Char('0'));
    QTest::newRow("32,767 zeros and a 5") << zeros + QLatin1Char('5') << "8" << QString();
    const QString noNumber = QString(39999, QLatin1Char('1')) + QLatin1Char('x');
    QTest::newRow("40,000 characters, no number")
        << noNumber << noNumber << QStringLiteral("'%1' は浮動小数点数ではありません.").arg(noNumber);
  }

  void longPastedTexts() {
    QFETCH(QString, pasted);
    QFETCH(QString, entry);
    QFETCH(QString, error);
    Type("3");
    Click("Button1");
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit1_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit1_->text().size(), pasted.size());

    BoxCloser boxes;
    QElapsedTimer shown;
    qint64 untilShown = -1;
    boxes.WhileShown = [&](QWidget& shownBox) {
      QWidget* box = &shownBox;
      untilShown = shown.elapsed();
      // The box stays on the screen with its button.
      const QRect screen = form_->screen()->availableGeometry();
      QVERIFY2(screen.contains(box->frameGeometry()),
               qPrintable(QStringLiteral("%1x%2").arg(box->width()).arg(box->height())));
      // The whole text is there to read, in a view that scrolls.
      auto* view = box->findChild<QPlainTextEdit*>();
      QVERIFY(view != nullptr && view->isVisibleTo(box));
      QCOMPARE(view->toPlainText(), error);
      for (const QPushButton* button : box->findChildren<QPushButton*>()) {
        QVERIFY(box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())));
      }
    };
    shown.start();
    Click("Button1");
    QCOMPARE(edit1_->text(), entry);
    QCOMPARE(boxes.Texts(), error.isEmpty() ? QStringList{} : QStringList{error});
    if (!error.isEmpty())
      qInfo("error box for %lld characters shown after %lld ms", qint64(error.size()), untilShown);
  }

  // A display is a single line: of a text that arrives with a line break,
  // whichever way it arrives, the part before the first break is kept, where
  // the text went in.
  void textWithLineBreaksKeepsItsFirstLine_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before");  // the display's text, with "|" where the caret stands
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("after");  // with "|" where the caret stands then

    const QString ways[] = {"Ctrl+V", "Shift+Insert", "context menu", "drop"};
    struct Case {
      const char* name;
      const char* arriving;
      const char* after;
    };
    // Into a display whose whole text ("0") is selected.
    const Case cases[] = {
        {"CR LF after the number", "12\r\n", "12|"},
        {"LF after the number", "12\n", "12|"},
        {"a second line", "12\n34", "12|"},
        {"a second line after CR LF", "12\r\n34", "12|"},
        {"a break first", "\n12", "|"},
        {"a lone CR", "\r", "|"},
        {"no break", "12", "12|"},
        {"the line separator", "12\u20283", "12|"},
    };
    for (const QString& display : {QStringLiteral("Edit1"), QStringLiteral("Edit2")}) {
      for (const QString& way : ways) {
        for (const Case& c : cases) {
          // A drop goes where it is dropped, not over the selection: onto an
          // empty display.
          const QString before = way == QStringLiteral("drop") ? QStringLiteral("|") : QStringLiteral("|0");
          QTest::addRow("%s, %s: %s", qPrintable(display), qPrintable(way), c.name)
              << display << way << before << QString::fromUtf8(c.arriving) << QString::fromUtf8(c.after);
        }
      }
    }
    // Into the middle of a text, nothing selected: the text around stays, and
    // the caret stands after what was kept. The pasted characters repeat those
    // around them, so only the caret tells where they went.
    for (const QString& way : ways) {
      QTest::addRow("Edit1, %s: into the middle", qPrintable(way))
          << QStringLiteral("Edit1") << way << QStringLiteral("1|1") << QStringLiteral("1\n1")
          << QStringLiteral("11|1");
    }
  }

  void textWithLineBreaksKeepsItsFirstLine() {
    QFETCH(QString, display);
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(QString, arriving);
    QFETCH(QString, after);
    auto* edit = form_->findChild<QLineEdit*>(display);
    edit->setFocus(Qt::MouseFocusReason);
    edit->setText(QString(before).remove(QLatin1Char('|')));
    const int caret = int(before.indexOf(QLatin1Char('|')));
    if (before == QStringLiteral("|0")) {
      edit->selectAll();
    } else {
      edit->setCursorPosition(caret);
    }

    if (way == QStringLiteral("drop")) {
      // Dropped where the caret stands; Qt's line edit then inserts there.
      QMimeData data;
      data.setText(arriving);
      const QPointF at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
      QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &enter);
      QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &move);
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &drop);
    } else {
      QApplication::clipboard()->setText(arriving);
      if (way == QStringLiteral("Ctrl+V")) {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      } else if (way == QStringLiteral("Shift+Insert")) {
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
      } else {
        // The context menu's Paste, as Qt builds it for the display.
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
          if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
        }
        QVERIFY(paste != nullptr);
        QVERIFY(paste->isEnabled());
        paste->trigger();
      }
    }

    QCOMPARE(edit->text(), QString(after).remove(QLatin1Char('|')));
    QCOMPARE(edit->cursorPosition(), int(after.indexOf(QLatin1Char('|'))));
  }

  // A text the program is given another way is kept to its first line as well.
  void textSetWithLineBreaksKeepsItsFirstLine() {
    edit1_->setText(QStringLiteral("12\r\n34"));
    QCOMPARE(edit1_->text(), QStringLiteral("12"));
    edit1_->insert(QStringLiteral("5\n6"));
    QCOMPARE(edit1_->text(), QStringLiteral("125"));
  }

  // The number copied with its line break is a number: 足 takes it.
  void numberPastedWithItsLineBreakIsANumber() {
    Type("3");
    Click("Button1");
    QApplication::clipboard()->setText(QStringLiteral("12\r\n"));
    QTest::keyClick(edit1_, Qt::Key_V, Qt::ControlModifier);
    BoxCloser boxes;
    Click("Button1");
    QCOMPARE(boxes.Texts(), QStringList{});
    QCOMPARE(edit1_->text(), QStringLiteral("15"));
  }

  // Right-to-left characters in a display or a message turn nothing around:
  // the displays keep their text at the left, and the error box reads left to
  // right from its start.
  void rightToLeftCharactersTurnNothingAround_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");  // the error box's, without its mark
    QTest::newRow("a right-to-left mark first")
        << QStringLiteral("\u200f12") << QStringLiteral("'\u200f12' は浮動小数点数ではありません.");
    QTest::newRow("a Hebrew letter") << QStringLiteral("\u05d0")
                                     << QStringLiteral("'\u05d0' は浮動小数点数ではありません.");
    QTest::newRow("Hebrew before digits")
        << QStringLiteral("\u05d012") << QStringLiteral("'\u05d012' は浮動小数点数ではありません.");
    QTest::newRow("an Arabic letter")
        << QStringLiteral("\u0628") << QStringLiteral("'\u0628' は浮動小数点数ではありません.");
    QTest::newRow("Arabic-Indic digits")
        << QStringLiteral("\u0661\u0662") << QStringLiteral("'\u0661\u0662' は浮動小数点数ではありません.");
  }

  void rightToLeftCharactersTurnNothingAround() {
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    for (QLineEdit* edit : {edit1_, edit2_}) {
      edit->setFocus(Qt::TabFocusReason);
      QApplication::clipboard()->setText(pasted);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(edit->text(), pasted);
      QVERIFY(edit->isLeftToRight());
      QVERIFY(edit->alignment() & Qt::AlignLeft);
      // At the left: the caret after the text stands in the left half. Qt
      // places the line when it draws it.
      edit->repaint();
      const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
      QVERIFY2(caret.right() < edit->width() / 2, qPrintable(QString::number(caret.right())));
    }

    BoxCloser boxes;
    boxes.WhileShown = [](QWidget& box) {
      QVERIFY(box.isLeftToRight());
      const bool errorBox = qobject_cast<QMessageBox*>(&box) != nullptr;
      auto* label =
          box.findChild<QLabel*>(errorBox ? QStringLiteral("qt_msgbox_label") : QStringLiteral("NoticeText"));
      QVERIFY(label != nullptr);
      // Qt's label reads a text right to left when its first strong
      // character is right-to-left.
      QVERIFY(!label->text().isRightToLeft());
      QVERIFY(!(QStyle::visualAlignment(Qt::LeftToRight, label->alignment()) & Qt::AlignRight));
    };
    Click("Button1");
    QCOMPARE(boxes.Texts().size(), 1);
    QString shown = boxes.Texts().front();
    if (shown.startsWith(QChar(0x200E))) shown.remove(0, 1);  // the mark draws nothing
    QCOMPARE(shown, message);

    // The notice box reads left to right too.
    const QString notice = QStringLiteral("\u200f") + pasted;
    form_->ShowNotice(notice.toStdString());
    QCOMPARE(boxes.Texts().size(), 2);
    QVERIFY(!boxes.Texts().back().isRightToLeft());
    QCOMPARE(QString(boxes.Texts().back()).remove(QChar(0x200E)), notice);
  }

  void operatorKeySelectsItsResult() {
    // 12 掛 3 答: the result of 掛 is selected, so typing 3 replaces it.
    Type("12");
    Click("Button3");
    QCOMPARE(QApplication::focusWidget(), edit1_);
    QCOMPARE(edit1_->text(), QStringLiteral("12"));
    QCOMPARE(edit1_->selectedText(), QStringLiteral("12"));
    QTest::keyClicks(edit1_, QStringLiteral("3"));
    QCOMPARE(edit1_->text(), QStringLiteral("3"));
    Click("Button5");
    QCOMPARE(edit1_->text(), QStringLiteral("36"));
    QCOMPARE(form_->State().Accumulator, 12.0);
    QCOMPARE(form_->State().PendingOperation, 3.0);

    // 答 keeps the focus, so Enter answers again: 36 × 12.
    QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("Button5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(edit1_->text(), QStringLiteral("432"));
  }

  // Each key reaches its own calculator operation; the sums are worked by hand.
  void keysDriveTheCalculator_data() {
    QTest::addColumn<QStringList>("steps");  // a number is typed, a caption clicked
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("memory");
    QTest::addColumn<double>("accumulator");
    QTest::addColumn<double>("pending");
    QTest::addColumn<double>("memoryValue");

    QTest::newRow("足 twice after 答 adds once more") << QStringList{"2", "足", "3", "答", "足"} << "7"
                                                      << "0" << 7.0 << 1.0 << 0.0;
    QTest::newRow("引 shows two decimals") << QStringList{"10", "引", "3.14159", "足"} << "6.86"
                                           << "0" << 6.86 << 1.0 << 0.0;
    QTest::newRow("割 answered twice") << QStringList{"100", "割", "5", "答", "答"} << "5"
                                       << "0" << 100.0 << 4.0 << 0.0;
    QTest::newRow("消 keeps the memory") << QStringList{"1.50", "記", "12", "掛", "消"} << "0"
                                         << "1.5" << 0.0 << 1.0 << 1.5;
    QTest::newRow("出 recalls after 忘") << QStringList{"5", "記", "忘", "9", "出"} << "5"
                                         << "0" << 0.0 << 1.0 << 5.0;
  }

  void keysDriveTheCalculator() {
    QFETCH(QStringList, steps);
    QFETCH(QString, entry);
    QFETCH(QString, memory);
    QFETCH(double, accumulator);
    QFETCH(double, pending);
    QFETCH(double, memoryValue);

    for (const QString& step : steps) {
      if (step.front().isDigit()) {
        Type(step);
      } else {
        Click(ButtonFor(step));
      }
    }
    QCOMPARE(edit1_->text(), entry);
    QCOMPARE(edit2_->text(), memory);
    QCOMPARE(form_->State().Accumulator, accumulator);
    QCOMPARE(form_->State().PendingOperation, pending);
    QCOMPARE(form_->State().MemoryValue, memoryValue);
  }

  void keysOtherThanOperatorsKeepTheFocus_data() {
    QTest::addColumn<QString>("key");
    for (const char* key : {"Button5", "Button7", "Button8", "Button9", "Button10"})
      QTest::newRow(key) << key;
  }

  void keysOtherThanOperatorsKeepTheFocus() {
    QFETCH(QString, key);
    Click(key);
    QCOMPARE(Name(QApplication::focusWidget()), key);
  }

  void enterAndEscInADisplayClickNothing() {
    Type("7");
    BoxCloser boxes;
    for (QLineEdit* display : {edit1_, edit2_}) {
      display->setFocus(Qt::TabFocusReason);
      QTest::keyClick(display, Qt::Key_Return);
      QTest::keyClick(display, Qt::Key_Escape);
    }
    QTest::qWait(50);
    QVERIFY(boxes.Seen().empty());
    QCOMPARE(edit1_->text(), QStringLiteral("7"));
    QCOMPARE(form_->State().Accumulator, 0.0);
    QCOMPARE(form_->State().PendingOperation, 1.0);
  }

  void zeroDivisorNotice_data() {
    QTest::addColumn<CloseBy>("closeBy");
    QTest::newRow("OK") << CloseBy::OkButton;
    QTest::newRow("Enter") << CloseBy::Enter;
    QTest::newRow("Esc") << CloseBy::Escape;
    QTest::newRow("close box") << CloseBy::CloseBox;
  }

  // 8 割 0 割: the box shows the notice of 割, however it is closed the key
  // goes on, and afterwards the main window is active with the result selected.
  void zeroDivisorNotice() {
    QFETCH(CloseBy, closeBy);
    Type("8");
    Click("Button4");
    Type("0");

    BoxCloser boxes({closeBy});
    bool clearBlocked = false;
    boxes.WhileShown = [&](QWidget&) {
      // The main window takes no clicks while the box is up.
      Click("Button7");
      clearBlocked = form_->State().Accumulator == 8.0;
    };
    Click("Button4");

    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("0は無理ッス！割れないッス！一度消すッス！")});
    const auto& seen = boxes.Seen().front();
    QCOMPARE(seen.Title, kTitle);
    QCOMPARE(seen.Buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(seen.OkIsDefault);
    QVERIFY(!seen.HasPicture);
    QVERIFY(clearBlocked);

    QCOMPARE(form_->State().Accumulator, 0.0);
    QCOMPARE(form_->State().PendingOperation, 4.0);
    NORUKA_TRY_COMPARE(QApplication::activeWindow(), form_);
    QCOMPARE(QApplication::focusWidget(), edit1_);
    QCOMPARE(edit1_->selectedText(), QStringLiteral("0"));
  }

  void noticeBoxLayout() {
    // A long Japanese text has no spaces to break at, and must still wrap
    // within half the screen's width; markup stays plain text.
    const QString text = QStringLiteral("<b>計算</b>") + QString(300, QChar(0x8a08));  // 計
    const QRect screen = form_->screen()->geometry();
    const QRect available = form_->screen()->availableGeometry();
    BoxCloser boxes;
    boxes.WhileShown = [&](QWidget& shown) {
      QWidget* box = &shown;
      auto* label = box->findChild<QLabel*>(QStringLiteral("NoticeText"));
      QVERIFY(label != nullptr);
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QVERIFY(label->width() <= screen.width() / 2);
      QVERIFY(label->height() >= 3 * label->fontMetrics().height());
      QVERIFY(box->width() <= screen.width());
      QCOMPARE(box->minimumSize(), box->maximumSize());  // fixed size
      QCOMPARE(box->windowModality(), Qt::ApplicationModal);
      QVERIFY(!(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
      QVERIFY(box->windowFlags() & Qt::WindowCloseButtonHint);
      QCOMPARE(label->font(), QApplication::font("QMessageBoxLabel"));
      // No icon in the caption bar: not the application's, and nothing drawn.
      const QImage icon = box->windowIcon().pixmap(16, 16).toImage();
      QVERIFY(!icon.isNull());
      for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x)
          QCOMPARE(icon.pixelColor(x, y).alpha(), 0);
      }
      QVERIFY(label->font().families().value(0) != QStringLiteral("ＭＳ Ｐゴシック"));
      const QPoint offCentre = box->frameGeometry().center() - available.center();
      QVERIFY2(offCentre.manhattanLength() <= 2,
               qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    };
    // An application icon the box would otherwise show.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(red));
    form_->ShowNotice(text.toStdString());
    QApplication::setWindowIcon(QIcon());
    QCOMPARE(boxes.Texts(), QStringList{text});
  }

  void failedKeyShowsTheErrorBoxAndTheLoopGoesOn() {
    Type("abc");
    BoxCloser boxes;
    Click("Button1");
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("'abc' は浮動小数点数ではありません.")});
    QCOMPARE(boxes.Seen().front().Title, kTitle);
    QVERIFY(boxes.Seen().front().HasPicture);  // the stop icon

    // Nothing changed, the focus stayed on the key, and the next key works.
    QCOMPARE(edit1_->text(), QStringLiteral("abc"));
    QCOMPARE(form_->State().Accumulator, 0.0);
    NORUKA_TRY_COMPARE(QApplication::activeWindow(), form_);
    QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("Button1"));
    Type("2");
    Click("Button1");
    QCOMPARE(edit1_->text(), QStringLiteral("2"));
    QCOMPARE(form_->State().Accumulator, 2.0);
  }

  void menuCommands_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QStringList>("notices");

    const QStringList about{QStringLiteral("ノルカ [製作：ペルト]")};
    const QStringList usage{QStringLiteral("数値計算にのみ使用可能"),
                            QStringLiteral("再度計算時は一度[消]ボタンを押してクリアが必要")};
    QTest::newRow("型式情報 by the mouse") << "H1"
                                           << "About1" << false << about;
    QTest::newRow("型式情報 by Alt+Z Y") << "H1"
                                         << "About1" << true << about;
    QTest::newRow("使用のススメ by the mouse") << "H1"
                                               << "C1" << false << usage;
    QTest::newRow("使用のススメ by Alt+Z Z") << "H1"
                                             << "C1" << true << usage;
    QTest::newRow("終了 by the mouse") << "fai1"
                                       << "X1" << false << QStringList{};
    QTest::newRow("終了 by Alt+Y Z") << "fai1"
                                     << "X1" << true << QStringList{};
  }

  void menuCommands() {
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(bool, byKeyboard);
    QFETCH(QStringList, notices);

    // The first box goes by Esc: the second must still come.
    BoxCloser boxes({CloseBy::Escape, CloseBy::Enter});
    auto* popup = form_->findChild<QMenu*>(menu);
    auto* action = form_->findChild<QAction*>(item);
    auto* bar = form_->menuBar();
    if (byKeyboard) {
      const QChar letter = popup->title().at(popup->title().indexOf(QLatin1Char('&')) + 1);
      QTest::keyClick(form_, letter.toLatin1(), Qt::AltModifier);
      NORUKA_TRY_VERIFY(popup->isVisible());
      const QChar itemLetter = action->text().at(action->text().indexOf(QLatin1Char('&')) + 1);
      QTest::keyClick(popup, itemLetter.toLatin1());
    } else {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
      NORUKA_TRY_VERIFY(popup->isVisible());
      QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
    }

    NORUKA_TRY_COMPARE(boxes.Texts(), notices);
    NORUKA_TRY_VERIFY(!popup->isVisible());
    if (item == QStringLiteral("X1")) {
      NORUKA_TRY_VERIFY(!form_->isVisible());  // closed as by the close box: no question asked
    } else {
      QVERIFY(form_->isVisible());
      QCOMPARE(boxes.Seen().front().Title, kTitle);
      // Back to the main window, with the focus where it was.
      NORUKA_TRY_COMPARE(QApplication::activeWindow(), form_);
      QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("Button1"));
    }
  }

private:
  static QString ButtonFor(const QString& caption) {
    static const QStringList captions{"足", "引", "掛", "割", "答", "", "消", "記", "出", "忘"};
    return QStringLiteral("Button%1").arg(captions.indexOf(caption) + 1);
  }

  // The mouse, as a user presses a key: through the window system, where
  // modal boxes block the main window.
  void Click(const QString& name) {
    auto* button = form_->findChild<QPushButton*>(name);
    QVERIFY2(button != nullptr, qPrintable(name));
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(form_, button->rect().center()));
  }

  // Replaces the entry display's text by typing.
  void Type(const QString& text) {
    edit1_->setFocus(Qt::TabFocusReason);
    edit1_->selectAll();
    QTest::keyClicks(edit1_, text);
    QCOMPARE(edit1_->text(), text);
  }

  TForm1* form_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
};

QTEST_MAIN(Unit1KeysTest)
#include "Unit1KeysTest.moc"
