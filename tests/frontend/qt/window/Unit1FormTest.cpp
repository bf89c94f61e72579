// The main window as it is shown, checked against the layout table every
// front-end shares (common/FormLayout.h, common/Texts.h), from which it is
// built: controls, fonts, colours, tab order, the menu, and what resizing
// does.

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

#include "common/FormLayout.h"
#include "common/Texts.h"
#include "support/qt/FormFixture.h"
#include "support/qt/TryCompare.h"
#include "window/FormFonts.h"
#include "window/Unit1.h"

namespace {

namespace form = noruka::form;
namespace texts = noruka::texts;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor Colour(form::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QRect ToQRect(form::Rect rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

const QColor kOlive = Colour(form::kFormColour);
constexpr form::Size kExtent = form::FormClientExtent();

// The face a form font is drawn in: the table's face where it is installed,
// else the substitute that the font scope picks for it.
QString InstalledFace(const QString& face) { return noruka::qt::JapaneseFaces(face).constFirst(); }

// A widget's font is the table's: size, weight, slant, face.
void CompareFont(const QFont& font, const form::FormFont& expected) {
  QCOMPARE(font.pixelSize(), expected.height);
  QCOMPARE(font.bold(), expected.bold);
  QCOMPARE(font.italic(), expected.italic);
  QCOMPARE(font.families().value(0), InstalledFace(Q(expected.face)));
}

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
    QTest::addColumn<QString>("accessibleDescription");

    // One row per control of the table; Form1's client area is ClientArea.
    for (const form::Control& control : form::kControls) {
      const std::string name(control.name);
      QTest::newRow(name.c_str()) << (control.parent == form::Parent::Panel1 ? QStringLiteral("Panel1")
                                                                             : QStringLiteral("ClientArea"))
                                  << ToQRect(control.rect) << Q(control.text) << control.font.height
                                  << control.font.bold << control.font.italic << Q(control.font.face)
                                  << Q(control.accessibleName) << Q(control.accessibleDescription);
    }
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
    QFETCH(QString, accessibleDescription);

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

    // The table's face, or the one substitute that stands in for it.
    const QFont font = widget->font();
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.families().value(0), InstalledFace(face));
    // The form's face comes first where it is installed; elsewhere it is left
    // out for the substitutes.
    if (QFontDatabase::families().contains(face)) QCOMPARE(font.families().value(0), face);
    // The form's faces are rarely installed here: what is drawn must still be a
    // Japanese face of the same kind, at the same size.
    const QFontInfo drawn(font);
    QVERIFY2(IsJapaneseFace(drawn.family()), qPrintable(drawn.family()));
    QCOMPARE(LooksMincho(drawn.family()), face == Q(form::kMinchoFace));
    QCOMPARE(drawn.pixelSize(), pixelSize);

    QCOMPARE(widget->accessibleName(), accessibleName);
    QCOMPARE(widget->accessibleDescription(), accessibleDescription);
  }

  void window() {
    QCOMPARE(form_->windowTitle(), Q(texts::kMainWindowCaption));
    QCOMPARE(form_->objectName(), QStringLiteral("TForm1"));
    QCOMPARE(form_->frameGeometry(), ToQRect(form::kFormRect));

    // The client area starts right below the menu bar, with nothing around it.
    auto* area = Find(form_, "ClientArea");
    auto* scroll = Find<QScrollArea>(form_, "ClientScroll");
    QCOMPARE(form_->centralWidget(), scroll);
    QCOMPARE(scroll->widget(), area);
    QCOMPARE(area->mapTo(form_, QPoint(0, 0)), QPoint(0, form_->menuBar()->geometry().bottom() + 1));
    QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
    // The window font, and the extent that scroll bars and the window's
    // growth measure the client area by.
    CompareFont(area->font(), form::kWindowFont);
    if (QTest::currentTestFailed()) return;
    CompareFont(scroll->font(), form::kWindowFont);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(area->minimumSize(), QSize(form::FormClientExtent().width, form::FormClientExtent().height));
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
    const QColor red = Colour(form::kClearKeyTextColour);
    for (const QPushButton* button : buttons) {
      const form::Control* control = form::FindControl(button->objectName().toStdString());
      QVERIFY2(control != nullptr, qPrintable(button->objectName()));
      QCOMPARE(button->palette().color(QPalette::Active, QPalette::ButtonText) == red, control->redText);
      QCOMPARE(button->palette().color(QPalette::Inactive, QPalette::ButtonText) == red, control->redText);
    }
  }

