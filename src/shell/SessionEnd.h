#pragma once

class QObject;

namespace noruka {

// The end of the user's session reaches the program as SIGTERM, SIGHUP or
// SIGINT. Each ends the event loop like a close request of the main window,
// so the program exits with code 0 the ordinary way.
//
// Install the signal handlers as early as possible (no Qt object needed): a
// signal from then on is remembered. WatchSessionEnd, once the application
// object exists, acts on it from within the event loop.
void InstallSessionEndSignals();
void WatchSessionEnd(QObject* parent);

}  // namespace noruka
