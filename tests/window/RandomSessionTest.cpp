// A long random session on the real main window: clicks on every key, typing
// of random texts (non-ASCII and blanks included), pastes of up to 40,000
// characters, Tab, Shift+Tab, Enter, Space, Escape, editing keys and the
// information and usage menu commands. Every notice and error box is closed
// as soon as it appears, by Enter, Escape, its OK button or its close box.
//
// A shadow calculator receives every key that the window's keys receive, with
// the entry text the window had at that moment, and predicts what the window
// must show: the entry and memory texts, the state, every notice, and every
// error with its exact message. After every event the window must also hold
// the calculator's invariants (finite values, a valid pending operation, the
// running value equal to the shown text after an operator key, the memory
// value changed only by 記), have no box left open and take the next event.
//
// NORUKA_RANDOM_SESSION_EVENTS sets the number of events (default 20000, about
// a minute in a default build, a few under the sanitizers);
// NORUKA_RANDOM_SESSION_SEED the generator's seed. A long run:
//   NORUKA_RANDOM_SESSION_EVENTS=300000 QT_QPA_PLATFORM=offscreen
//   build/default/tests/window/RandomSessionTest

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "calculator/Calculator.h"
#include "numbertext/Exceptions.h"
#include "numbertext/NumberFormatSettings.h"
#include "numbertext/ParseNumber.h"
#include "shell/ErrorBox.h"
#include "window/Unit1.h"

namespace {

using Random = std::mt19937_64;

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const QByteArray value = qgetenv(name);
  bool ok = false;
  const qulonglong parsed = value.toULongLong(&ok);
  return ok ? parsed : fallback;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Types the text character by character, as a keyboard (or an input method,
// for characters beyond ASCII) would; QTest::keyClicks takes ASCII only and
// sends every key before the loop runs again.
// A blank is the Space key and a tab the Tab key, with their usual effects.
void TypeText(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    i += length - 1;
    const char16_t u = character[0].unicode();
    int key = Qt::Key_unknown;
    if (u == u' ') {
      key = Qt::Key_Space;
    } else if (u == u'\t') {
      key = Qt::Key_Tab;
    } else if (u > 0x20 && u < 0x7F) {
      key = QChar(u).toUpper().unicode();  // Qt's key codes for ASCII
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &release);
    // What the window system queued meanwhile (the activation given back
    // after a box, say) comes before the next key, as it would on a desktop.
    QCoreApplication::processEvents();
  }
}

// Closes every modal box the moment it is shown, and records it.
class BoxCloser final : public QObject {
public:
  struct Box {
    bool error = false;  // the error box (a message box) or a notice box
    QString text;
  };

  explicit BoxCloser(Random& random) : random_(random) { qApp->installEventFilter(this); }
  ~BoxCloser() override { qApp->removeEventFilter(this); }
  BoxCloser(const BoxCloser&) = delete;
  BoxCloser& operator=(const BoxCloser&) = delete;

  std::vector<Box> shown;  // since the last Take()

  std::vector<Box> Take() { return std::exchange(shown, {}); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || !widget->isModal()) return false;

    Box box;
    if (auto* message = qobject_cast<QMessageBox*>(widget)) {
      box.error = true;
      box.text = message->text();
    } else if (auto* label = widget->findChild<QLabel*>(QStringLiteral("NoticeText"))) {
      box.text = label->text();
    }
    shown.push_back(box);

    // Closed from the box's own event loop, the way a user would.
    const int how = static_cast<int>(random_() % 4);
    QMetaObject::invokeMethod(
        widget,
        [widget, how] {
          QWidget* focus = widget->focusWidget() != nullptr ? widget->focusWidget() : widget;
          switch (how) {
            case 0:
              QTest::keyClick(focus, Qt::Key_Return);
              break;
            case 1:
              QTest::keyClick(focus, Qt::Key_Escape);
              break;
            case 2:
              for (QPushButton* button : widget->findChildren<QPushButton*>()) {
                if (button->isVisible()) {
                  button->click();
                  break;
                }
              }
              break;
            default:
              widget->close();
              break;
          }
        },
        Qt::QueuedConnection);
    return false;
  }

private:
  Random& random_;
};

