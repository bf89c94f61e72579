// A long random session on the real main window: clicks on every key, typing
// of random texts (non-ASCII and blanks included), pastes of up to 40,000
// characters, Tab, Shift+Tab, Enter, Space, Escape, editing keys and the
// information and usage menu commands. Every notice and error box is closed
// as soon as it appears, by Enter, Escape, its OK button or its close box.
//
// Three parts: the action generator does one random user action; the
// expectation is a shadow calculator that receives every key the window's
// keys receive, with the entry text the window had at that moment, and
// predicts the entry and memory texts, the state, every notice and every
// error with its exact message; the invariant check then looks at the window
// alone (finite values, a valid pending operation, the running value equal
// to the shown text after an operator key, the memory value changed only by
// 記, the focus back in the entry after an operator key, no box left open,
// the window active and taking input).
//
// What it can catch: the window's wiring (a key that reaches the wrong
// operation, reads the wrong display or misses an update), the focus and the
// activation after boxes, boxes that are not shown, shown twice or left open,
// and input that breaks the window (huge pastes, non-ASCII, changed decimal
// marks). What it cannot: wrong arithmetic or formats. The shadow is the same
// Calculator class as the window's, so both agree on any result the core
// computes; the core's own tests and fuzz targets check those against
// independent references.
//
// NORUKA_RANDOM_SESSION_EVENTS sets the number of events (default 20000, about
// a minute in a default build, a few under the sanitizers);
// NORUKA_RANDOM_SESSION_SEED the generator's seed. A long run:
//   NORUKA_RANDOM_SESSION_EVENTS=300000 QT_QPA_PLATFORM=offscreen
//   build/default/tests/frontend/qt/window/RandomSessionTest

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "calculator/Calculator.h"
#include "common/ErrorText.h"
#include "numbertext/Exceptions.h"
#include "numbertext/NumberFormatSettings.h"
#include "numbertext/ParseNumber.h"
#include "support/Bits.h"
#include "support/CalculatorKeys.h"
#include "support/KeySession.h"
#include "support/RecordingDisplays.h"
#include "support/qt/BoxCloser.h"
#include "support/qt/FormFixture.h"
#include "window/Unit1.h"

namespace {

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const QByteArray value = qgetenv(name);
  bool ok = false;
  const qulonglong parsed = value.toULongLong(&ok);
  return ok ? parsed : fallback;
}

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

using Generator = noruka::test::session_detail::Generator;

// The shared generator's texts and, for this window alone, a few more: a tab,
// blanks alone, a character beyond the basic plane, a Roman numeral and an
// Arabic-Indic digit, the comma as a mark, a lone sign with a mark, and the
// largest double rounded to 15 digits (which overflows).
noruka::test::session_detail::ExtraTexts ExtraTexts() {
  return {.Zeros = {"-.", ",", "0,0"},
          .NotNumbers = {"\t1", "   "},
          .Large = {"1.79769313486232E308"},
          .NonAscii = {"😀", "Ⅻ", "٣"}};
}

// The decimal mark the window reads now: it changes during the session.
char DecimalMark() { return noruka::CurrentNumberFormatSettings().DecimalMark; }

using noruka::test::CloseBy;
using noruka::test::SameBits;

// The keys as the session clicks them, and their captions.
const char* const kKeyNames[] = {"Button1", "Button2", "Button3", "Button4", "Button5",
                                 "Button7", "Button8", "Button9", "Button10"};
const std::string* const kKeyCaptions[] = {
    &noruka::test::kAdd,    &noruka::test::kSubtract, &noruka::test::kMultiply,
    &noruka::test::kDivide, &noruka::test::kAnswer,   &noruka::test::kClear,
    &noruka::test::kStore,  &noruka::test::kRecall,   &noruka::test::kForget};
constexpr std::size_t kStoreKey = 6;
constexpr std::size_t kForgetKey = 8;
constexpr std::size_t kLastOperatorKey = 3;

struct Box {
  bool error = false;  // the error box (a message box) or a notice box
  QString text;
};

// What the shadow predicts for the event under way.
struct Expected {
  std::vector<Box> boxes;
  bool operatorCompleted = false;
  bool memoryStored = false;
};

