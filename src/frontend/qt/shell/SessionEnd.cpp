#include "shell/SessionEnd.h"

#include <QApplication>
#include <QObject>
#include <QSocketNotifier>

#include <atomic>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#endif

namespace noruka::qt {

namespace {

// Set by the signal handler itself, so that a box about to open sees it even
// before the loop has read the signal's byte.
std::atomic<bool> sessionEnding{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

}  // namespace

bool SessionEnding() noexcept { return sessionEnding; }

void ForgetSessionEnd() noexcept { sessionEnding = false; }

#ifdef Q_OS_UNIX

namespace {

// A signal handler may do next to nothing; it writes one byte into this pair
// of sockets, and the event loop reads it (the self-pipe pattern).
std::array<int, 2> sessionEndSockets{-1, -1};

// Closes every window and ends every running loop: a box's nested loop
// returns at once, the handler that opened it finds that the session has
// ended and opens no further box, and the main loop returns.
void EndSession() {
  sessionEnding = true;
  QApplication::closeAllWindows();
  QCoreApplication::exit(0);
}

extern "C" void OnSessionEndSignal(int) {
  const int savedErrno = errno;
  sessionEnding = true;
  const char byte = 1;
  // Non-blocking: when the socket is full, a close request is pending anyway.
  [[maybe_unused]] const ssize_t written = ::write(sessionEndSockets[0], &byte, 1);
  errno = savedErrno;
}

}  // namespace

void InstallSessionEndSignals() {
  if (sessionEndSockets[0] >= 0) {
    return;
  }
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sessionEndSockets.data()) != 0) {
    return;  // the signals keep their default action
  }
  // "= {}": clang-format 14 and 19 disagree on the space in "action {}"
  // after an elaborated type, and the format check runs with either.
  struct sigaction action = {};
  action.sa_handler = OnSessionEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    ::sigaction(signalNumber, &action, nullptr);
  }
}

void WatchSessionEnd(QObject* parent) {
  if (sessionEndSockets[1] < 0) {
    return;
  }
  auto* notifier = new QSocketNotifier(sessionEndSockets[1], QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    std::array<char, 64> bytes{};
    while (::read(sessionEndSockets[1], bytes.data(), bytes.size()) > 0) {
    }
    EndSession();
  });
}

#else

void InstallSessionEndSignals() {}
void WatchSessionEnd(QObject*) {}

#endif

}  // namespace noruka::qt
