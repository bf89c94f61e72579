#pragma once

class QObject;

namespace noruka::qt {

// The end of the user's session reaches the program as SIGTERM, SIGHUP or
// SIGINT. Each ends the event loop like a close request of the main window,
// so the program exits with code 0 the ordinary way.
//
// Install the signal handlers as early as possible (no Qt object needed): a
// signal from then on is remembered. WatchSessionEnd, once the application
// object exists, acts on it from within the event loop: every window closes
// and every event loop, nested ones included, ends.
void InstallSessionEndSignals();
void WatchSessionEnd(QObject* parent);

// True once the session's end has been asked for. From then on no box opens:
// a box would start a loop of its own and wait for a user who has gone.
bool SessionEnding() noexcept;

// Forgets an earlier request, for a process that runs the loop once more
// (the tests of the loop do).
void ForgetSessionEnd() noexcept;

}  // namespace noruka::qt
