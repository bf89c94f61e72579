#include "shell/TaskBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "shell/ApplicationTitle.h"

#ifdef NORUKA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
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

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name),
                            nullptr),
      &std::free);
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}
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

void LabelTaskBarEntry(QWidget& mainWindow) {
  const QString title = ApplicationTitle();
  mainWindow.setWindowIconText(title);
#ifdef NORUKA_HAVE_XCB
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  // Qt writes _NET_WM_ICON_NAME from the icon text, but not the older
  // WM_ICON_NAME that task bars without EWMH read: both are written here, in
  // UTF-8 as Qt writes WM_NAME, on the window created now and still unmapped,
  // so that a window manager finds them when it maps it.
  const QByteArray text = title.toUtf8();
  const auto window = static_cast<xcb_window_t>(mainWindow.winId());
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_ICON_NAME, utf8, 8,
                      std::uint32_t(text.size()), text.constData());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_ICON_NAME"), utf8,
                      8, std::uint32_t(text.size()), text.constData());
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
  const std::vector<xcb_atom_t> states{Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                       Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(box.winId()),
                      Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, std::uint32_t(states.size()),
                      states.data());
  xcb_flush(connection);
#endif
}

}  // namespace noruka::qt
