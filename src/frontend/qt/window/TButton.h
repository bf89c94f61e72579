#pragma once

#include <QPushButton>

// A calculator key. Besides the mouse and Space, Enter clicks the key that has
// the focus; Qt's push buttons do that only inside dialogs. No key is ever a
// default button, so Enter typed in a display clicks nothing.
class TButton : public QPushButton {
  Q_OBJECT

public:
  explicit TButton(QWidget* parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent* event) override;
};
