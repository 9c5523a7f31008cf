#include "desktop/x11/x11_show_command.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <vector>

#include "desktop/process_services.h"

// Xlib last: its macros (None, Bool, Status) clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "desktop/x11/ewmh_request.h"

namespace pendulix {
namespace {

constexpr int kPollMilliseconds = 50;
constexpr int kGiveUpMilliseconds = 5000;
// How many parents up the process tree a window's process may be from the launched one (a
// launcher script that starts the real program, for example).
constexpr int kMaxProcessDepth = 8;

// Xlib's error handler is global. The windows we look at belong to other programs and may go
// away between two requests, so the requests of our connection run with their errors swallowed,
// while errors of any other connection still reach the handler that was there before.
Display* g_trapped_display = nullptr;
XErrorHandler g_previous_handler = nullptr;

int SwallowErrors(Display* display, XErrorEvent* event) {
  if (display == g_trapped_display) return 0;
  return g_previous_handler ? g_previous_handler(display, event) : 0;
}

class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    saved_display_ = g_trapped_display;
    g_trapped_display = display;
    saved_handler_ = XSetErrorHandler(SwallowErrors);
    if (saved_handler_ != SwallowErrors) g_previous_handler = saved_handler_;
  }
  ~ErrorTrap() {
    // Requests without replies report their errors late: collect them while the trap stands.
    XSync(display_, False);
    XSetErrorHandler(saved_handler_);
    g_trapped_display = saved_display_;
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  Display* display_;
  Display* saved_display_ = nullptr;
  XErrorHandler saved_handler_ = nullptr;
};

// The parent of a process, from /proc/PID/stat (the name field may hold blanks and brackets,
// so the fields are counted from its closing bracket); 0 when unknown.
qint64 ParentProcess(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray stat = file.readAll();
  const int close = stat.lastIndexOf(')');
  if (close < 0) return 0;
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

bool IsSameOrDescendant(qint64 candidate, qint64 ancestor) {
  for (int depth = 0; candidate > 1 && depth <= kMaxProcessDepth; ++depth) {
    if (candidate == ancestor) return true;
    candidate = ParentProcess(candidate);
  }
  return false;
}

std::vector<unsigned long> CardinalList(Display* display, Window window, Atom property, Atom type) {
  std::vector<unsigned long> values;
  Atom actual_type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 65536, False, type, &actual_type, &format,
                         &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (actual_type == type && format == 32) {
      const auto* longs = reinterpret_cast<const unsigned long*>(data);
      values.assign(longs, longs + count);
    }
    XFree(data);
  }
  return values;
}

// Waits on the event loop for the launched program's first window and then applies the show
// command to it once. It deletes itself when done or when it gives up.
class ShowCommandWatcher : public QObject {
 public:
  ShowCommandWatcher(Display* display, qint64 pid, int show)
      : QObject(QCoreApplication::instance()), display_(display), pid_(pid), show_(show) {
    root_ = DefaultRootWindow(display_);
    client_list_ = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    wm_pid_ = XInternAtom(display_, "_NET_WM_PID", False);
    active_window_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    {
      ErrorTrap trap(display_);
      const auto active = CardinalList(display_, root_, active_window_, XA_WINDOW);
      previous_active_ = active.empty() ? 0 : active.front();
    }
    elapsed_.start();
    connect(&timer_, &QTimer::timeout, this, &ShowCommandWatcher::Poll);
    timer_.start(kPollMilliseconds);
  }
  ~ShowCommandWatcher() override { XCloseDisplay(display_); }

 private:
  void Poll() {
    const Window window = FindWindow();
    if (window != 0) {
      Apply(window);
      timer_.stop();
      deleteLater();
    } else if (elapsed_.elapsed() > kGiveUpMilliseconds) {
      timer_.stop();
      deleteLater();
    }
  }

  Window FindWindow() {
    ErrorTrap trap(display_);
    for (const unsigned long window : CardinalList(display_, root_, client_list_, XA_WINDOW)) {
      const auto pids = CardinalList(display_, window, wm_pid_, XA_CARDINAL);
      if (!pids.empty() && IsSameOrDescendant(static_cast<qint64>(pids.front()), pid_)) {
        return window;
      }
    }
    return 0;
  }

  void SendToRoot(Window window, Atom message, long l0, long l1, long l2, long l3) {
    SendEwmhRequest(display_, root_, window, message, l0, l1, l2, l3);
  }

  // Asks the window manager, as a pager would, to bring `window` to the front with the focus.
  // A launch that no click started may otherwise be kept in the background by focus-stealing
  // prevention, and the keystrokes meant for the program would go elsewhere.
  void Activate(Window window) {
    constexpr long kSourcePager = 2;
    SendToRoot(window, active_window_, kSourcePager, CurrentTime, 0, 0);
  }

  void Apply(Window window) {
    ErrorTrap trap(display_);
    const int screen = DefaultScreen(display_);
    switch (show_) {
      case kShowHidden:
        // A withdrawn window is unmapped and dropped by the window manager, like a hidden one.
        XWithdrawWindow(display_, window, screen);
        break;
      case kShowMaximized: {
        constexpr long kAdd = 1;
        constexpr long kSourceApplication = 1;
        SendToRoot(window, XInternAtom(display_, "_NET_WM_STATE", False), kAdd,
                   static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                   static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
                   kSourceApplication);
        Activate(window);
        break;
      }
      case kShowNormal:
        Activate(window);
        break;
      case kShowMinimized:
        XIconifyWindow(display_, window, screen);
        break;
      case kShowMinimizedNoActivate:
        XIconifyWindow(display_, window, screen);
        // The window manager has already activated the new window when it appeared; hand the
        // focus back to the window that had it before the launch.
        if (previous_active_ != 0 && previous_active_ != window) Activate(previous_active_);
        break;
      default:
        break;
    }
    XFlush(display_);
  }

  Display* display_;
  qint64 pid_;
  int show_;
  Window root_ = 0;
  Atom client_list_ = 0;
  Atom wm_pid_ = 0;
  Atom active_window_ = 0;
  unsigned long previous_active_ = 0;
  QElapsedTimer elapsed_;
  QTimer timer_;
};

}  // namespace

void ApplyShowCommandWhenMapped(qint64 pid, int show) {
  if (pid <= 0 || QCoreApplication::instance() == nullptr) return;
  if (show != kShowHidden && show != kShowNormal && show != kShowMinimized &&
      show != kShowMaximized && show != kShowMinimizedNoActivate) {
    return;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  // It deletes itself when it has applied the command or given up, or goes with the application.
  new ShowCommandWatcher(display, pid, show);
}

}  // namespace pendulix
