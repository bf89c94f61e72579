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
#include <optional>
#include <string>
#include <vector>

#include "support/KeySession.h"
#include "support/qt/BoxCloser.h"
#include "support/qt/FormFixture.h"
#include "window/Unit1.h"

namespace {

using noruka::test::CloseBy;

// Replaces the whole text as a user does: select it, Backspace, then each
// character as a key press that carries it.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  for (const QChar character : text) {
    const char16_t u = character.unicode();
    int key = Qt::Key_unknown;
    if (u == u' ') {
      key = Qt::Key_Space;
    } else if (u > 0x20 && u < 0x7F) {
      key = QChar(u).toUpper().unicode();  // Qt's key codes for ASCII
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(edit, &release);
  }
}

void Paste(QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The main window as the session plays it.
class QtFrontEnd {
public:
  // False, after saying why, when the window is not as the session needs it.
  bool Show() {
    if (!noruka::test::ShowForm(form_)) {
      std::fprintf(stderr, "the main window did not become active\n");
      return false;
    }
    edit1_ = form_->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit2_ = form_->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    about_ = form_->findChild<QAction*>(QStringLiteral("About1"));
    usage_ = form_->findChild<QAction*>(QStringLiteral("C1"));
    if (edit1_ == nullptr || edit2_ == nullptr || about_ == nullptr || usage_ == nullptr) {
      std::fprintf(stderr, "the main window lacks a display or a menu command\n");
      return false;
    }
    return true;
  }
  ~QtFrontEnd() {
    if (form_ != nullptr) noruka::test::DeleteForm(form_);
  }

  void Type(const std::string& text) { ::Type(edit1_, QString::fromStdString(text)); }
  void Paste(const std::string& text) { ::Paste(edit1_, QString::fromStdString(text)); }
  bool Key(const std::string& caption) {
    for (QPushButton* button : form_->findChildren<QPushButton*>()) {
      if (button->text().toStdString() == caption) {
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
      }
    }
    return false;
  }
  void Information() { about_->trigger(); }
  void Usage() { usage_->trigger(); }

  std::vector<noruka::test::TranscribedBox> Boxes() {
    QCoreApplication::processEvents();
    std::vector<noruka::test::TranscribedBox> shown;
    for (const noruka::test::SeenBox& box : boxes_.Take())
      shown.push_back({box.IsMessageBox, box.Text.toStdString()});
    return shown;
  }
  std::string Entry() const { return edit1_->text().toStdString(); }
  std::string Memory() const { return edit2_->text().toStdString(); }

private:
  // The boxes are closed in turn by each way a user has.
  unsigned closed_ = 0;
  noruka::test::BoxCloser boxes_{[this] {
    static constexpr CloseBy ways[] = {CloseBy::OkButton, CloseBy::Enter, CloseBy::Escape, CloseBy::CloseBox};
    return ways[closed_++ % 4];
  }};
  TForm1* form_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QAction* about_ = nullptr;
  QAction* usage_ = nullptr;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  std::optional<noruka::test::TranscriptRun> run =
      noruka::test::TranscriptArguments(argc, argv, "KeySessionTranscript");
  if (!run) return 2;

  noruka::test::PrepareApplicationForForm();
  QtFrontEnd window;
  if (!window.Show()) return 1;
  return noruka::test::WriteTranscript(*run, window) ? 0 : 1;
}
