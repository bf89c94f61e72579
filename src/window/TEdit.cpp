#include "window/TEdit.h"

#include <QFocusEvent>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::focusInEvent(QFocusEvent* event) {
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
      selectAll();
      break;
    default:  // mouse, window activation, popups: caret and selection as they are
      break;
  }
  QLineEdit::focusInEvent(event);
}