// The window under test, found once.
struct Window {
  TForm1* form = nullptr;
  QLineEdit* edit1 = nullptr;
  QLineEdit* edit2 = nullptr;
  std::vector<QPushButton*> keys;
  QAction* about = nullptr;
  QAction* usage = nullptr;

  bool Find() {
    edit1 = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit2 = form->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    for (const char* name : kKeyNames)
      keys.push_back(form->findChild<QPushButton*>(QLatin1String(name)));
    about = form->findChild<QAction*>(QStringLiteral("About1"));
    usage = form->findChild<QAction*>(QStringLiteral("C1"));
    return edit1 != nullptr && edit2 != nullptr && about != nullptr && usage != nullptr &&
           std::find(keys.begin(), keys.end(), nullptr) == keys.end();
  }
};

// The first failure, with the events that led to it.
class Failure {
public:
  explicit Failure(std::uint64_t seed) : seed_(seed) {}

  void Record(const std::string& event) {
    recent_.push_back(event);
    if (recent_.size() > 12) recent_.pop_front();
  }
  void Fail(const std::string& what) {
    if (!text_.empty()) return;
    text_ = what + "\nseed " + std::to_string(seed_) + ", last events:\n";
    for (const std::string& line : recent_)
      text_ += "  " + line + "\n";
  }
  bool Failed() const { return !text_.empty(); }
  const std::string& Text() const { return text_; }

private:
  std::uint64_t seed_;
  std::deque<std::string> recent_;
  std::string text_;
};

// The action generator: one random user action on the window per call,
// described for the failure report. The notices of a menu command go into
// the expectation here, as no key predicts them.
class Actions {
public:
  Actions(Generator& texts, const Window& window) : texts_(texts), window_(window) {}

  std::string DoOne(Expected& expected) {
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window_.form;
    QLineEdit* edit1 = window_.edit1;
    const unsigned kind = texts_.Pick(100);
    if (kind < 36) {
      const unsigned k = texts_.Pick(static_cast<unsigned>(window_.keys.size()));
      QTest::mouseClick(window_.keys[k], Qt::LeftButton);
      return std::string("click ") + kKeyNames[k];
    }
    if (kind < 56) {
      // Into the entry by a mouse press (a caret) or by Tab order (selected).
      const std::string text = texts_.Short(DecimalMark());
      QTest::mouseClick(edit1, Qt::LeftButton, {}, QPoint(1 + static_cast<int>(texts_.Pick(100)), 5));
      if (texts_.Pick(2) == 0) QTest::keyClick(edit1, Qt::Key_A, Qt::ControlModifier);
      TypeText(edit1, QString::fromStdString(text));
      return "type into Edit1: " + text.substr(0, 60);
    }
    if (kind < 62) {
      const std::string text = texts_.Short(DecimalMark());
      const std::string what =
          "type into the focused " + focus->objectName().toStdString() + ": " + text.substr(0, 60);
      TypeText(focus, QString::fromStdString(text));
      return what;
    }
    if (kind < 65) {
      // Past Qt's default limit of 32,767 characters: the displays have none.
      const std::string text = texts_.Pasted(DecimalMark());
      QApplication::clipboard()->setText(QString::fromStdString(text));
      QTest::mouseClick(edit1, Qt::LeftButton);
      QTest::keyClick(edit1, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit1, Qt::Key_V, Qt::ControlModifier);
      return "paste " + std::to_string(text.size()) + " bytes: " + text.substr(0, 30) + "...";
    }
    if (kind < 85) {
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
      const Navigation& step = navigation[texts_.Pick(static_cast<unsigned>(std::size(navigation)))];
      const std::string what = std::string("key ") + step.name + " on " + focus->objectName().toStdString();
      QTest::keyClick(focus, step.key, step.modifiers);
      return what;
    }
    if (kind < 88) {
      const bool info = texts_.Pick(2) == 0;
      (info ? window_.about : window_.usage)->trigger();
      if (info) {
        expected.boxes.push_back({false, QStringLiteral("ノルカ [製作：ペルト]")});
      } else {
        expected.boxes.push_back({false, QStringLiteral("数値計算にのみ使用可能")});
        expected.boxes.push_back({false, QStringLiteral("再度計算時は一度[消]ボタンを押してクリアが必要")});
      }
      return info ? "menu 型式情報" : "menu 使用のススメ";
    }
    if (kind < 93) {
      const std::string text = texts_.Short(DecimalMark());
      QTest::mouseClick(window_.edit2, Qt::LeftButton);
      TypeText(window_.edit2, QString::fromStdString(text));
      return "type into Edit2: " + text;
    }
    if (kind < 99) {
      QTest::mouseClick(edit1, Qt::LeftButton);
      QTest::keyClick(edit1, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit1, Qt::Key_Delete);
      return "empty Edit1";
    }
    // A changed regional setting: the next key reads and writes the other mark.
    char& mark = noruka::CurrentNumberFormatSettings().DecimalMark;
    mark = mark == '.' ? ',' : '.';
    return std::string("decimal mark ") + mark;
  }

private:
  Generator& texts_;
  const Window& window_;
};

