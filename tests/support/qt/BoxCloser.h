#pragma once

// Closes every modal box the moment it is shown, the way a user would, and
// records what it showed. It watches the Show event of every window, so it
// sees a box however it was opened and from whatever nested event loop; the
// closing runs from the box's own loop. A box that is still open two seconds
// after it was dismissed fails the test, and is closed so that the test ends.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class QWidget;

namespace noruka::test {

enum class CloseBy {
  OkButton,  // a mouse click on its button
  Enter,
  Escape,
  CloseBox,  // the close request the desktop's close box sends
  Nothing,   // left to the test, which closes it otherwise
};

// The way's name, as GoogleTest prints it in a test's name.
inline void PrintTo(CloseBy way, std::ostream* out) {
  static const char* const names[] = {"OkButton", "Enter", "Escape", "CloseBox", "Nothing"};
  *out << names[static_cast<int>(way)];
}

struct SeenBox {
  bool IsMessageBox = false;  // the error box; otherwise a notice box
  QString Title;
  QString Text;
  Qt::TextFormat TextFormat = Qt::AutoText;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  bool HasPicture = false;  // an icon shown inside the box
  QStringList Buttons;      // the captions of the visible buttons
  bool OkIsDefault = false;
  Qt::WindowModality Modality = Qt::NonModal;
  QWidget* Owner = nullptr;
};

class BoxCloser final : public QObject {
public:
  // Each box is closed by the next way in the list; by Enter once the list is
  // used up.
  explicit BoxCloser(std::deque<CloseBy> closing = {});
  // Each box is closed by the way `choose` picks for it.
  explicit BoxCloser(std::function<CloseBy()> choose);
  ~BoxCloser() override;

  BoxCloser(const BoxCloser&) = delete;
  BoxCloser& operator=(const BoxCloser&) = delete;

  // Runs while the box is up, inside its loop, just before it is closed.
  std::function<void(QWidget&)> WhileShown;

  const std::vector<SeenBox>& Seen() const { return seen_; }
  QStringList Texts() const;
  // The boxes seen since the last call.
  std::vector<SeenBox> Take();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  CloseBy NextWay();
  void Handle(QPointer<QWidget> box, std::size_t index, int showing);

  std::deque<CloseBy> closing_;
  std::function<CloseBy()> choose_;
  std::vector<SeenBox> seen_;
  std::size_t taken_ = 0;  // boxes already handed out by Take()
  int showings_ = 0;
};

SeenBox Describe(const QWidget& box);

// How a box that stayed open is reported: a Qt Test failure by default;
// ApplicationTestMain.cpp makes it a GoogleTest failure.
void SetFailureReporter(std::function<void(const std::string&)> report);

}  // namespace noruka::test

Q_DECLARE_METATYPE(noruka::test::CloseBy)
