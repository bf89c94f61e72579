#include "window/TEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <limits>
#include <utility>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  // Qt's default of 32,767 characters would cut a long pasted text without a
  // word; the text's parser and the display's scrolling have no limit.
  setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::focusInEvent(QFocusEvent* event) {
  std::optional<KeptSelection> kept = std::exchange(kept_, std::nullopt);
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
      selectAll();
      break;
    case Qt::MouseFocusReason:
      // Qt gives the focus before it delivers the press: the button decides there.
      focusByPress_ = true;
      break;
    case Qt::ActiveWindowFocusReason:
      if (kept && kept->text == text()) {
        setSelection(kept->anchor, kept->cursor - kept->anchor);
      }
      break;
    default:  // popups: caret and selection as they are
      break;
  }
  QLineEdit::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  focusByPress_ = false;
  // Qt keeps a selection drawn when the window loses the activation; it is
  // kept aside instead. A popup (a menu) leaves the field's selection shown,
  // and its commands act on it.
  if (event->reason() == Qt::ActiveWindowFocusReason && hasSelectedText()) {
    const int start = selectionStart();
    const int end = selectionEnd();
    const int cursor = cursorPosition();
    kept_ = KeptSelection{text(), cursor == start ? end : start, cursor};
    deselect();
  }
  QLineEdit::focusOutEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent* event) {
  const bool selectForFocus = std::exchange(focusByPress_, false) && event->button() != Qt::LeftButton;
  QLineEdit::mousePressEvent(event);
  if (selectForFocus) selectAll();
}
