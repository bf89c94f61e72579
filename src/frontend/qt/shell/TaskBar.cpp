#include "shell/TaskBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "shell/ApplicationTitle.h"

#ifdef NORUKA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>
#endif

namespace noruka::qt {

namespace {

#ifdef NORUKA_HAVE_XCB
xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Every name is asked for before any answer is awaited: one round trip to the
// X server, not one per name.
class AtomRequest {
public:
  AtomRequest(xcb_connection_t* connection, std::initializer_list<const char*> names)
      : connection_(connection) {
    for (const char* name : names)
      cookies_.push_back(xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name));
  }
  ~AtomRequest() {
    // Answers not taken are let go of, so that none waits in the connection.
    for (const xcb_intern_atom_cookie_t cookie : cookies_)
      xcb_discard_reply(connection_, cookie.sequence);
  }
  AtomRequest(const AtomRequest&) = delete;
  AtomRequest& operator=(const AtomRequest&) = delete;

  // The atoms in the order of their names; XCB_ATOM_NONE for one not answered.
  std::vector<xcb_atom_t> Take() {
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t cookie : cookies_) {
      const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
          xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
      atoms.push_back(reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
    }
    cookies_.clear();
    return atoms;
  }

  xcb_connection_t* Connection() const { return connection_; }

private:
  xcb_connection_t* connection_;
  std::vector<xcb_intern_atom_cookie_t> cookies_;
};
#endif

// The window the box is to stand on: the active one, else any shown window
// of the program but the box and the popups.
QWindow* ShownWindowBeside(const QWidget& box) {
  const QWidget* candidate = QApplication::activeWindow();
  if (candidate == &box || candidate == nullptr || !candidate->isVisible()) {
    candidate = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
      if (window != &box && window->isVisible() && window->windowType() != Qt::Popup &&
          window->windowType() != Qt::ToolTip) {
        candidate = window;
        break;
      }
    }
  }
  return candidate != nullptr ? candidate->windowHandle() : nullptr;
}

}  // namespace

#ifdef NORUKA_HAVE_XCB
struct TaskBarLabel::PendingAtoms {
  AtomRequest request;
};
#else
struct TaskBarLabel::PendingAtoms {};
#endif

TaskBarLabel::TaskBarLabel() {
#ifdef NORUKA_HAVE_XCB
  if (xcb_connection_t* connection = XConnection()) {
    atoms_.reset(new PendingAtoms{{connection, {"UTF8_STRING", "_NET_WM_ICON_NAME"}}});
    xcb_flush(connection);
  }
#endif
}

TaskBarLabel::~TaskBarLabel() = default;

void TaskBarLabel::Apply(QWidget& mainWindow) {
  const QString title = ApplicationTitle();
  mainWindow.setWindowIconText(title);
#ifdef NORUKA_HAVE_XCB
  if (atoms_ == nullptr) return;
  xcb_connection_t* connection = atoms_->request.Connection();
  const std::vector<xcb_atom_t> atoms = atoms_->request.Take();
  const xcb_atom_t utf8 = atoms[0];
  const xcb_atom_t netIconName = atoms[1];
  // Qt writes _NET_WM_ICON_NAME from the icon text, but not the older
  // WM_ICON_NAME that task bars without EWMH read: both are written here, in
  // UTF-8 as Qt writes WM_NAME, on the window created now and still unmapped,
  // so that a window manager finds them when it maps it.
  const QByteArray text = title.toUtf8();
  const auto window = static_cast<xcb_window_t>(mainWindow.winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_ICON_NAME, utf8, 8,
                      std::uint32_t(text.size()), text.constData());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netIconName, utf8, 8,
                      std::uint32_t(text.size()), text.constData());
  xcb_flush(connection);
#endif
}

void KeepOutOfTaskBar(QWidget& box) {
  QWindow* beside = ShownWindowBeside(box);
  if (beside == nullptr) return;
  box.winId();  // the native window, still unmapped
  // Qt would make a parentless box a transient of its hidden client leader,
  // which task bars do not know: the box would get an entry of its own.
  box.windowHandle()->setTransientParent(beside);
#ifdef NORUKA_HAVE_XCB
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  // Written on the unmapped window, where a window manager reads the initial
  // state; Qt adds its own states to these when it maps the box.
  const std::vector<xcb_atom_t> atoms =
      AtomRequest(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
          .Take();
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(box.winId()), atoms[0],
                      XCB_ATOM_ATOM, 32, 2, atoms.data() + 1);
  xcb_flush(connection);
#endif
}

}  // namespace noruka::qt
