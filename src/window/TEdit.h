#pragma once

#include <QLineEdit>

// A display. Focus that arrives by the keyboard or by the program selects the
// whole text, so that typing replaces it; a mouse press puts the caret where
// it was clicked. Re-activating the window leaves the selection alone.
class TEdit : public QLineEdit {
  Q_OBJECT

public:
  explicit TEdit(QWidget* parent = nullptr);

protected:
  void focusInEvent(QFocusEvent* event) override;
};
