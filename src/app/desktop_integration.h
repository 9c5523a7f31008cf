#pragma once

#include <memory>

namespace pendulix {

class Context;
class DueCheck;
class MainWindow;
class PauseScheduling;
class RaiseListener;
class SchedulerTick;
class TrayIcon;

// How the desktop reaches the running Pendulix besides its window: the tray icon naming the
// next item due, the At Login item of Options > Startup, and a second start bringing the window
// to the front. Lives as long as the main window.
class DesktopIntegration {
 public:
  DesktopIntegration(MainWindow& window, Context& context, DueCheck& due_check,
                     PauseScheduling& pause, SchedulerTick& tick);
  ~DesktopIntegration();
  DesktopIntegration(const DesktopIntegration&) = delete;
  DesktopIntegration& operator=(const DesktopIntegration&) = delete;

 private:
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<RaiseListener> raise_;
};

}  // namespace pendulix
