#include "window/NoticeBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "shell/ApplicationTitle.h"
#include "shell/LeftToRight.h"
#include "shell/MessageBoxes.h"
#include "shell/ScreenCentring.h"

namespace noruka::qt {
namespace {

QScreen* ScreenOf(const QWidget* owner) {
  QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// A copy that a widget keeps as its own instead of inheriting its parent's.
QFont OwnFont(QFont font) {
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

// An icon with nothing to draw. A window without an icon of its own would show
// the application's, and a window manager draws its own picture for a window
// that has none at all.
QIcon EmptyIcon() {
  QPixmap clear(16, 16);
  clear.fill(Qt::transparent);
  return QIcon(clear);
}

}  // namespace

NoticeBox::NoticeBox(QWidget* owner, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("NoticeBox"));
  setWindowTitle(ApplicationTitle());
  setWindowIcon(EmptyIcon());
  // The desktop's message-box font, for the text and the button alike; a box
  // is a window of its own and inherits nothing from the main window.
  setFont(OwnFont(QApplication::font("QMessageBoxLabel")));

  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("NoticeText"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setText(ReadLeftToRight(text));

  // Half the screen's width is the widest the text may run. Line breaking
  // follows Unicode rules, so Japanese text without spaces still breaks
  // between its characters.
  const int limit = qMax(1, ScreenOf(owner)->geometry().width() / 2);
  const QRect wrapped =
      QFontMetrics(label->font())
          .boundingRect(QRect(0, 0, limit, 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, label->text());
  const int textWidth = qBound(1, wrapped.width() + 1, limit);
  label->setFixedSize(textWidth, label->heightForWidth(textWidth));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("NoticeButton"));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(ok);
  buttonRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(buttonRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable

  screen_ = ScreenOf(owner);
  ok->setFocus();
}

void NoticeBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred as a whole, frame included.
  if (!event->spontaneous()) CentreOnScreen(*this, screen_);
}

void ShowNoticeBox(QWidget* owner, const QString& text) {
  ShowProgramModalBox(new NoticeBox(owner, text), owner);
}

}  // namespace noruka::qt
