// The main window as the form describes it: controls, fonts, colours, tab
// order, the menu, and what resizing does.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QValidator>
#include <limits>

#include "support/FormFixture.h"
#include "window/Unit1.h"

namespace {

const QColor kOlive(128, 128, 0);

template <typename T = QWidget>
T* Find(const QObject* root, const char* name) {
  return root->findChild<T*>(QString::fromLatin1(name));
}

QString Name(const QWidget* widget) {
  return widget != nullptr ? widget->objectName() : QStringLiteral("(none)");
}

bool IsJapaneseFace(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

bool LooksMincho(const QString& family) {
  return family.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ||
         family.contains(QStringLiteral("明朝")) ||
         family.contains(QStringLiteral("Serif"), Qt::CaseInsensitive);
}

}  // namespace

class Unit1FormTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { noruka::test::PrepareApplicationForForm(); }

  void init() { QVERIFY(noruka::test::ShowForm(form_)); }

  void cleanup() {
    noruka::test::DeleteForm(form_);
    QCOMPARE(Form1, nullptr);  // the program-wide reference does not dangle
  }

  void controls_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("accessibleName");

    const QString area = QStringLiteral("ClientArea");
    const QString panel = QStringLiteral("Panel1");
    const QString gothic = QStringLiteral("ＭＳ Ｐゴシック");
    const QString mincho = QStringLiteral("ＭＳ Ｐ明朝");
    // name, parent, left top width height, caption, px, bold, italic, face
    QTest::newRow("Button1") << area << QRect(16, 72, 59, 25) << "足" << 13 << true << true << mincho
                             << "足し算";
    QTest::newRow("Button2") << area << QRect(80, 72, 57, 25) << "引" << 13 << true << true << mincho
                             << "引き算";
    QTest::newRow("Button3") << area << QRect(16, 96, 59, 25) << "掛" << 13 << true << true << mincho
                             << "掛け算";
    QTest::newRow("Button4") << area << QRect(80, 96, 57, 25) << "割" << 13 << true << true << mincho
                             << "割り算";
    QTest::newRow("Edit1") << area << QRect(16, 8, 121, 20) << "0" << 12 << false << false << gothic
                           << "入力欄";
    QTest::newRow("Button5") << area << QRect(16, 120, 121, 25) << "答" << 16 << true << true << mincho
                             << "答え";
    QTest::newRow("Button7") << area << QRect(16, 40, 121, 25) << "消" << 16 << true << true << mincho
                             << "消去";
    QTest::newRow("Panel1") << area << QRect(8, 152, 137, 65) << "" << 12 << false << false << gothic << "";
    QTest::newRow("Label1") << panel << QRect(8, 8, 52, 13) << "記憶機能" << 13 << false << true << mincho
                            << "";
    QTest::newRow("Button8") << panel << QRect(8, 32, 41, 25) << "記" << 13 << true << true << mincho
                             << "記憶";
    QTest::newRow("Edit2") << panel << QRect(72, 8, 57, 20) << "0" << 12 << false << false << gothic
                           << "メモリー表示";
    QTest::newRow("Button9") << panel << QRect(56, 32, 33, 25) << "出" << 13 << true << true << mincho
                             << "呼び出し";
    QTest::newRow("Button10") << panel << QRect(96, 32, 33, 25) << "忘" << 13 << true << true << mincho
                              << "メモリー表示の消去";
  }

  void controls() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, face);
    QFETCH(QString, accessibleName);

    QWidget* widget = form_->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget != nullptr);
    QCOMPARE(Name(widget->parentWidget()), parent);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());
    QVERIFY(widget->isEnabled());

    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      QCOMPARE(button->text(), caption);
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
      QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      QCOMPARE(edit->text(), caption);
      QVERIFY(!edit->isReadOnly());
      // No character filter: the display's validator only keeps a text to its
      // first line; it takes every single-line text as it is.
      if (const QValidator* validator = edit->validator()) {
        const QString texts[] = {QStringLiteral("abc"), QStringLiteral("1,5e-3"), QStringLiteral("全角１２"),
                                 QStringLiteral("\t\u200f\u05d0 x"), QString(300, QLatin1Char('9'))};
        for (QString text : texts) {
          const QString before = text;
          int caret = int(text.size());
          QCOMPARE(validator->validate(text, caret), QValidator::Acceptable);
          QCOMPARE(text, before);
        }
      }
      QCOMPARE(edit->inputMask(), QString());
      // No limit a user can reach: Qt's default of 32,767 would cut a paste.
      QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
      QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      QCOMPARE(label->text(), caption);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else {
      QCOMPARE(widget->focusPolicy(), Qt::NoFocus);  // the panel is no tab stop
    }

    const QFont font = widget->font();
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    // The form's face comes first where it is installed; elsewhere it is left
    // out for the substitutes.
    if (QFontDatabase::families().contains(face)) QCOMPARE(font.families().value(0), face);
    // The form's faces are rarely installed here: what is drawn must still be a
    // Japanese face of the same kind, at the same size.
    const QFontInfo drawn(font);
    QVERIFY2(IsJapaneseFace(drawn.family()), qPrintable(drawn.family()));
    QCOMPARE(LooksMincho(drawn.family()), face == QStringLiteral("ＭＳ Ｐ明朝"));
    QCOMPARE(drawn.pixelSize(), pixelSize);

    if (!accessibleName.isEmpty()) {
      QCOMPARE(widget->accessibleName(), accessibleName);
      QVERIFY(!widget->accessibleDescription().isEmpty());
    }
  }

  void window() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form_->frameGeometry(), QRect(203, 115, 163, 272));

    // The client area starts right below the menu bar, with nothing around it.
    auto* area = Find(form_, "ClientArea");
    auto* scroll = Find<QScrollArea>(form_, "ClientScroll");
    QCOMPARE(form_->centralWidget(), scroll);
    QCOMPARE(scroll->widget(), area);
    QCOMPARE(area->mapTo(form_, QPoint(0, 0)), QPoint(0, form_->menuBar()->geometry().bottom() + 1));
    QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());

    // Olive where no control stands, the button face inside the panel.
    const QImage client = area->grab().toImage();
    QCOMPARE(client.pixelColor(150, 4), kOlive);
    QCOMPARE(client.pixelColor(4, 230), kOlive);
    const QColor face = QApplication::palette().color(QPalette::Button);
    auto* panel = Find<QFrame>(form_, "Panel1");
    QCOMPARE(client.pixelColor(panel->x() + 64, panel->y() + 4), face);
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QCOMPARE(panel->lineWidth(), 1);

    // Only 消 shows its caption in red.
    const auto buttons = form_->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 9);
    for (const QPushButton* button : buttons) {
      const bool red = button->objectName() == QStringLiteral("Button7");
      QCOMPARE(button->palette().color(QPalette::Active, QPalette::ButtonText) == QColor(Qt::red), red);
    }
  }

  void tabOrder() {
    const QStringList forward{"Button2", "Button3", "Button4", "Edit1",    "Button5", "Button7",
                              "Button8", "Edit2",   "Button9", "Button10", "Button1"};
    QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("Button1"));

    QStringList visited;
    for (int i = 0; i < forward.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << Name(QApplication::focusWidget());
    }
    QCOMPARE(visited, forward);

    QStringList backward{forward.rbegin() + 1, forward.rend()};
    backward << QStringLiteral("Button1");
    visited.clear();
    for (int i = 0; i < backward.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      visited << Name(QApplication::focusWidget());
    }
    QCOMPARE(visited, backward);
  }

  void menu() {
    auto* bar = Find<QMenuBar>(form_, "MainMenu1");
    QCOMPARE(form_->menuBar(), bar);
    QVERIFY(!bar->isNativeMenuBar());  // in the window, as its outer size counts it
    auto* fai1 = Find<QMenu>(form_, "fai1");
    auto* h1 = Find<QMenu>(form_, "H1");
    QVERIFY(fai1 != nullptr && h1 != nullptr);

    struct Item {
      QAction* action;
      const char* caption;
      QList<QAction*> children;
    };
    const std::vector<Item> items{
        {fai1->menuAction(), "目次(&Y)", {Find<QAction>(form_, "X1")}},
        {Find<QAction>(form_, "X1"), "終了(&Z)", {}},
        {h1->menuAction(), "補助(&Z)", {Find<QAction>(form_, "About1"), Find<QAction>(form_, "C1")}},
        {Find<QAction>(form_, "About1"), "型式情報(&Y)", {}},
        {Find<QAction>(form_, "C1"), "使用のススメ(&Z)", {}},
    };
    QCOMPARE(bar->actions(), (QList<QAction*>{fai1->menuAction(), h1->menuAction()}));
    for (const Item& item : items) {
      QVERIFY(item.action != nullptr);
      const QString caption = QString::fromUtf8(item.caption);
      QCOMPARE(item.action->text(), caption);
      QVERIFY2(item.action->shortcut().isEmpty(), item.caption);
      QVERIFY2(!item.action->isCheckable(), item.caption);
      QVERIFY2(item.action->icon().isNull(), item.caption);
      QVERIFY2(item.action->statusTip().isEmpty(), item.caption);
      QVERIFY2(item.action->whatsThis().isEmpty(), item.caption);
      QVERIFY2(item.action->isVisible() && item.action->isEnabled(), item.caption);
      if (QMenu* menu = item.action->menu()) {
        QCOMPARE(menu->actions(), item.children);
        QVERIFY(!menu->toolTipsVisible());
      }
    }

    // The desktop's menu font, not the form's 12-pixel Gothic.
    QCOMPARE(bar->font(), QApplication::font(bar));
    QCOMPARE(fai1->font(), QApplication::font(fai1));
    QVERIFY(bar->font().families().value(0) != QStringLiteral("ＭＳ Ｐゴシック"));
  }

  void resizing() {
    QList<QWidget*> controls;
    QList<QPoint> places;
    for (const char* name : {"Button1", "Edit1", "Button7", "Panel1", "Button10"}) {
      controls << Find(form_, name);
      places << controls.back()->mapTo(form_, QPoint(0, 0));
    }
    auto* scroll = Find<QScrollArea>(form_, "ClientScroll");
    auto* area = Find(form_, "ClientArea");

    // Larger: nothing moves, and the olive grows to the right and below.
    form_->resize(400, 500);
    QTRY_COMPARE(area->size(), scroll->viewport()->size());
    QVERIFY(area->width() > 300 && area->height() > 400);
    for (int i = 0; i < controls.size(); ++i)
      QCOMPARE(controls[i]->mapTo(form_, QPoint(0, 0)), places[i]);
    QCOMPARE(area->grab().toImage().pixelColor(380, 400), kOlive);
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());

    // Smaller than the controls: scroll bars, and the controls keep their places
    // in the client area.
    form_->resize(100, 120);
    QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    QCOMPARE(Find(form_, "Panel1")->geometry(), QRect(8, 152, 137, 65));
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 217 - scroll->viewport()->height());
  }

  // Where the desktop's menu bar is taller than the original's, the designed
  // outer size would hide controls behind scroll bars from the start: the
  // window opens just large enough instead.
  void growsToShowEveryControl() {
    const QFont menuFont = QApplication::font("QMenuBar");
    QFont tall = menuFont;
    tall.setPixelSize(60);
    QApplication::setFont(tall, "QMenuBar");
    const auto restore = qScopeGuard([&] { QApplication::setFont(menuFont, "QMenuBar"); });
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const int menuHeight = form.menuBar()->height();
    QVERIFY(menuHeight > 272 - 217);
    const int frameHeight = form.frameGeometry().height() - form.height();
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(203, 115));
    QCOMPARE(form.frameGeometry().height(), frameHeight + menuHeight + 217);
    QCOMPARE(form.frameGeometry().width(), 163);
    auto* scroll = Find<QScrollArea>(&form, "ClientScroll");
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
  }

private:
  TForm1* form_ = nullptr;
};

QTEST_MAIN(Unit1FormTest)
#include "Unit1FormTest.moc"
