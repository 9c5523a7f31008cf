#pragma once

#include <QDateTime>
#include <memory>
#include <optional>

#include "schedule/due_check.h"
#include "ui/tray/tray_icon.h"

namespace pendulix {

class Context;
class MainWindow;
class PauseScheduling;
class RaiseListener;
class SchedulerTick;

// What the tray's tooltip names: the item the due check plans next, and the moment the clock
// shows it. Asked after every tick; the moment is worked out again only for another planned
// item (another row or second, or a changed table), since working it out walks the row's rule
// through the local time zone, the dearest part of an idle second after the clock's text.
class NextItemSource {
 public:
  NextItemSource(Context& context, DueCheck& due_check);
  std::optional<NextItem> operator()();

 private:
  struct Known {
    int row = -1;
    DueCheck::WallSecond second = 0;
    quint64 generation = 0;
    const void* rows = nullptr;
    bool operator==(const Known&) const = default;
  };
  Context& context_;
  DueCheck& due_check_;
  std::optional<Known> known_;
  std::optional<QDateTime> moment_;
};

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