// The expectation: a shadow calculator that takes every key the window's keys
// take, right after the window's own handler, with the entry that the handler
// found. It predicts the boxes and the displays.
class Shadow {
public:
  Shadow(const Window& window, Failure& failure) : window_(window), failure_(failure) {}

  // Before each event: nothing predicted yet.
  void Begin(Expected& expected) {
    expected_ = &expected;
    entryBeforeKey_ = window_.edit1->text().toStdString();
  }

  void KeyClicked(std::size_t k) {
    ++keyClicks_;
    displays_.Entry = entryBeforeKey_;
    displays_.Notices.clear();
    bool failed = false;
    try {
      noruka::test::PressKey(calculator_, displays_, *kKeyCaptions[k]);
    } catch (const noruka::Exception& e) {
      failed = true;
      expected_->boxes.push_back({true, QString::fromStdString(noruka::WithFullStop(e.Message()))});
    }
    for (const std::string& notice : displays_.Notices)
      expected_->boxes.push_back({false, QString::fromStdString(notice)});
    expected_->operatorCompleted = k <= kLastOperatorKey && !failed;
    expected_->memoryStored = expected_->memoryStored || (k == kStoreKey && !failed);

    const std::string entry = window_.edit1->text().toStdString();
    if (entry != displays_.Entry)
      failure_.Fail("the entry shows " + entry.substr(0, 80) + ", expected " + displays_.Entry.substr(0, 80));
    if ((k == kStoreKey || k == kForgetKey) && !failed &&
        window_.edit2->text().toStdString() != displays_.Memory)
      failure_.Fail("the memory display shows " + window_.edit2->text().toStdString() + ", expected " +
                    displays_.Memory);
    entryBeforeKey_ = entry;
  }

  const noruka::CalculatorState& State() const { return calculator_.State(); }
  std::uint64_t KeyClicks() const { return keyClicks_; }

private:
  const Window& window_;
  Failure& failure_;
  noruka::Calculator calculator_;
  noruka::test::RecordingDisplays displays_;
  Expected* expected_ = nullptr;
  std::string entryBeforeKey_;
  std::uint64_t keyClicks_ = 0;
};

// The boxes shown during the event, in order, are the predicted ones.
void CheckBoxes(const std::vector<noruka::test::SeenBox>& shown, const Expected& expected, Failure& failure) {
  bool same = shown.size() == expected.boxes.size();
  for (std::size_t i = 0; same && i < shown.size(); ++i)
    same = shown[i].IsMessageBox == expected.boxes[i].error && shown[i].Text == expected.boxes[i].text;
  if (same) return;
  std::string detail = "boxes shown:";
  for (const auto& box : shown)
    detail += (box.IsMessageBox ? " error '" : " notice '") + box.Text.left(80).toStdString() + "'";
  detail += "; expected:";
  for (const auto& box : expected.boxes)
    detail += (box.error ? " error '" : " notice '") + box.text.left(80).toStdString() + "'";
  failure.Fail(detail);
}

