// What the main window tells a screen reader after each key and menu command,
// as Qt's accessibility events: the text events of each display that changed
// (QLineEdit's own), and with a Qt that has announcements (6.8 and later) one
// polite announcement of the result, none where nothing changed. Run with Qt's accessibility switched on
// (accessibility-session.sh): the events come to this program's update handler, not to the bus.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtGlobal>

#include "support/qt/BoxCloser.h"
#include "support/qt/FormFixture.h"
#include "window/Announcement.h"
#include "window/Unit1.h"

namespace {

// The events of the displays since the last Take(), in order: "Edit1 text"
// for a change of a display's text (inserted, removed or replaced), "Edit1
// value" for a change of its value, "Edit1 announces: 36" for an
// announcement.
QStringList& Recorded() {
  static QStringList recorded;
  return recorded;
}

void Record(QAccessibleEvent* event) {
  const QObject* object = event->object();
  if (object == nullptr) return;
  const QString name = object->objectName();
  if (name != QLatin1String("Edit1") && name != QLatin1String("Edit2")) return;
  switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
      Recorded() << name + QStringLiteral(" text");
      break;
    case QAccessible::ValueChanged:
      Recorded() << name + QStringLiteral(" value");
      break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    case QAccessible::Announcement: {
      const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
      QString seen = name + QStringLiteral(" announces: ") + announcement->message();
      if (announcement->politeness() != QAccessible::AnnouncementPoliteness::Polite)
        seen += QStringLiteral(" (not polite)");
      Recorded() << seen;
      break;
    }
#endif
    default:
      break;
  }
}

QStringList Take() {
  QStringList taken = Recorded();
  Recorded().clear();
  return taken;
}

}  // namespace

class Unit1AnnouncementTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    noruka::test::PrepareApplicationForForm();
    // Qt sends no accessibility event while no bridge to a screen reader is
    // active: the session script starts one. Without it this test would pass
    // on nothing.
    // The bus answers in its own time: waited for by events, as long as the
    // test's time-out allows.
    for (int waited = 0; waited < 600 && !QAccessible::isActive(); ++waited)
      QTest::qWait(100);
    QVERIFY2(QAccessible::isActive(), "Qt's accessibility is not active: no bridge to a screen reader");
    QAccessible::installUpdateHandler(Record);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    qInfo("Qt %s: checks QLineEdit's own text events for each changed display and the one announcement",
          qVersion());
#else
    qInfo(
        "Qt %s has no announcement: checks QLineEdit's own text events for each changed display, that "
        "nothing is announced, and the text that a Qt with announcements would announce",
        qVersion());
#endif
  }

  void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

  void init() {
    QVERIFY(noruka::test::ShowForm(form_));
    edit1_ = form_->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit2_ = form_->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    Take();
  }

  void cleanup() { noruka::test::DeleteForm(form_); }

  void eachCommandTellsWhatItChangedOnce() {
    struct Step {
      const char* what;
      const char* typed;    // typed into the entry display first; nullptr: nothing
      const char* control;  // a key's or a menu command's name
      const char* entry;
      const char* memory;
      bool entryChanged;
      bool memoryChanged;
      const char* announced;  // with a Qt that announces; nullptr: nothing
    };
    const Step steps[] = {
        {"12 掛: the display keeps 12", "12", "Button3", "12", "0", false, false, nullptr},
        {"3 答", "3", "Button5", "36", "0", true, false, "36"},
        {"足: the multiplication still pending", nullptr, "Button1", "432", "0", true, false, "432"},
        {"記: the memory display alone", nullptr, "Button8", "432", "432", false, true,
         "432、メモリー表示 432"},
        {"出 over a typed 5", "5", "Button9", "432", "432", true, false, "432"},
        {"出 again: nothing changed", nullptr, "Button9", "432", "432", false, false, nullptr},
        {"忘", nullptr, "Button10", "432", "0", false, true, "432、メモリー表示 0"},
        {"消", nullptr, "Button7", "0", "0", true, false, "0"},
        {"消 on the cleared display", nullptr, "Button7", "0", "0", false, false, nullptr},
        {"消 on an emptied display", "", "Button7", "0", "0", true, false, "0"},
        {"型式情報: a box, no display changed", nullptr, "About1", "0", "0", false, false, nullptr},
        {"a text that is no number: the error box", "abc", "Button1", "abc", "0", false, false, nullptr},
    };
    for (const Step& step : steps) {
      if (step.typed != nullptr) edit1_->setText(QString::fromUtf8(step.typed));
      // What typing itself sends is the display's own; only the command's count.
      Take();
      {
        noruka::test::BoxCloser boxes;
        if (auto* key = form_->findChild<QPushButton*>(QLatin1String(step.control)); key != nullptr) {
          QTest::mouseClick(key, Qt::LeftButton);
        } else {
          auto* action = form_->findChild<QAction*>(QLatin1String(step.control));
          QVERIFY2(action != nullptr, step.control);
          action->trigger();
        }
      }
      const QByteArray what = step.what;
      QVERIFY2(edit1_->text() == QString::fromUtf8(step.entry),
               (what + ": entry " + edit1_->text().toUtf8()).constData());
      QVERIFY2(edit2_->text() == QString::fromUtf8(step.memory),
               (what + ": memory " + edit2_->text().toUtf8()).constData());
      const QStringList seen = Take();
      const QByteArray seenText = what + ": seen [" + seen.join(QStringLiteral(" | ")).toUtf8() + "]";
      qInfo("%s", seenText.constData());
      // The announcement: one, polite, for a command that changed a display;
      // none for one that changed nothing.
      QStringList expectedAnnouncements;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
      if (step.announced != nullptr)
        expectedAnnouncements << QStringLiteral("Edit1 announces: ") + QString::fromUtf8(step.announced);
#endif
      QVERIFY2(seen.filter(QStringLiteral(" announces: ")) == expectedAnnouncements, seenText.constData());
      // QLineEdit's own text events, which a screen reader's copy of the text
      // follows: sent for each display that changed (setText sends one for
      // every call, also with the same text, which is Qt's and not counted).
      // Nothing of the program's adds a value change on top.
      if (step.entryChanged) QVERIFY2(seen.contains(QStringLiteral("Edit1 text")), seenText.constData());
      if (step.memoryChanged) QVERIFY2(seen.contains(QStringLiteral("Edit2 text")), seenText.constData());
      QVERIFY2(seen.filter(QStringLiteral(" value")).isEmpty(), seenText.constData());
      // What the announcement says, also where the Qt in use cannot send it.
      if (step.announced != nullptr) {
        QVERIFY2(noruka::qt::AnnouncementText(*edit1_, *edit2_, step.memoryChanged) ==
                     QString::fromUtf8(step.announced),
                 what.constData());
      }
    }
  }

private:
  TForm1* form_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
};

QTEST_MAIN(Unit1AnnouncementTest)
#include "Unit1AnnouncementTest.moc"
