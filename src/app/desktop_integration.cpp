/*
 * Connects the running program to the tray, the login item and the socket a second start uses.
 * Each Planned signal of the scheduler tick refreshes the tray icon, whose text comes from a
 * NextItemSource. The callbacks hold the window and context by reference, so both must outlive the
 * DesktopIntegration.
 */
#include "app/desktop_integration.h"

#include <QAction>

#include "app/instance_raise.h"
#include "schedule/due_check.h"
#include "schedule/next_run.h"
#include "schedule/scheduler_tick.h"
#include "store/context.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_names.h"
#include "ui/startup/at_login_item.h"
#include "ui/tray/bring_to_front.h"
#include "ui/tray/tray_icon.h"

namespace pendulix {

NextItemSource::NextItemSource(Context& context, DueCheck& due_check)
    : context_(context), due_check_(due_check) {}

std::optional<NextItem> NextItemSource::operator()() {
  const std::optional<DueCheck::Upcoming> upcoming = due_check_.PlannedUpcoming();
  // The planned row is checked against the table before it is used as an index.
  if (!upcoming || !context_.table.Valid(upcoming->row)) return std::nullopt;
  const Row& row = context_.table.rows[upcoming->row];
  // The address of the rows is only compared, never followed.
  const Known now_known{upcoming->row, upcoming->second, context_.table.generation,
                        context_.table.rows.data()};
  // An empty `known_` differs from any value, so the first call works the moment out. A result of
  // no moment is kept as well.
  if (known_ != now_known) {
    known_ = now_known;
    // The moment the clock really shows it: a due second in the hour summer time skips is not
    // what comes next.
    moment_ = NextRun(row, context_.clock.Now());
  }
  if (!moment_) return std::nullopt;
  return NextItem{row[kSlotDescription], *moment_};
}

DesktopIntegration::DesktopIntegration(MainWindow& window, Context& context, DueCheck& due_check,
                                       PauseScheduling& pause, SchedulerTick& tick) {
  // The shared pointer lets every copy of this callback use one NextItemSource, and so one
  // remembered moment.
  auto next = [source = std::make_shared<NextItemSource>(context, due_check)] {
    return (*source)();
  };
  // Exit from the tray is File > Exit, with its questions and its protection.
  auto exit = [&window] {
    if (auto* item = window.findChild<QAction*>(QLatin1String(names::kExit))) item->trigger();
  };
  tray_ = std::make_unique<TrayIcon>(window, context, next, exit);
  tray_->AddScheduleItems(pause, [&window] { window.NextRuns(); });
  // With the tray icon as receiver, Qt drops the connection when the icon is destroyed.
  QObject::connect(&tick, &SchedulerTick::Planned, tray_.get(), &TrayIcon::Refresh);
  AddAtLoginItem(window, context);
  raise_ = std::make_unique<RaiseListener>(context.program_folder,
                                           [&window, &context] { BringToFront(window, context); });
}

DesktopIntegration::~DesktopIntegration() = default;

}  // namespace pendulix
