// Display servers that a test starts for itself and ends with itself, even
// when it fails: an X server (Xvfb) and a Wayland compositor (weston), each on
// a display or socket of its own so that tests running side by side never meet.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Processes.h"

namespace noruka::test {

// Xvfb on the first free display, which it reports through -displayfd once it
// accepts clients.
class XvfbServer {
public:
  XvfbServer(int width = 800, int height = 600) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_.Start({"Xvfb", "-displayfd", std::to_string(pipe[1]), "-nolisten", "tcp", "-screen", "0", screen},
                  {}, pipe[1]);
    ::close(pipe[1]);
    std::string number;
    pollfd ready{pipe[0], POLLIN, 0};
    // A minute: on a machine busy with builds the server may take many
    // seconds to compile its keymap and open its socket.
    while (::poll(&ready, 1, 60000) == 1) {
      char c = 0;
      if (::read(pipe[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(pipe[0]);
    if (!number.empty()) display_ = ":" + number;
  }

  // ":N", or empty if the server did not start.
  const std::string& Display() const { return display_; }

private:
  Child server_;
  std::string display_;
};

// weston with the pixman renderer in a runtime directory of its own (mode
// 0700, as the Wayland libraries want it), listening on one socket there.
// The debug protocol is on so that weston-screenshooter may take pictures.
class WestonCompositor {
public:
  // `backend` is "headless-backend.so", or "x11-backend.so" to show the
  // output as a window on the X display `xDisplay`, whose input the
  // compositor then passes on to its clients.
  explicit WestonCompositor(const std::string& backend = "headless-backend.so",
                            const std::string& xDisplay = {}, int width = 800, int height = 600) {
    char pattern[] = "/tmp/noruka-weston-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    runtimeDirectory_ = pattern;
    // No on-screen keyboard: it would cover the lower part of the output, and
    // of the window under test, whenever a text field takes the focus. No
    // animations: a window is drawn at its size and place from the start.
    const std::string config = runtimeDirectory_ + "/weston.ini";
    if (FILE* file = std::fopen(config.c_str(), "w")) {
      std::fputs(
          "[input-method]\npath=\n"
          "[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n",
          file);
      std::fclose(file);
    }
    std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + runtimeDirectory_, "WAYLAND_DISPLAY",
                                         "WAYLAND_SOCKET"};
    environment.push_back(xDisplay.empty() ? std::string("DISPLAY") : "DISPLAY=" + xDisplay);
    compositor_.Start({"weston", "--backend=" + backend, "--use-pixman", "--socket=" + std::string(kSocket),
                       "--idle-time=0", "--debug", "--config=" + config, "--width=" + std::to_string(width),
                       "--height=" + std::to_string(height), "--log=" + runtimeDirectory_ + "/weston.log"},
                      environment);
    ready_ =
        WaitUntil([this] { return !compositor_.Running() ? false : Accepts(); }, std::chrono::seconds(60));
  }

  ~WestonCompositor() {
    // Ended politely, so that its own clients (panel, keyboard) go with it.
    compositor_.Stop(SIGTERM, std::chrono::seconds(5));
    if (!runtimeDirectory_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(runtimeDirectory_, ignored);
    }
  }

  WestonCompositor(const WestonCompositor&) = delete;
  WestonCompositor& operator=(const WestonCompositor&) = delete;

  bool Ready() const { return ready_; }
  const std::string& RuntimeDirectory() const { return runtimeDirectory_; }
  static constexpr const char* SocketName() { return kSocket; }

  // What a client needs in its environment to find this compositor.
  std::vector<std::string> ClientEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + runtimeDirectory_, std::string("WAYLAND_DISPLAY=") + kSocket};
  }

  // The compositor's log, for a failure message.
  std::string Log() const {
    return RunCommand({"cat", runtimeDirectory_ + "/weston.log"}).value_or("(no log)");
  }

  // Takes a screenshot of the whole output with weston-screenshooter; the
  // path of the PNG file, or empty if none came.
  std::string Screenshot() {
    const std::filesystem::path directory =
        std::filesystem::path(runtimeDirectory_) / ("shot" + std::to_string(++shots_));
    std::filesystem::create_directory(directory);
    // With a time limit: the screenshooter waits for ever, and grows, when no
    // picture comes.
    if (!RunCommand({"timeout", "10", "weston-screenshooter"}, ClientEnvironment(), directory.string())) {
      return {};
    }
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      if (entry.path().extension() == ".png") return entry.path().string();
    }
    return {};
  }

private:
  static constexpr const char* kSocket = "noruka-test";

  bool Accepts() const {
    const std::string path = runtimeDirectory_ + "/" + kSocket;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool accepted = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return accepted;
  }

  Child compositor_;
  std::string runtimeDirectory_;
  bool ready_ = false;
  int shots_ = 0;
};

}  // namespace noruka::test
