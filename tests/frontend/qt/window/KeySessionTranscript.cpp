// Plays the random key session of a seed on the Qt main window, in-process
// on the offscreen platform, and writes its transcript: the two displays
// after every step and every box a step showed. The Win32 front-end's program
// of the same name writes the same transcript for the same seed
// (tests/frontend/win32/main/compare-key-sessions.sh compares them).
//
//   QT_QPA_PLATFORM=offscreen KeySessionTranscript SEED STEPS OUTPUT-FILE

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/BoxCloser.h"
#include "support/FormFixture.h"
#include "support/KeySession.h"
#include "window/Unit1.h"

namespace {

using noruka::test::CloseBy;
using noruka::test::SessionStep;

// Replaces the whole text as a user does: select it, Backspace, then each
// character as a key press that carries it.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  // The order matters: Ctrl+A selects the old text so that the one Backspace removes all of it.
  // With an empty text the loop below sends nothing and the display is left empty.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  for (const QChar character : text) {
    const char16_t u = character.unicode();
    // A character outside printable ASCII keeps Key_unknown; it still reaches the display, because
    // the line edit inserts the event's text and not its key code.
    int key = Qt::Key_unknown;
    if (u == u' ') {
      key = Qt::Key_Space;
    } else if (u > 0x20 && u < 0x7F) {
      // For 'a' (0x61) this gives 0x41, which is Qt::Key_A, while the event's text stays a small
      // 'a'.
      key = QChar(u).toUpper().unicode();  // Qt's key codes for ASCII
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    // sendEvent delivers at once and takes no ownership, so an event on the stack will do;
    // postEvent would need one on the heap.
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(edit, &release);
  }
}

void Paste(QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  edit->setFocus();
  // Ctrl+V replaces the selection, so the old text needs no Backspace and the new one arrives in a
  // single insertion.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  if (argc != 4) {
    std::fprintf(stderr, "usage: KeySessionTranscript SEED STEPS OUTPUT-FILE\n");
    return 2;
  }
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const std::size_t steps = std::strtoull(argv[2], nullptr, 10);
  // Binary mode writes line ends unchanged on every platform, which a comparison of two
  // transcripts relies on. A path that cannot be opened ends the run before any window is made.
  std::ofstream out(argv[3], std::ios::binary);
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 2;
  }

  noruka::test::PrepareApplicationForForm();
  unsigned closed = 0;
  // The ways take turns by the count of calls: OK button, Enter, Escape, close box, and the fifth
  // call is the OK button again. The counter is captured by reference and declared first, so it
  // outlives the closer.
  noruka::test::BoxCloser boxes([&closed] {
    static constexpr CloseBy ways[] = {CloseBy::OkButton, CloseBy::Enter, CloseBy::Escape, CloseBy::CloseBox};
    return ways[closed++ % 4];
  });
  TForm1* form = nullptr;
  if (!noruka::test::ShowForm(form)) {
    std::fprintf(stderr, "the main window did not become active\n");
    return 1;
  }
  auto* edit1 = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
  auto* edit2 = form->findChild<QLineEdit*>(QStringLiteral("Edit2"));
  auto* about = form->findChild<QAction*>(QStringLiteral("About1"));
  auto* usage = form->findChild<QAction*>(QStringLiteral("C1"));
  if (edit1 == nullptr || edit2 == nullptr || about == nullptr || usage == nullptr) {
    std::fprintf(stderr, "the main window lacks a display or a menu command\n");
    return 1;
  }
  // A key step names its button by caption, not by object name; the text must match exactly, and
  // nullptr means that no button has it.
  const auto key = [form](const std::string& caption) -> QPushButton* {
    for (QPushButton* button : form->findChildren<QPushButton*>())
      if (button->text().toStdString() == caption) return button;
    return nullptr;
  };

  const std::vector<SessionStep> session = noruka::test::RandomKeySession(seed, steps);
  for (std::size_t i = 0; i < session.size(); ++i) {
    const SessionStep& step = session[i];
    switch (step.What) {
      case SessionStep::Kind::Type:
        Type(edit1, QString::fromStdString(step.Text));
        break;
      case SessionStep::Kind::Paste:
        Paste(edit1, QString::fromStdString(step.Text));
        break;
      case SessionStep::Kind::Key:
        // An unknown caption ends the run with 1 and is not skipped, since a transcript short of
        // one step would no longer match the session.
        if (QPushButton* button = key(step.Text); button != nullptr) {
          QTest::mouseClick(button, Qt::LeftButton);
        } else {
          std::fprintf(stderr, "no key has the caption %s\n", step.Text.c_str());
          return 1;
        }
        break;
      case SessionStep::Kind::Information:
        about->trigger();
        break;
      case SessionStep::Kind::Usage:
        usage->trigger();
        break;
    }
    // Events that the step queued run first, so that the displays and boxes are read in their
    // settled state.
    QCoreApplication::processEvents();
    std::vector<noruka::test::TranscribedBox> shown;
    for (const noruka::test::SeenBox& box : boxes.Take())
      shown.push_back({box.IsMessageBox, box.Text.toStdString()});
    out << noruka::test::TranscriptLines(i, step, edit1->text().toStdString(), edit2->text().toStdString(),
                                         shown);
  }
  // The form has to go while the QApplication still exists: Qt allows no widget to outlive it.
  noruka::test::DeleteForm(form);
  // A stream keeps its failure state, so a write that failed at an early step still gives 1 here.
  return out ? 0 : 1;
}
