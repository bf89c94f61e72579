#include "window/Unit1.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QWindow>
#include <cstddef>

#include "common/Commands.h"
#include "common/FormLayout.h"
#include "common/Texts.h"
#include "shell/EventGuard.h"
#include "window/Announcement.h"
#include "window/FormFonts.h"
#include "window/NoticeBox.h"
#include "window/TButton.h"
#include "window/TEdit.h"

TForm1* Form1 = nullptr;

namespace {

namespace form = noruka::form;

// A control's or menu item's place in its table; a name that is in neither
// does not compile.
consteval std::size_t ControlIndex(std::string_view name) {
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    if (form::kControls[i].name == name) return i;
  }
  throw "not a control of the form";
}

consteval std::size_t MenuItemIndex(std::string_view name) {
  for (std::size_t i = 0; i < form::kMenuItems.size(); ++i) {
    if (form::kMenuItems[i].name == name) return i;
  }
  throw "not an item of the menu bar";
}

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor Colour(form::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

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
    : QMainWindow(parent) {
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(Q(noruka::texts::kMainWindowCaption));
  {
    noruka::qt::FormFontScope fonts(desktopSettings);
    CreateCommands();
    CreateControls(fonts);
    CreateMenuBar();
  }
  ConnectHandlers();

  move(Unscaled(kFramePosition, ScaleOf(*this)));
  FitOuterSize();
  // The first activation puts the focus on 足, the first tab stop, whichever
  // widget Qt would otherwise take for the first.
  controls_[ControlIndex("Button1")]->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

// The menu bar's commands, owned by the window; their menus come with the bar.
void TForm1::CreateCommands() {
  for (std::size_t i = 0; i < form::kMenuItems.size(); ++i) {
    const form::MenuItem& item = form::kMenuItems[i];
    if (item.parent.empty()) continue;
    auto* action = new QAction(this);
    action->setObjectName(Q(item.name));
    action->setText(Q(item.caption));
    menuItems_[i] = action;
  }
}

// The controls stand at fixed places on a client area that scrolls where the
// window is smaller than they need. Each widget gets its font before its
// children exist, and before its text, so that nothing is laid out twice.
void TForm1::CreateControls(noruka::qt::FormFontScope& fonts) {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ClientScroll"));
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  const QFont windowFont = fonts.Font(form::kWindowFont);
  scroll->setFont(windowFont);

  // Made without a parent and put into the scroll area once it is complete:
  // the area is not laid out again for each control.
  clientArea_ = new QWidget();
  clientArea_->setObjectName(QStringLiteral("ClientArea"));
  constexpr form::Size kExtent = form::FormClientExtent();
  clientArea_->setMinimumSize(QSize(kExtent.width, kExtent.height));
  QPalette olive;
  const QBrush oliveBrush(Colour(form::kFormColour));
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    olive.setBrush(group, QPalette::Window, oliveBrush);
  }
  clientArea_->setPalette(olive);
  clientArea_->setAutoFillBackground(true);
  clientArea_->setFont(windowFont);

  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    const form::Control& control = form::kControls[i];
    const bool onPanel = control.parent == form::Parent::Panel1;
    QWidget* parent = onPanel ? controls_[ControlIndex("Panel1")] : clientArea_;
    const form::FormFont& parentFont =
        onPanel ? form::kControls[ControlIndex("Panel1")].font : form::kWindowFont;
    QWidget* widget = nullptr;
    switch (control.kind) {
      case form::Kind::Button:
        widget = new TButton(parent);
        break;
      case form::Kind::Edit:
        widget = new TEdit(parent);
        break;
      case form::Kind::Panel:
        widget = new QFrame(parent);
        break;
      case form::Kind::Label:
        widget = new QLabel(parent);
        break;
    }
    widget->setObjectName(Q(control.name));
    widget->setGeometry(control.rect.left, control.rect.top, control.rect.width, control.rect.height);
    // A control in its parent's font takes it from there, as it would follow
    // any change of it.
    if (control.font != parentFont) widget->setFont(fonts.Font(control.font));
    if (control.redText) {
      // Not where the key is disabled: there the desktop's grey says so.
      QPalette red;
      const QBrush redBrush(Colour(form::kClearKeyTextColour));
      red.setBrush(QPalette::Active, QPalette::ButtonText, redBrush);
      red.setBrush(QPalette::Inactive, QPalette::ButtonText, redBrush);
      widget->setPalette(red);
    }
    switch (control.kind) {
      case form::Kind::Button:
        static_cast<TButton*>(widget)->setText(Q(control.text));
        break;
      case form::Kind::Edit:
        static_cast<TEdit*>(widget)->setText(Q(control.text));
        break;
      case form::Kind::Panel: {
        auto* panel = static_cast<QFrame*>(widget);
        panel->setAutoFillBackground(true);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setLineWidth(1);
        break;
      }
      case form::Kind::Label: {
        auto* label = static_cast<QLabel*>(widget);
        label->setText(Q(control.text));
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        break;
      }
    }
    if (!control.accessibleName.empty()) widget->setAccessibleName(Q(control.accessibleName));
    if (!control.accessibleDescription.empty()) {
      widget->setAccessibleDescription(Q(control.accessibleDescription));
    }
    controls_[i] = widget;
  }
  edit1_ = static_cast<TEdit*>(controls_[ControlIndex("Edit1")]);
  edit2_ = static_cast<TEdit*>(controls_[ControlIndex("Edit2")]);

  scroll->setWidget(clientArea_);
  setCentralWidget(scroll);
  // The panel and its label stand on the button face, not on the olive.
  controls_[ControlIndex("Panel1")]->setBackgroundRole(QPalette::Button);
  controls_[ControlIndex("Label1")]->setBackgroundRole(QPalette::Button);
}

