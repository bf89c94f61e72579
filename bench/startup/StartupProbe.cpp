// startup-probe: starts a command on the current X display and reports how
// long its top-level window takes to be mapped and first painted, and how much
// resident memory the process holds a moment later; then closes the window the
// way a window manager would and waits for the process to end.
//
//   startup-probe [--settle SECONDS] [--timeout SECONDS] -- COMMAND [ARGS...]
//
// One line on standard output:
//   map_ms=41.2 paint_ms=63.5 rss_kb=29124 cpu_ms=60 ended=close exit=0 private_kb=9120
//
// Times run from just before the fork to the moment the probe receives the
// event. "Mapped" is the MapNotify of a new top-level window larger than a
// few pixels (SubstructureNotify on the root). "Painted" is the first DamageNotify on that window: a Damage
// object is attached as soon as the window is created, so the first drawing
// into it (the toolkit's first frame) cannot be missed. rss_kb is VmRSS from
// /proc/<pid>/status, private_kb the pages no other process shares
// (Private_Clean + Private_Dirty of /proc/<pid>/smaps_rollup) and cpu_ms the
// process's user+system time, all taken --settle seconds (default 1) after
// the first paint.
//
// Exit status: 0 when the window was mapped and painted and the program ended
// by itself after the close request; 1 otherwise (the line still says what was
// seen; missing times are printed as "nan").

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Windows may vanish between an event and our request about them; such errors
// are expected and harmless here.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

long ReadVmRssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

long ReadPrivateKb(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  long total = -1;
  while (std::getline(rollup, line)) {
    if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0) {
      total = (total < 0 ? 0 : total) + std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
    }
  }
  return total;
}

long ReadCpuMs(pid_t pid) {
  std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
  std::string content((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  // The command name may hold blanks and parentheses; fields resume after the last ')'.
  const auto close = content.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(content.substr(close + 2));
  std::vector<std::string> f;
  std::string field;
  while (fields >> field)
    f.push_back(field);
  // After the name: state is field 3 of the file, utime 14 and stime 15.
  if (f.size() < 13) return -1;
  const double ticks = std::strtod(f[11].c_str(), nullptr) + std::strtod(f[12].c_str(), nullptr);
  return std::lround(ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)));
}

std::optional<long> WindowPid(Display* dpy, Window w) {
  const Atom netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<long> pid;
  if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && format == 32 && count == 1) {
    long value = 0;
    std::memcpy(&value, data, sizeof value);
    pid = value;
  }
  if (data != nullptr) XFree(data);
  return pid;
}

void SendDeleteWindow(Display* dpy, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, w, False, NoEventMask, &ev);
  XFlush(dpy);
}

// Waits up to timeoutMs for the child to end; true and its status if it did.
bool WaitChild(pid_t pid, double timeoutMs, int& status) {
  const double until = NowMs() + timeoutMs;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno != EINTR) return true;
    if (NowMs() >= until) return false;
    usleep(5000);
  }
}

std::string Ms(double value) {
  if (std::isnan(value)) return "nan";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: startup-probe [--settle SECONDS] [--timeout SECONDS] -- COMMAND [ARGS...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  double settleMs = 1000.0;
  double timeoutMs = 30000.0;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string arg = argv[first];
    if (arg == "--") {
      ++first;
      break;
    }
    if ((arg == "--settle" || arg == "--timeout") && first + 1 < argc) {
      const double ms = std::strtod(argv[++first], nullptr) * 1000.0;
      (arg == "--settle" ? settleMs : timeoutMs) = ms;
    } else {
      Usage();
    }
  }
  if (first >= argc) Usage();

  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) {
    std::fprintf(stderr, "startup-probe: cannot open display\n");
    return 2;
  }
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
    std::fprintf(stderr, "startup-probe: the display has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXErrors);
  const int xfd = XConnectionNumber(dpy);
  fcntl(xfd, F_SETFD, FD_CLOEXEC);  // the child gets no share of our connection
  const Window root = XDefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);

  const double start = NowMs();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("startup-probe: fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::perror("startup-probe: exec");
    _exit(127);
  }

  std::set<Window> tracked;  // top-level windows with a Damage object
  Window mainWindow = None;
  double mapMs = NAN;
  double paintMs = NAN;
  bool exited = false;
  int status = 0;

  while (std::isnan(paintMs)) {
    while (XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      const double t = NowMs() - start;
      if (ev.type == CreateNotify && ev.xcreatewindow.parent == root && !ev.xcreatewindow.override_redirect) {
        XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
        tracked.insert(ev.xcreatewindow.window);
        XFlush(dpy);
      } else if (ev.type == MapNotify && mainWindow == None && ev.xmap.event == root &&
                 tracked.count(ev.xmap.window) != 0) {
        const auto pid = WindowPid(dpy, ev.xmap.window);
        // A window of a pixel or so is no main window: a Win32 program's
        // task-bar window (mapped under Wine, never drawn) is one.
        XWindowAttributes attributes{};
        const bool sized = XGetWindowAttributes(dpy, ev.xmap.window, &attributes) != 0 &&
                           attributes.width > 2 && attributes.height > 2;
        if ((!pid || *pid == child) && sized) {
          mainWindow = ev.xmap.window;
          mapMs = t;
        }
      } else if (ev.type == damageEvent + XDamageNotify) {
        XDamageNotifyEvent damage;
        std::memcpy(&damage, &ev, sizeof damage);
        if (damage.drawable == mainWindow && mainWindow != None) {
          paintMs = t;
          break;
        }
        // Acknowledge damage on other windows so that they may report again.
        XDamageSubtract(dpy, damage.damage, None, None);
      }
    }
    if (!std::isnan(paintMs)) break;
    if (waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      break;
    }
    if (NowMs() - start > timeoutMs) break;
    pollfd pfd{xfd, POLLIN, 0};
    poll(&pfd, 1, 20);
  }

  long rssKb = -1;
  long privateKb = -1;
  long cpuMs = -1;
  std::string ended = "early";
  if (!exited) {
    usleep(static_cast<useconds_t>(settleMs * 1000.0));
    rssKb = ReadVmRssKb(child);
    privateKb = ReadPrivateKb(child);
    cpuMs = ReadCpuMs(child);
    ended = "close";
    if (mainWindow != None) SendDeleteWindow(dpy, mainWindow);
    if (mainWindow == None || !WaitChild(child, 5000, status)) {
      ended = "term";
      kill(child, SIGTERM);
      if (!WaitChild(child, 3000, status)) {
        ended = "kill";
        kill(child, SIGKILL);
        WaitChild(child, 3000, status);
      }
    }
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("map_ms=%s paint_ms=%s rss_kb=%ld cpu_ms=%ld ended=%s exit=%d private_kb=%ld\n",
              Ms(mapMs).c_str(), Ms(paintMs).c_str(), rssKb, cpuMs, ended.c_str(), code, privateKb);
  XCloseDisplay(dpy);
  return (!std::isnan(paintMs) && ended == "close") ? 0 : 1;
}
