#include "window/Unit1.h"

#include <QMenuBar>
#include <QShowEvent>
#include <QWindow>

#include "common/Commands.h"
#include "common/FormLayout.h"
#include "shell/EventGuard.h"
#include "ui_Unit1.h"
#include "window/Announcement.h"
#include "window/FormFonts.h"
#include "window/NoticeBox.h"

TForm1* Form1 = nullptr;

namespace {

// Where the window opens: the position of its frame and its outer size, frame,
// caption bar and menu bar included, in the screen's own pixels.
constexpr QPoint kFramePosition{noruka::form::kFormRect.left, noruka::form::kFormRect.top};
constexpr QSize kOuterSize{noruka::form::kFormRect.width, noruka::form::kFormRect.height};

// Qt's coordinates are device-independent: with a scale factor, a pixel of the
// screen is a fraction of one of Qt's. The window's place and outer size are
// not scaled (its controls are), so they are divided by that factor; on a
// screen at the origin a position then lands within a pixel of its place.
double ScaleOf(const QWidget& widget) { return widget.devicePixelRatioF(); }

QPoint Unscaled(QPoint physical, double scale) {
  return {qRound(physical.x() / scale), qRound(physical.y() / scale)};
}

QSize Unscaled(QSize physical, double scale) {
  return {qRound(physical.width() / scale), qRound(physical.height() / scale)};
}

}  // namespace

TForm1::TForm1(const noruka::qt::AppliedDesktopSettings& desktopSettings, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()) {
  {
    const noruka::qt::FormFontScope fonts(desktopSettings);
    ui_->setupUi(this);
  }
  // The panel and its label stand on the button face, not on the olive.
  ui_->Panel1->setBackgroundRole(QPalette::Button);
  ui_->Label1->setBackgroundRole(QPalette::Button);
  ConnectHandlers();

  move(Unscaled(kFramePosition, ScaleOf(*this)));
  FitOuterSize();
  // The first activation puts the focus on 足, the first tab stop, whichever
  // widget Qt would otherwise take for the first.
  ui_->Button1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::ConnectHandlers() {
  using Handler = void (TForm1::*)();
  // Every handler runs inside the guard: no exception crosses Qt's frames.
  const auto guarded = [this](Handler handler) {
    return [this, handler] { noruka::qt::RunGuarded([this, handler] { (this->*handler)(); }); };
  };
  connect(ui_->Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
  connect(ui_->Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
  connect(ui_->Button3, &QPushButton::clicked, this, guarded(&TForm1::Button3Click));
  connect(ui_->Button4, &QPushButton::clicked, this, guarded(&TForm1::Button4Click));
  connect(ui_->Button5, &QPushButton::clicked, this, guarded(&TForm1::Button5Click));
  connect(ui_->Button7, &QPushButton::clicked, this, guarded(&TForm1::Button7Click));
  connect(ui_->Button8, &QPushButton::clicked, this, guarded(&TForm1::Button8Click));
  connect(ui_->Button9, &QPushButton::clicked, this, guarded(&TForm1::Button9Click));
  connect(ui_->Button10, &QPushButton::clicked, this, guarded(&TForm1::Button10Click));
  connect(ui_->X1, &QAction::triggered, this, guarded(&TForm1::X1Click));
  connect(ui_->About1, &QAction::triggered, this, guarded(&TForm1::About1Click));
  connect(ui_->C1, &QAction::triggered, this, guarded(&TForm1::C1Click));
}

// The client size that gives the designed outer size with the frame that the
// desktop draws now (none until the window is mapped, and none without a
// window manager). Where the desktop's frame and menu bar are taller than the
// original's, so that the designed size would hide controls behind scroll bars
// from the start, the window grows just enough to show them all.
void TForm1::FitOuterSize() {
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  QSize client = Unscaled(kOuterSize, ScaleOf(*this)).shrunkBy(frame);
  const QSize controls = ui_->ClientArea->minimumSize();
  int menuHeight = menuBar()->heightForWidth(client.width());
  if (menuHeight < 0) menuHeight = menuBar()->sizeHint().height();
  client = client.expandedTo(QSize(controls.width(), controls.height() + menuHeight));
  resize(client);
  fittedSize_ = client;
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (fitPending_ && windowState() == Qt::WindowNoState) FitOuterSize();
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // By the first activation the window manager has framed the window.
  if (event->type() == QEvent::ActivationChange && fitPending_ && isActiveWindow()) {
    fitPending_ = false;
    // Queued: a resize asked for while the window manager is still taking the
    // window in would be overridden by the size it settles on. A size that
    // someone else has set meanwhile stays.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (windowState() == Qt::WindowNoState && size() == fittedSize_) FitOuterSize();
        },
        Qt::QueuedConnection);
  }
}

std::string TForm1::EntryText() const { return ui_->Edit1->text().toStdString(); }

void TForm1::SetEntryText(const std::string& text) { ui_->Edit1->setText(QString::fromStdString(text)); }

void TForm1::SetMemoryText(const std::string& text) { ui_->Edit2->setText(QString::fromStdString(text)); }

void TForm1::ShowNotice(const std::string& text) {
  noruka::qt::ShowNoticeBox(this, QString::fromStdString(text));
}

void TForm1::FocusEntry() {
  ui_->Edit1->setFocus(Qt::OtherFocusReason);
  ui_->Edit1->selectAll();  // also when Edit1 had the focus already
}

// Each handler runs its control's command from the shared table.
void TForm1::Button1Click() { Click("Button1"); }
void TForm1::Button2Click() { Click("Button2"); }
void TForm1::Button3Click() { Click("Button3"); }
void TForm1::Button4Click() { Click("Button4"); }
void TForm1::Button5Click() { Click("Button5"); }
void TForm1::Button7Click() { Click("Button7"); }
void TForm1::Button8Click() { Click("Button8"); }
void TForm1::Button9Click() { Click("Button9"); }
void TForm1::Button10Click() { Click("Button10"); }
void TForm1::X1Click() { Click("X1"); }
void TForm1::About1Click() { Click("About1"); }
void TForm1::C1Click() { Click("C1"); }

void TForm1::Click(std::string_view name) {
  noruka::commands::DispatchTellingChanges(
      name, calculator_, *this, [this] { close(); },
      [this] {
        return noruka::commands::DisplayTexts{EntryText(), ui_->Edit2->text().toStdString()};
      },
      [this](bool, bool memoryChanged) {
        noruka::qt::AnnounceDisplays(*ui_->Edit1, *ui_->Edit2, memoryChanged);
      });
}
