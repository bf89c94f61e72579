#include "window/TEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QValidator>
#include <limits>
#include <string_view>
#include <utility>

#include "common/SingleLineText.h"

namespace {

std::u16string_view View(const QString& text, qsizetype from, qsizetype to) {
  return {reinterpret_cast<const char16_t*>(text.utf16()) + from, static_cast<std::size_t>(to - from)};
}

// Qt's line edit takes a pasted or dropped text whole, line breaks included,
// and only draws them as spaces. Every change of the text passes the
// validator, whichever way it came, so the rule is kept there: of the
// characters that arrived, those up to their first line break stay. No
// character is refused: the field has no filter.
class SingleLineValidator final : public QValidator {
public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    const qsizetype caret = qBound(qsizetype(0), qsizetype(pos), input.size());
    if (noruka::FirstLine(View(input, 0, input.size())).size() != std::size_t(input.size())) {
      // The new characters end at the caret; what follows it was there
      // before, and so was what the text still shares with the last one.
      const qsizetype tail = input.size() - caret;
      const qsizetype shared = qMax(qsizetype(0), qMin(caret, last_.size() - tail));
      qsizetype start = 0;
      while (start < shared && input.at(start) == last_.at(start))
        ++start;
      const std::u16string_view kept = noruka::FirstLine(View(input, start, caret));
      QString text = input.left(start) + QString::fromUtf16(kept.data(), qsizetype(kept.size()));
      const int newCaret = int(text.size());
      text += input.mid(caret);
      // Should the rest hold a break as well, nothing after it is kept either.
      const std::u16string_view line = noruka::FirstLine(View(text, 0, text.size()));
      input = text.left(qsizetype(line.size()));
      pos = qMin(newCaret, int(input.size()));
    }
    return Acceptable;
  }

  // The field's text once a change is through; the next change is told from it.
  void TextChanged(const QString& text) { last_ = text; }

private:
  QString last_;
};

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  // Qt's default of 32,767 characters would cut a long pasted text without a
  // word; the text's parser and the display's scrolling have no limit.
  setMaxLength(std::numeric_limits<int>::max());
  auto* singleLine = new SingleLineValidator(this);
  setValidator(singleLine);
  connect(this, &QLineEdit::textChanged, singleLine, &SingleLineValidator::TextChanged);
  // Left to right and at the left, whatever the text holds. Qt's line control
  // takes its direction from the text until it is told the widget's, which it
  // is only on a change of the widget's direction: tell it now. Absolute, so
  // that the alignment follows no direction either.
  setLayoutDirection(Qt::LeftToRight);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
  QEvent directionChange(QEvent::LayoutDirectionChange);
  QLineEdit::changeEvent(&directionChange);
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
