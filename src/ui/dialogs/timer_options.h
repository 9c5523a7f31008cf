#pragma once

#include <QDialog>
#include <functional>

#include "store/settings.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLineEdit;

namespace pendulix {

class Context;
class FormHelp;

// The timer options (frmTimer): how often the scheduler checks for due items (CheckFreq) and
// how it gives time to other programs (YieldToOthers), how far back missed items are caught up
// (RunMissed) and whether alarms also go to the desktop's notifications (Notify). Each opening
// starts from the settings; OK stores both and restarts the scheduler's timer at once; Cancel and
// Esc change nothing.
class TimerOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  // `restart_timer` is called after OK has stored a new CheckFreq.
  TimerOptionsDialog(Context& context, QWidget* main_window,
                     std::function<void()> restart_timer = {});

  QLineEdit* FrequencyBox() const { return frequency_box_; }
  QComboBox* YieldList() const { return yield_list_; }
  QSpinBox* RunMissedBox() const { return run_missed_box_; }
  QCheckBox* NotifyBox() const { return notify_box_; }
  int WorkingFrequency() const { return working_frequency_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A frequency outside 100..1000 is refused: the setting comes back, with a message, and the
  // box keeps the focus. True when the working frequency may stand.
  bool CheckFrequency();
  void Ok();

  Context& context_;
  std::function<void()> restart_timer_;
  QLineEdit* frequency_box_ = nullptr;
  QComboBox* yield_list_ = nullptr;
  int working_frequency_ = 0;
  YieldMode working_yield_ = YieldMode::kNever;
  QSpinBox* run_missed_box_ = nullptr;
  QCheckBox* notify_box_ = nullptr;
  int working_run_missed_ = 0;
  bool working_notify_ = false;
};

// Opens the timer options modally over the main window. True when they were changed with OK.
bool RunTimerOptions(Context& context, QWidget* main_window,
                     const std::function<void()>& restart_timer);

}  // namespace pendulix