// The invariant check, after every event, from the window alone and against
// the shadow's state.
void CheckInvariants(const Window& window, const noruka::CalculatorState& before, const Expected& expected,
                     const noruka::CalculatorState& shadow, Failure& failure) {
  const noruka::CalculatorState& s = window.form->State();
  if (!std::isfinite(s.Accumulator) || !std::isfinite(s.PendingOperation) || !std::isfinite(s.MemoryValue))
    failure.Fail("a value is not finite");
  if (s.PendingOperation != 1.0 && s.PendingOperation != 2.0 && s.PendingOperation != 3.0 &&
      s.PendingOperation != 4.0)
    failure.Fail("the pending operation is no operation code");
  if (!expected.memoryStored && !SameBits(s.MemoryValue, before.MemoryValue))
    failure.Fail("the memory value changed without 記");
  if (expected.operatorCompleted) {
    try {
      if (!SameBits(s.Accumulator, noruka::ParseNumber(window.edit1->text().toStdString())))
        failure.Fail("the running value differs from the shown text");
    } catch (const noruka::Exception&) {
      failure.Fail("an operator key completed on a text that does not parse");
    }
    if (QApplication::focusWidget() != window.edit1)
      failure.Fail("a completed operator key left the focus elsewhere");
  }
  // The window's calculator and the shadow went through the same keys.
  if (!SameBits(s.Accumulator, shadow.Accumulator) ||
      !SameBits(s.PendingOperation, shadow.PendingOperation) || !SameBits(s.MemoryValue, shadow.MemoryValue))
    failure.Fail("the window's state differs from the shadow calculator's");

  // Every box is gone and the window takes input again.
  if (QApplication::activeModalWidget() != nullptr) failure.Fail("a modal box is still open");
  if (!window.form->isEnabled() || !window.form->isVisible()) failure.Fail("the window does not take input");
}

}  // namespace

class RandomSessionTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { noruka::test::PrepareApplicationForForm(); }

  void randomSession();
};

void RandomSessionTest::randomSession() {
  const std::uint64_t events = EnvironmentNumber("NORUKA_RANDOM_SESSION_EVENTS", 20000);
  const std::uint64_t seed = EnvironmentNumber("NORUKA_RANDOM_SESSION_SEED", 20261216);
  Generator random(seed, ExtraTexts());
  noruka::test::BoxCloser boxes([&random] {
    static constexpr CloseBy ways[] = {CloseBy::Enter, CloseBy::Escape, CloseBy::OkButton, CloseBy::CloseBox};
    return ways[random.Pick(4)];
  });

  Window window;
  QVERIFY(noruka::test::ShowForm(window.form));
  QVERIFY(window.Find());

  Failure failure(seed);
  Actions actions(random, window);
  Shadow shadow(window, failure);
  Expected expected;
  // Connected after the window's own handlers, so the shadow runs after them.
  for (std::size_t k = 0; k < window.keys.size(); ++k)
    connect(window.keys[k], &QPushButton::clicked, this, [&shadow, k] { shadow.KeyClicked(k); });

  std::uint64_t notices = 0, errors = 0;
  for (std::uint64_t n = 0; n < events && !failure.Failed(); ++n) {
    const noruka::CalculatorState before = window.form->State();
    expected = Expected{};
    shadow.Begin(expected);
    failure.Record(std::to_string(n) + ": " + actions.DoOne(expected));

    // The loop runs between two user actions; a closed box gives the
    // activation back to the window.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != window.form && !QTest::qWaitForWindowActive(window.form, 2000))
      failure.Fail("the window is not active again");

    const std::vector<noruka::test::SeenBox> shown = boxes.Take();
    CheckBoxes(shown, expected, failure);
    for (const auto& box : shown)
      (box.IsMessageBox ? errors : notices) += 1;
    CheckInvariants(window, before, expected, shadow.State(), failure);
  }
  if (failure.Failed()) QFAIL(failure.Text().c_str());

  // Printed directly: the window's own messages can use up Qt Test's quota.
  std::printf("random session: %llu events, %llu keys, %llu notices, %llu error boxes (seed %llu)\n",
              static_cast<unsigned long long>(events), static_cast<unsigned long long>(shadow.KeyClicks()),
              static_cast<unsigned long long>(notices), static_cast<unsigned long long>(errors),
              static_cast<unsigned long long>(seed));
  QVERIFY(errors > 0 && notices > 0);
  noruka::test::DeleteForm(window.form);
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
