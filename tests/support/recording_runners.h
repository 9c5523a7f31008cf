#pragma once

#include <QStringList>
#include <functional>

#include "schedule/runners.h"
#include "store/context.h"

namespace pendulix::testing {

// Records which runner ran, for which row and when; `during` is what the runner does meanwhile
// (waits, edits the table).
class RecordingRunners : public Runners {
 public:
  explicit RecordingRunners(Context& context) : context_(context) {}
  void DoEvent() override { Record("Event", context_.current_row); }
  void DoTask() override { Record("Task", context_.current_row); }
  void DoMultiList() override { Record("Multi", context_.current_row); }
  void ShowAlarm() override { Record("Alarm", context_.alarm_row); }
  void NoteMissedRun(const Row&, int row_index, WallSecond missed_at) override {
    missed << QStringLiteral("%1 %2").arg(row_index).arg(
        QTime::fromMSecsSinceStartOfDay(SecondOfDay(missed_at) * 1000)
            .toString(QStringLiteral("hh:mm:ss")));
  }

  QStringList runs;    // "Event 3 12:00:05"
  QStringList calls;   // "Event 3": the same without the time
  QStringList missed;  // "3 08:30:00": row 3, missed at 08:30:00, was run
  std::function<void()> during;
  bool busy_while_running = true;

 private:
  void Record(const char* what, int row) {
    calls << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(row);
    runs << calls.back() + QLatin1Char(' ') +
                context_.clock.Now().toString(QStringLiteral("hh:mm:ss"));
    busy_while_running = busy_while_running && context_.scheduler_busy;
    if (during) during();
  }
  Context& context_;
};

}  // namespace pendulix::testing