// The displays of the shadow calculator: a copy of the window's, taken just
// before each key.
class ShadowDisplays final : public noruka::CalculatorDisplays {
public:
  std::string entry;
  std::string memory;
  std::vector<std::string> notices;
  std::string EntryText() const override { return entry; }
  void SetEntryText(const std::string& text) override { entry = text; }
  void SetMemoryText(const std::string& text) override { memory = text; }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  void FocusEntry() override {}
};

// Random texts for the entry display.
class Texts {
public:
  explicit Texts(Random& random) : random_(random) {}

  std::string Short() {
    switch (Pick(10)) {
      case 0:
        return Pick(kZeros);
      case 1:
        return Pick(kNotNumbers);
      case 2:
        return Pick(kLarge);
      case 3:
        return NonAscii();
      case 4:
        return std::string(Pick(4), ' ') + Number() + std::string(Pick(3), ' ');
      default:
        return Number();
    }
  }

  // Up to `limit` characters and a little past it.
  std::string Huge(int limit) {
    const auto length = static_cast<std::size_t>(Pick(static_cast<unsigned>(limit) + 64));
    switch (Pick(6)) {
      case 0:
        return std::string(length, '9');
      case 1:
        return std::string(length, ' ');
      case 2:
        return "0." + std::string(length, '0') + "1";
      case 3:
        return "1" + std::string(length, '0') + "E-4999";
      case 4: {
        std::string text;
        while (text.size() < length)
          text += NonAscii();
        return text;
      }
      default: {
        std::string text;
        while (text.size() < length)
          text += static_cast<char>(' ' + Pick(95));
        return text;
      }
    }
  }

  std::string Number() {
    std::string text;
    const unsigned sign = Pick(6);
    if (sign == 0) text += '-';
    if (sign == 1) text += '+';
    const unsigned integerDigits = Pick(8) == 0 ? Pick(25) : Pick(5);
    for (unsigned i = 0; i < integerDigits; ++i)
      text += static_cast<char>('0' + Pick(10));
    if (Pick(2) == 0) {
      text += noruka::CurrentNumberFormatSettings().DecimalMark;
      const unsigned decimals = Pick(6);
      for (unsigned i = 0; i < decimals; ++i)
        text += static_cast<char>('0' + Pick(10));
    }
    if (text.empty() || text == "-" || text == "+") text += static_cast<char>('0' + Pick(10));
    if (Pick(4) == 0) {
      text += Pick(2) == 0 ? 'E' : 'e';
      if (Pick(2) == 0) text += '-';
      text += std::to_string(Pick(3) == 0 ? Pick(330) : Pick(20));
    }
    return text;
  }

  std::string NonAscii() { return Pick(kNonAscii); }

  unsigned Pick(unsigned n) { return static_cast<unsigned>(random_() % n); }
  template <std::size_t N>
  std::string Pick(const char* const (&words)[N]) {
    return words[Pick(static_cast<unsigned>(N))];
  }

private:
  static constexpr const char* kZeros[] = {"0", "0",  "0.0", "00",  "-0", " 0", "0 ",
                                           ".", "-.", "+0",  "0E5", ",",  "0,0"};
  static constexpr const char* kNotNumbers[] = {"",      "abc",   "1,000", "1 000",    "--1",  "+-1", "- 1",
                                                "1.2.3", "1e5e5", "INF",   "NAN",      "0x10", "$10", "1d5",
                                                "E5",    "\t1",   "%s%n",  "<b>1</b>", "&amp;"};
  static constexpr const char* kLarge[] = {"1E308",
                                           "-1E308",
                                           "1E300",
                                           "1E10",
                                           "1E-10",
                                           "1E-300",
                                           "1E400",
                                           "1.7976931348623157E308",
                                           "1.79769313486232E308",
                                           "1E5000",
                                           "4.94065645841247E-324",
                                           "999999999999999.5",
                                           "99.995"};
  static constexpr const char* kNonAscii[] = {"１", "２３", "　",     "日本語", "ノルカ", "é", "ß",
                                              "€",  "😀",    "\u00A0", "\u200B", "Ⅻ",      "٣", "－１"};
  Random& random_;
};

}  // namespace

class RandomSessionTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void randomSession();
};

void RandomSessionTest::randomSession() {
  const std::uint64_t events = EnvironmentNumber("NORUKA_RANDOM_SESSION_EVENTS", 20000);
  const std::uint64_t seed = EnvironmentNumber("NORUKA_RANDOM_SESSION_SEED", 20261216);
  Random random(seed);
  Texts texts(random);
  BoxCloser boxes(random);

  auto* form = new TForm1;
  Form1 = form;
  form->show();
  QVERIFY(QTest::qWaitForWindowActive(form));

  auto* edit1 = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
  auto* edit2 = form->findChild<QLineEdit*>(QStringLiteral("Edit2"));
  QVERIFY(edit1 != nullptr && edit2 != nullptr);
  const char* const keyNames[] = {"Button1", "Button2", "Button3", "Button4", "Button5",
                                  "Button7", "Button8", "Button9", "Button10"};
  std::vector<QPushButton*> keys;
  for (const char* name : keyNames) {
    keys.push_back(form->findChild<QPushButton*>(QLatin1String(name)));
    QVERIFY2(keys.back() != nullptr, name);
  }
  auto* about = form->findChild<QAction*>(QStringLiteral("About1"));
  auto* usage = form->findChild<QAction*>(QStringLiteral("C1"));
  QVERIFY(about != nullptr && usage != nullptr);

  noruka::Calculator shadow;
  ShadowDisplays shadowDisplays;
  std::deque<std::string> recent;  // the last events, for a failure report
  std::string failure;
  const auto fail = [&](const std::string& what) {
    if (!failure.empty()) return;
    failure = what + "\nseed " + std::to_string(seed) + ", last events:\n";
    for (const std::string& line : recent)
      failure += "  " + line + "\n";
  };

  // What the shadow expects from the keys clicked during the current event.
  struct Expected {
    std::vector<BoxCloser::Box> boxes;
    bool operatorCompleted = false;
    int key = -1;  // index into keys of the last key clicked
    bool memoryStored = false;
  } expected;
  std::string entryBeforeKey = edit1->text().toStdString();

  std::uint64_t keyClicks = 0, notices = 0, errors = 0;
  // Runs after the window's own handler for the key: the shadow takes the same
  // key with the entry that the handler found.
  for (std::size_t k = 0; k < keys.size(); ++k) {
    connect(keys[k], &QPushButton::clicked, this, [&, k] {
      ++keyClicks;
      shadowDisplays.entry = entryBeforeKey;
      shadowDisplays.notices.clear();
      bool failed = false;
      try {
        switch (k) {
          case 0:
            shadow.PressOperator(noruka::OperationCode::Add, shadowDisplays);
            break;
          case 1:
            shadow.PressOperator(noruka::OperationCode::Subtract, shadowDisplays);
            break;
          case 2:
            shadow.PressOperator(noruka::OperationCode::Multiply, shadowDisplays);
            break;
          case 3:
            shadow.PressOperator(noruka::OperationCode::Divide, shadowDisplays);
            break;
          case 4:
            shadow.PressAnswer(shadowDisplays);
            break;
          case 5:
            shadow.PressClear(shadowDisplays);
            break;
          case 6:
            shadow.MemoryStore(shadowDisplays);
            break;
          case 7:
            shadow.MemoryRecall(shadowDisplays);
            break;
          default:
            shadow.MemoryForget(shadowDisplays);
            break;
        }
      } catch (const noruka::Exception& e) {
        failed = true;
        expected.boxes.push_back({true, QString::fromStdString(noruka::WithFullStop(e.Message()))});
      }
      for (const std::string& notice : shadowDisplays.notices)
        expected.boxes.push_back({false, QString::fromStdString(notice)});
      expected.key = static_cast<int>(k);
      expected.operatorCompleted = k <= 3 && !failed;
      expected.memoryStored = expected.memoryStored || (k == 6 && !failed);

      if (edit1->text().toStdString() != shadowDisplays.entry)
        fail("the entry shows " + edit1->text().left(80).toStdString() + ", expected " +
             shadowDisplays.entry.substr(0, 80));
      if (k == 6 || k == 8) {
        if (edit2->text().toStdString() != shadowDisplays.memory && !failed)
          fail("the memory display shows " + edit2->text().toStdString() + ", expected " +
               shadowDisplays.memory);
      }
      entryBeforeKey = edit1->text().toStdString();
    });
  }

  for (std::uint64_t n = 0; n < events && failure.empty(); ++n) {
    const noruka::CalculatorState before = form->State();
    expected = Expected{};
    entryBeforeKey = edit1->text().toStdString();
    std::string what;
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form;

    const unsigned kind = texts.Pick(100);
    if (kind < 36) {
      const unsigned k = texts.Pick(static_cast<unsigned>(keys.size()));
      what = std::string("click ") + keyNames[k];
      QTest::mouseClick(keys[k], Qt::LeftButton);
    } else if (kind < 56) {
      // Into the entry by a mouse press (a caret) or by Tab order (selected).
      const std::string text = texts.Short();
      what = "type into Edit1: " + text.substr(0, 60);
      QTest::mouseClick(edit1, Qt::LeftButton, {}, QPoint(1 + static_cast<int>(texts.Pick(100)), 5));
      if (texts.Pick(2) == 0) QTest::keyClick(edit1, Qt::Key_A, Qt::ControlModifier);
      TypeText(edit1, QString::fromStdString(text));
    } else if (kind < 62) {
      const std::string text = texts.Short();
      what = "type into the focused " + focus->objectName().toStdString() + ": " + text.substr(0, 60);
      TypeText(focus, QString::fromStdString(text));
    } else if (kind < 65) {
      // Past Qt's default limit of 32,767 characters: the displays have none.
      const std::string text = texts.Huge(40000);
      what = "paste " + std::to_string(text.size()) + " bytes: " + text.substr(0, 30) + "...";
      QApplication::clipboard()->setText(QString::fromStdString(text));
      QTest::mouseClick(edit1, Qt::LeftButton);
      QTest::keyClick(edit1, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit1, Qt::Key_V, Qt::ControlModifier);
    } else if (kind < 85) {
      struct Navigation {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
      };
      static const Navigation navigation[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                                              {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
                                              {"Enter", Qt::Key_Return, Qt::NoModifier},
                                              {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                                              {"Space", Qt::Key_Space, Qt::NoModifier},
                                              {"Escape", Qt::Key_Escape, Qt::NoModifier},
                                              {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
                                              {"Delete", Qt::Key_Delete, Qt::NoModifier},
                                              {"Home", Qt::Key_Home, Qt::NoModifier},
                                              {"Shift+End", Qt::Key_End, Qt::ShiftModifier}};
      const Navigation& step = navigation[texts.Pick(static_cast<unsigned>(std::size(navigation)))];
      what = std::string("key ") + step.name + " on " + focus->objectName().toStdString();
      QTest::keyClick(focus, step.key, step.modifiers);
    } else if (kind < 88) {
      const bool info = texts.Pick(2) == 0;
      what = info ? "menu 型式情報" : "menu 使用のススメ";
      (info ? about : usage)->trigger();
      if (info) {
        expected.boxes.push_back({false, QStringLiteral("ノルカ [製作：ペルト]")});
      } else {
        expected.boxes.push_back({false, QStringLiteral("数値計算にのみ使用可能")});
        expected.boxes.push_back({false, QStringLiteral("再度計算時は一度[消]ボタンを押してクリアが必要")});
      }
    } else if (kind < 93) {
      const std::string text = texts.Short();
      what = "type into Edit2: " + text;
      QTest::mouseClick(edit2, Qt::LeftButton);
      TypeText(edit2, QString::fromStdString(text));
    } else if (kind < 99) {
      what = "empty Edit1";
      QTest::mouseClick(edit1, Qt::LeftButton);
      QTest::keyClick(edit1, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit1, Qt::Key_Delete);
    } else {
      // A changed regional setting: the next key reads and writes the other mark.
      char& mark = noruka::CurrentNumberFormatSettings().DecimalMark;
      mark = mark == '.' ? ',' : '.';
      what = std::string("decimal mark ") + mark;
    }
    recent.push_back(std::to_string(n) + ": " + what);
    if (recent.size() > 12) recent.pop_front();

    // The loop runs between two user actions; a closed box gives the
    // activation back to the window.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != form && !QTest::qWaitForWindowActive(form, 2000))
      fail("the window is not active again");

    // The boxes shown, in order, are the ones the shadow predicted.
    const std::vector<BoxCloser::Box> shownBoxes = boxes.Take();
    bool sameBoxes = shownBoxes.size() == expected.boxes.size();
    for (std::size_t i = 0; sameBoxes && i < shownBoxes.size(); ++i) {
      sameBoxes =
          shownBoxes[i].error == expected.boxes[i].error && shownBoxes[i].text == expected.boxes[i].text;
    }
    if (!sameBoxes) {
      std::string detail = "boxes shown:";
      for (const auto& box : shownBoxes)
        detail += (box.error ? " error '" : " notice '") + box.text.left(80).toStdString() + "'";
      detail += "; expected:";
      for (const auto& box : expected.boxes)
        detail += (box.error ? " error '" : " notice '") + box.text.left(80).toStdString() + "'";
      fail(detail);
    }
    for (const auto& box : shownBoxes)
      (box.error ? errors : notices) += 1;

    // The invariants, from the window alone.
    const noruka::CalculatorState& s = form->State();
    if (!std::isfinite(s.Accumulator) || !std::isfinite(s.PendingOperation) || !std::isfinite(s.MemoryValue))
      fail("a value is not finite");
    if (s.PendingOperation != 1.0 && s.PendingOperation != 2.0 && s.PendingOperation != 3.0 &&
        s.PendingOperation != 4.0)
      fail("the pending operation is no operation code");
    if (!expected.memoryStored && !SameBits(s.MemoryValue, before.MemoryValue))
      fail("the memory value changed without 記");
    if (expected.operatorCompleted) {
      try {
        if (!SameBits(s.Accumulator, noruka::ParseNumber(edit1->text().toStdString())))
          fail("the running value differs from the shown text");
      } catch (const noruka::Exception&) {
        fail("an operator key completed on a text that does not parse");
      }
      if (QApplication::focusWidget() != edit1) fail("a completed operator key left the focus elsewhere");
    }
    // The window's calculator and the shadow went through the same keys.
    const noruka::CalculatorState& t = shadow.State();
    if (!SameBits(s.Accumulator, t.Accumulator) || !SameBits(s.PendingOperation, t.PendingOperation) ||
        !SameBits(s.MemoryValue, t.MemoryValue))
      fail("the window's state differs from the shadow calculator's");

    // Every box is gone and the window takes input again.
    if (QApplication::activeModalWidget() != nullptr) fail("a modal box is still open");
    if (!form->isEnabled() || !form->isVisible()) fail("the window does not take input");
  }
  if (!failure.empty()) QFAIL(failure.c_str());

  // Printed directly: the window's own messages can use up Qt Test's quota.
  std::printf("random session: %llu events, %llu keys, %llu notices, %llu error boxes (seed %llu)\n",
              static_cast<unsigned long long>(events), static_cast<unsigned long long>(keyClicks),
              static_cast<unsigned long long>(notices), static_cast<unsigned long long>(errors),
              static_cast<unsigned long long>(seed));
  QVERIFY(errors > 0 && notices > 0);
  delete form;
}

// QTEST_MAIN, except that a long session must not be cut off by Qt Test's
// five-minute watchdog; ctest's own timeout still bounds it.
int main(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
  QApplication app(argc, argv);
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  RandomSessionTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "RandomSessionTest.moc"
