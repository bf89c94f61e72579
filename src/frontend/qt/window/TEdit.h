#pragma once

#include <QLineEdit>
#include <QString>
#include <optional>

// A display. Focus that arrives by the keyboard, by the program or by a press
// of any mouse button but the left one selects the whole text, so that typing
// replaces it; a left-button press puts the caret where it was clicked. The
// text has no length limit. The selection is not drawn while the field has no
// focus: when the window loses the activation, the field keeps its selection
// aside and takes it back when the window is activated again.
//
// A single-line field: a text that arrives with a line break, however it
// arrives (pasted, dropped, from the selection, set by the program), is kept
// up to its first break. Text runs left to right and stands at the left
// whatever characters it holds: a right-to-left mark or a Hebrew letter
// changes neither.
class TEdit : public QLineEdit {
  Q_OBJECT

public:
  explicit TEdit(QWidget* parent = nullptr);

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  struct KeptSelection {
    QString text;  // the selection only fits the text it was made in
    int anchor = 0;
    int cursor = 0;
  };

  // The focus came with a mouse press that has not been delivered yet.
  bool focusByPress_ = false;
  std::optional<KeptSelection> kept_;
};
