#pragma once

#include <QDialog>
#include <QPointer>
#include <QScreen>

class QString;

namespace noruka::qt {

// The program's notice box: the text as plain text, wrapped within half the
// screen's width; no icon, neither in the box nor in its caption bar; the
// application title as caption; one "OK" button that is both the default
// (Enter) and the cancel button (Esc); the close box closes it too. Fixed
// size, in the desktop's message-box font, centred with its frame on the
// owner's screen.
class NoticeBox final : public QDialog {
  Q_OBJECT

public:
  NoticeBox(QWidget* owner, const QString& text);

protected:
  void showEvent(QShowEvent* event) override;

private:
  QPointer<QScreen> screen_;
};

// Shows the text in a notice box, modal for the whole program, and returns
// once the box is closed, however it was closed. The window that was active
// before is activated again afterwards, with its focus where it was. Once the
// session has ended, it shows nothing and returns at once.
void ShowNoticeBox(QWidget* owner, const QString& text);

}  // namespace noruka::qt