// The menu bar in the window, where the outer size counts it, with the
// commands that CreateCommands made; then the tab order, which the bar does
// not take part in.
void TForm1::CreateMenuBar() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("MainMenu1"));
  bar->setNativeMenuBar(false);
  for (std::size_t i = 0; i < form::kMenuItems.size(); ++i) {
    const form::MenuItem& item = form::kMenuItems[i];
    if (!item.parent.empty()) continue;
    auto* menu = new QMenu(bar);
    menu->setObjectName(Q(item.name));
    menu->setTitle(Q(item.caption));
    menuItems_[i] = menu->menuAction();
  }
  setMenuBar(bar);

  // The table's tab stops, depth-first through the panel.
  QWidget* previous = nullptr;
  for (const std::string_view name : form::kTabStops) {
    QWidget* widget = nullptr;
    for (std::size_t i = 0; i < form::kControls.size(); ++i) {
      if (form::kControls[i].name == name) widget = controls_[i];
    }
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }

  for (std::size_t i = 0; i < form::kMenuItems.size(); ++i) {
    const form::MenuItem& item = form::kMenuItems[i];
    if (item.parent.empty()) {
      bar->addAction(menuItems_[i]);
    } else {
      for (std::size_t m = 0; m < form::kMenuItems.size(); ++m) {
        if (form::kMenuItems[m].name == item.parent) menuItems_[m]->menu()->addAction(menuItems_[i]);
      }
    }
  }
}

void TForm1::ConnectHandlers() {
  using Handler = void (TForm1::*)();
  // Every handler runs inside the guard: no exception crosses Qt's frames.
  const auto guarded = [this](Handler handler) {
    return [this, handler] { noruka::qt::RunGuarded([this, handler] { (this->*handler)(); }); };
  };
  const auto key = [this](std::size_t index) { return static_cast<TButton*>(controls_[index]); };
  connect(key(ControlIndex("Button1")), &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
  connect(key(ControlIndex("Button2")), &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
  connect(key(ControlIndex("Button3")), &QPushButton::clicked, this, guarded(&TForm1::Button3Click));
  connect(key(ControlIndex("Button4")), &QPushButton::clicked, this, guarded(&TForm1::Button4Click));
  connect(key(ControlIndex("Button5")), &QPushButton::clicked, this, guarded(&TForm1::Button5Click));
  connect(key(ControlIndex("Button7")), &QPushButton::clicked, this, guarded(&TForm1::Button7Click));
  connect(key(ControlIndex("Button8")), &QPushButton::clicked, this, guarded(&TForm1::Button8Click));
  connect(key(ControlIndex("Button9")), &QPushButton::clicked, this, guarded(&TForm1::Button9Click));
  connect(key(ControlIndex("Button10")), &QPushButton::clicked, this, guarded(&TForm1::Button10Click));
  connect(menuItems_[MenuItemIndex("X1")], &QAction::triggered, this, guarded(&TForm1::X1Click));
  connect(menuItems_[MenuItemIndex("About1")], &QAction::triggered, this, guarded(&TForm1::About1Click));
  connect(menuItems_[MenuItemIndex("C1")], &QAction::triggered, this, guarded(&TForm1::C1Click));
}

// The client size that gives the designed outer size with the frame that the
// desktop draws now (none until the window is mapped, and none without a
// window manager). Where the desktop's frame and menu bar are taller than the
// original's, so that the designed size would hide controls behind scroll bars
// from the start, the window grows just enough to show them all.
void TForm1::FitOuterSize() {
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  QSize client = Unscaled(kOuterSize, ScaleOf(*this)).shrunkBy(frame);
  const QSize controls = clientArea_->minimumSize();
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

std::string TForm1::EntryText() const { return edit1_->text().toStdString(); }

void TForm1::SetEntryText(const std::string& text) { edit1_->setText(QString::fromStdString(text)); }

void TForm1::SetMemoryText(const std::string& text) { edit2_->setText(QString::fromStdString(text)); }

void TForm1::ShowNotice(const std::string& text) {
  noruka::qt::ShowNoticeBox(this, QString::fromStdString(text));
}

void TForm1::FocusEntry() {
  edit1_->setFocus(Qt::OtherFocusReason);
  edit1_->selectAll();  // also when Edit1 had the focus already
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
  const auto read = [this] {
    return noruka::commands::DisplayTexts{EntryText(), edit2_->text().toStdString()};
  };
  const auto tell = [this](bool, bool memoryChanged) {
    noruka::qt::AnnounceDisplays(*edit1_, *edit2_, memoryChanged);
  };
  const auto closeForm = [this] { close(); };
  noruka::commands::DispatchTellingChanges(name, calculator_, *this, closeForm, read, tell);
}