  void tabOrder() {
    // The table's tab stops from the second on, wrapping around to the first.
    QStringList forward;
    for (const std::string_view name : form::kTabStops)
      forward << Q(name);
    forward.move(0, forward.size() - 1);
    QCOMPARE(Name(QApplication::focusWidget()), forward.back());

    QStringList visited;
    for (int i = 0; i < forward.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << Name(QApplication::focusWidget());
    }
    QCOMPARE(visited, forward);

    QStringList backward{forward.rbegin() + 1, forward.rend()};
    backward << forward.back();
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

    // The table's items, each with the commands of its menu.
    const auto actionOf = [this](std::string_view name) -> QAction* {
      if (auto* menu = form_->findChild<QMenu*>(Q(name))) return menu->menuAction();
      return form_->findChild<QAction*>(Q(name));
    };
    struct Item {
      QAction* action;
      QString caption;
      QList<QAction*> children;
    };
    std::vector<Item> items;
    QList<QAction*> menus;
    for (const form::MenuItem& entry : form::kMenuItems) {
      items.push_back({actionOf(entry.name), Q(entry.caption), {}});
      if (entry.parent.empty()) {
        menus << actionOf(entry.name);
      } else {
        for (Item& menu : items) {
          if (menu.action == actionOf(entry.parent)) menu.children << actionOf(entry.name);
        }
      }
    }
    QCOMPARE(items.size(), std::size_t{5});
    QCOMPARE(bar->actions(), menus);
    QCOMPARE(menus, (QList<QAction*>{fai1->menuAction(), h1->menuAction()}));
    for (const Item& item : items) {
      QVERIFY2(item.action != nullptr, qPrintable(item.caption));
      const char* caption = qPrintable(item.caption);
      QCOMPARE(item.action->text(), item.caption);
      QVERIFY2(item.action->shortcut().isEmpty(), caption);
      QVERIFY2(!item.action->isCheckable(), caption);
      QVERIFY2(item.action->icon().isNull(), caption);
      QVERIFY2(item.action->statusTip().isEmpty(), caption);
      QVERIFY2(item.action->whatsThis().isEmpty(), caption);
      QVERIFY2(item.action->isVisible() && item.action->isEnabled(), caption);
      if (QMenu* menu = item.action->menu()) {
        QCOMPARE(menu->actions(), item.children);
        QVERIFY(!menu->toolTipsVisible());
      }
    }

    // The desktop's menu font, not the form's 12-pixel Gothic.
    QCOMPARE(bar->font(), QApplication::font(bar));
    QCOMPARE(fai1->font(), QApplication::font(fai1));
    QVERIFY(bar->font().families().value(0) != Q(form::kWindowFont.face));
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
    NORUKA_TRY_COMPARE(area->size(), scroll->viewport()->size());
    QVERIFY(area->width() > 300 && area->height() > 400);
    for (int i = 0; i < controls.size(); ++i)
      QCOMPARE(controls[i]->mapTo(form_, QPoint(0, 0)), places[i]);
    QCOMPARE(area->grab().toImage().pixelColor(380, 400), kOlive);
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());

    // Smaller than the controls: scroll bars, and the controls keep their places
    // in the client area.
    form_->resize(100, 120);
    NORUKA_TRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    QCOMPARE(Find(form_, "Panel1")->geometry(), ToQRect(form::FindControl("Panel1")->rect));
    QCOMPARE(scroll->verticalScrollBar()->maximum(), kExtent.height - scroll->viewport()->height());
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
    QVERIFY(menuHeight > form::kFormRect.height - kExtent.height);
    const int frameHeight = form.frameGeometry().height() - form.height();
    QCOMPARE(form.frameGeometry().topLeft(), ToQRect(form::kFormRect).topLeft());
    QCOMPARE(form.frameGeometry().height(), frameHeight + menuHeight + kExtent.height);
    QCOMPARE(form.frameGeometry().width(), form::kFormRect.width);
    auto* scroll = Find<QScrollArea>(&form, "ClientScroll");
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
  }

private:
  TForm1* form_ = nullptr;
};

QTEST_MAIN(Unit1FormTest)
#include "Unit1FormTest.moc"
