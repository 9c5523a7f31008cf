#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "schedule/due_check.h"
#include "store/context.h"

namespace pendulix {

// The one repeating timer that drives everything: each tick services the termination queue,
// runs the due check, refreshes the clock text and, when asked, gives time to other programs.
// Ticks are aligned to the start of each second (at 0, 250, 500 and 750 ms for 250), so an item
// starts right at its second instead of up to a whole interval late.
class SchedulerTick : public QObject {
  Q_OBJECT

 public:
  // Hooks into the termination queue: whether it holds programs, and its service.
  struct Queue {
    std::function<bool()> has_programs = [] { return false; };
    std::function<void()> service = [] {};
  };

  SchedulerTick(Context& context, DueCheck& due_check, Queue queue, QObject* parent = nullptr);

  // Starts (or restarts, after a change of CheckFreq) and stops the timer.
  void Start();
  void Stop();
  bool Running() const { return running_; }

  // One tick. Called by the timer; tests call it directly.
  void Tick();
  // `UpdateClockLabel`: shows the clock text when it has changed (so at most once a second).
  void UpdateClockLabel();
  // How long to wait from `ms_in_second` (0..999) to the next tick for an interval of `freq`.
  static int DelayToNextTick(int ms_in_second, int freq);
  // " Mon, 12/21/98  09:05:07"
  static QString ClockText(const QDateTime& now);

 private:
  void ScheduleNextTick();

  Context& context_;
  DueCheck& due_check_;
  Queue queue_;
  QTimer timer_;
  QString last_clock_text_;
  qint64 last_clock_second_ = 0;  // the wall second of that text
  bool running_ = false;
};

}  // namespace pendulix
