#include "shell/ErrorBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "common/ErrorText.h"
#include "shell/ApplicationTitle.h"
#include "shell/LeftToRight.h"
#include "shell/MessageBoxes.h"
#include "shell/ScreenCentring.h"

namespace noruka::qt {

namespace {

// A message box that opens centred on a given screen: a box without a parent
// would otherwise open wherever Qt puts parentless dialogs.
class ErrorMessageBox final : public QMessageBox {
public:
  ErrorMessageBox(const QString& text, QScreen* screen)
      : QMessageBox(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok), screen_(screen) {}

protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box to its text
    if (!event->spontaneous()) {
      FitOnScreen();
      CentreOnScreen(*this, screen_);
    }
  }

private:
  // Qt sizes the box to the whole text, however long (a pasted entry can be
  // tens of thousands of characters), and a text without spaces may run on in
  // one line: the box would outgrow the screen and hide its end and its
  // button. Such a text is shown in a read-only view instead, wrapped
  // anywhere and scrolling, in a box that stays on the screen.
  void FitOnScreen() {
    QScreen* screen = screen_ != nullptr ? screen_.data() : QGuiApplication::primaryScreen();
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (screen == nullptr || label == nullptr || grid == nullptr || label->isHidden()) return;
    // Room for the frame and the desktop's panels.
    const QSize limit = screen->availableGeometry().size() * 3 / 4;
    const bool cut = label->sizeHint().width() > label->width() && !label->wordWrap();
    if (width() <= limit.width() && height() <= limit.height() && !cut) return;

    const int index = grid->indexOf(label);
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    const int besideText = width() - label->width();
    const int besideTextHeight = height() - label->height();

    auto* view = new QPlainTextEdit(this);
    view->setObjectName(QStringLiteral("ErrorTextView"));
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = view->palette();
    colours.setColor(QPalette::Base, palette().color(QPalette::Window));
    view->setPalette(colours);
    view->setFont(label->font());
    view->setPlainText(label->text());
    // The label keeps the text that the box reports; the view shows it.
    grid->removeWidget(label);
    label->hide();
    grid->addWidget(view, row, column, rows, columns);
    view->show();  // the box is already visible: a layout would show it only later
    const int width = qMin(this->width(), limit.width());
    view->setFixedSize(width - besideText, limit.height() - besideTextHeight);
    setFixedSize(width, limit.height());
  }

  QPointer<QScreen> screen_;
};

}  // namespace

void ReportError(const std::exception& error) {
  const QString text = ReadLeftToRight(QString::fromStdString(ErrorBoxText(error)));
  QWidget* active = QApplication::activeWindow();
  QScreen* screen = active != nullptr ? active->screen() : nullptr;

  // The box belongs to the application, not to a window, and blocks every
  // window of the program while it is shown.
  auto* box = new ErrorMessageBox(text, screen);
  if (screen != nullptr) box->setScreen(screen);
  // The message carries whatever the user typed: never let it be read as rich text.
  box->setTextFormat(Qt::PlainText);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  // The program's own caption, whatever Qt's translation for the user's
  // language would put there.
  box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  ShowProgramModalBox(box);
}

}  // namespace noruka::qt
