#include "desktop/x11/x11_show_command.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "desktop/process_services.h"
#include "desktop/process_tree.h"
#include "desktop/x11/x11_window_services.h"

// Xlib last: its macros (None, Bool, Status) clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "desktop/x11/xlib_support.h"

namespace pendulix {
namespace {

// Most windows appear within a few seconds, so the first seconds are watched closely; a program
// may take much longer (a large one starting on a busy machine), and is still watched, less
// often, for as long as it runs without a window, up to a bound for one that never shows any.
constexpr int kQuickPollMilliseconds = 50;
constexpr int kQuickMilliseconds = 5000;
constexpr int kSlowPollMilliseconds = 250;
constexpr int kGiveUpMilliseconds = 120000;

struct PendingLaunch {
  qint64 pid = 0;
  int show = kShowNormal;
  Window previous_active = 0;  // the window that had the focus at the launch
  ProcessHandle process = 0;   // on the launched process; 0 when none could be had
  QElapsedTimer age;
};

bool IsShowCommand(int show) {
  return show == kShowHidden || show == kShowNormal || show == kShowMinimized ||
         show == kShowMaximized || show == kShowMinimizedNoActivate;
}

}  // namespace

struct X11ShowCommand::State {
  X11WindowServices& windows;
  ProcessServices& processes;
  Atoms atoms;
  bool interned = false;
  std::vector<PendingLaunch> pending;
  QTimer timer;

  State(X11WindowServices& w, ProcessServices& p) : windows(w), processes(p) {}
  ~State() { DropAll(); }

  void DropAll() {
    for (const PendingLaunch& launch : pending) {
      if (launch.process != 0) processes.CloseHandle(launch.process);
    }
    pending.clear();
  }

  Display* Connection() {
    Display* display = windows.XDisplay();
    if (display != nullptr && !interned) {
      atoms.Intern(display);
      interned = true;
    }
    return display;
  }

  // Called by the timer while launches wait for their windows.
  void Poll() {
    Display* display = Connection();
    if (display == nullptr) DropAll();
    if (!pending.empty()) {
      const Window root = DefaultRootWindow(display);
      const std::vector<unsigned long> clients =
          ReadLongs(display, root, atoms[kNetClientList], XA_WINDOW);
      for (auto it = pending.begin(); it != pending.end();) {
        const Window window = WindowOf(display, clients, it->pid);
        if (window != 0) Apply(display, root, window, *it);
        // A launcher may end before the program it started shows its window: the watch ends
        // only when nothing of the launched process group runs any more.
        const bool ended = it->process != 0 && !processes.GroupRuns(it->process);
        if (window != 0 || ended || it->age.elapsed() > kGiveUpMilliseconds) {
          if (it->process != 0) processes.CloseHandle(it->process);
          it = pending.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (pending.empty()) {
      timer.stop();
      return;
    }
    const bool quick = std::any_of(pending.begin(), pending.end(), [](const PendingLaunch& p) {
      return p.age.elapsed() < kQuickMilliseconds;
    });
    timer.setInterval(quick ? kQuickPollMilliseconds : kSlowPollMilliseconds);
  }

  Window WindowOf(Display* display, const std::vector<unsigned long>& clients, qint64 pid) {
    for (const unsigned long window : clients) {
      const auto pids = ReadLongs(display, window, atoms[kNetWmPid], XA_CARDINAL);
      if (!pids.empty() && BelongsToLaunch(processes, static_cast<qint64>(pids.front()), pid)) {
        return window;
      }
    }
    return 0;
  }

  // Asks the window manager, as a pager would, to bring `window` to the front with the focus.
  // A launch that no click started may otherwise be kept in the background by focus-stealing
  // prevention, and the keystrokes meant for the program would go elsewhere.
  void Activate(Display* display, Window root, Window window) {
    SendEwmhRequest(display, root, window, atoms[kNetActiveWindow], kSourcePager, CurrentTime, 0);
  }

  void Apply(Display* display, Window root, Window window, const PendingLaunch& launch) {
    ErrorTrap trap(display, true);
    const int screen = DefaultScreen(display);
    switch (launch.show) {
      case kShowHidden:
        // A withdrawn window is unmapped and dropped by the window manager, like a hidden one.
        XWithdrawWindow(display, window, screen);
        break;
      case kShowMaximized:
        SendEwmhRequest(display, root, window, atoms[kNetWmState], kStateAdd,
                        static_cast<long>(atoms[kNetWmStateMaximizedVert]),
                        static_cast<long>(atoms[kNetWmStateMaximizedHorz]), kSourceApplication);
        Activate(display, root, window);
        break;
      case kShowNormal:
        Activate(display, root, window);
        break;
      case kShowMinimized:
        XIconifyWindow(display, window, screen);
        break;
      case kShowMinimizedNoActivate:
        XIconifyWindow(display, window, screen);
        // The window manager has already activated the new window when it appeared; hand the
        // focus back to the window that had it before the launch.
        if (launch.previous_active != 0 && launch.previous_active != window) {
          Activate(display, root, launch.previous_active);
        }
        break;
      default:
        break;
    }
  }
};

X11ShowCommand::X11ShowCommand(X11WindowServices& windows, ProcessServices& processes)
    : state_(std::make_unique<State>(windows, processes)) {
  state_->timer.setInterval(kQuickPollMilliseconds);
  QObject::connect(&state_->timer, &QTimer::timeout, [state = state_.get()] { state->Poll(); });
}

X11ShowCommand::~X11ShowCommand() = default;

void X11ShowCommand::ApplyWhenMapped(qint64 pid, int show) {
  if (pid <= 0 || !IsShowCommand(show) || QCoreApplication::instance() == nullptr) return;
  Display* display = state_->Connection();
  if (display == nullptr) return;
  PendingLaunch launch;
  launch.pid = pid;
  launch.show = show;
  const auto active =
      ReadLongs(display, DefaultRootWindow(display), state_->atoms[kNetActiveWindow], XA_WINDOW);
  launch.previous_active = active.empty() ? 0 : active.front();
  launch.process = state_->processes.OpenProcess(pid);
  launch.age.start();
  state_->pending.push_back(launch);
  if (!state_->timer.isActive() || state_->timer.interval() != kQuickPollMilliseconds) {
    state_->timer.start(kQuickPollMilliseconds);
  }
}

}  // namespace pendulix
