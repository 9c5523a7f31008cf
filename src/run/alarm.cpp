/*
 * Turns the timer ticks of an open alarm window into sounds, colour steps and log lines, and works
 * out the window's geometry. AlarmRun keeps only counters and the limit; the row is looked up
 * through the context's alarm row on each call. Start must come before the ticks because it resets
 * that state, and Finish ends the log group that LogOpening began.
 */
#include "run/alarm.h"

#include <algorithm>
#include <limits>

#include "run/log.h"
#include "run/log_lines.h"
#include "store/context.h"
#include "store/event_table.h"
#include "store/folder_text.h"
#include "store/row_words.h"

namespace pendulix {

bool AlarmPlaysWave(const Row& row) { return row[kSlotPlayWave] == kFlagOn; }

bool AlarmLoopsWave(const Row& row) {
  return AlarmPlaysWave(row) && AlarmFeaturesOf(row[kSlotStyle]).looped_wave;
}

int AlarmShutOffLimit(const Row& row) {
  const QString& text = row[kSlotMaxLength];
  if (text.isEmpty()) return 0;
  // A negative limit must become 0, which OnMinute takes as no limit; left negative, it would
  // close the window on the first minute.
  return std::max(0, SlotNumber(text));
}

void PlayAlarmWave(Context& context) {
  if (!context.table.Valid(context.alarm_row)) return;
  // A reference, not a copy, because the completed folder has to reach the table.
  Row& row = context.table.rows[context.alarm_row];
  ProcessServices& sound = context.desktop.processes;
  if (row[kSlotWaveFolder].isEmpty()) {
    sound.Beep();
    return;
  }
  // The completed folder goes back into the row, so the data file keeps it so.
  const QString folder = EnsureTrailingSlash(row, kSlotWaveFolder);
  sound.PlaySound(folder + row[kSlotWaveFile]);
}

AlarmColour AlarmColourOf(int step) {
  switch (step) {
    case 1:
      return {250, 0, 0};
    case 2:
      return {250, 250, 0};
    case 3:
      return {250, 250, 250};
    case 4:
      return {0, 250, 250};
    case 5:
      return {0, 0, 250};
    default:
      return {0, 0, 0};
  }
}

int NextAlarmColourStep(int step) { return step >= kAlarmColourSteps || step < 1 ? 1 : step + 1; }

AlarmLayout AlarmLayoutFor(int characters, int min_label_height, int max_window_height) {
  AlarmLayout l;
  l.window_width = kAlarmWindowWidth;
  l.client_width = kAlarmWindowWidth - kAlarmFrameWidth;
  l.label_left = kAlarmLabelMargin;
  l.label_top = kAlarmLabelMargin;
  l.label_width = l.client_width - 2 * kAlarmLabelMargin;

  // Counted in 64 bits: a huge text must not wrap round to a small (or negative) window.
  qint64 label = qint64(std::max(0, characters)) * kAlarmTwipsPerCharacter + kAlarmLabelExtra;
  // For 100 characters the label is 100 x 11 + 200 = 1300, the window 2550 high and the button top
  // 120 + 1300 + 187 = 1607.
  if (max_window_height > 0) label = std::min<qint64>(label, max_window_height - kAlarmBaseHeight);
  label = std::max<qint64>(label, min_label_height);
  // Leaves room for the base height, so the sum for the window height below cannot overflow int.
  label = std::min<qint64>(label, std::numeric_limits<int>::max() - kAlarmBaseHeight);
  l.label_height = static_cast<int>(label);

  l.window_height = kAlarmBaseHeight + l.label_height;
  l.client_height = l.window_height - kAlarmFrameHeight;
  l.button_width = kAlarmButtonWidth;
  l.button_height = kAlarmButtonHeight;
  l.button_left = (l.client_width - l.button_width) / 2;
  l.button_top = l.label_top + l.label_height + l.button_height / 2;
  return l;
}

Row AlarmRun::CurrentRow() const {
  if (!context_.table.Valid(context_.alarm_row)) return Row{};
  return context_.table.rows[context_.alarm_row];
}

void AlarmRun::LogOpening() {
  AppendLog(context_, AlarmOpenedGroup(context_.clock, CurrentRow()[kSlotDescription]));
}

void AlarmRun::Start() {
  colour_step_ = 1;
  shut_off_limit_ = AlarmShutOffLimit(CurrentRow());
  minute_count_ = 1;
  if (AlarmPlaysWave(CurrentRow())) {
    PlayAlarmWave(context_);
    AppendLog(context_, {PlayWaveLine(CurrentRow()[kSlotWaveFile])});
  }
}

AlarmRun::SecondTick AlarmRun::OnSecond() {
  SecondTick tick;
  const Row row = CurrentRow();
  if (AlarmFeaturesOf(row[kSlotStyle]).flashing) {
    tick.flash = true;
    tick.recolour = true;
    // The step moves before the colour is read, so the first tick after Start shows step 2,
    // yellow; red first comes on the sixth tick.
    colour_step_ = NextAlarmColourStep(colour_step_);
    tick.colour = AlarmColourOf(colour_step_);
  }
  if (AlarmLoopsWave(row)) PlayAlarmWave(context_);
  return tick;
}

bool AlarmRun::OnMinute() {
  if (shut_off_limit_ == 0) return false;
  // The count starts at 1, so the window closes on the tick whose number equals the limit: with 3,
  // two ticks raise the count to 3 and the third closes.
  if (minute_count_ < shut_off_limit_) {
    ++minute_count_;
    return false;
  }
  AppendLog(context_, {AlarmShutOffLine(context_.clock)});
  return true;
}

void AlarmRun::LogUserClose() { AppendLog(context_, {UserClosedAlarmLine(context_.clock)}); }

void AlarmRun::Finish() {
  AppendLog(context_, EndLogGroup());
  // Only a looped wave is stopped; one that plays once is left to run out.
  if (AlarmLoopsWave(CurrentRow())) context_.desktop.processes.StopSound();
}

}  // namespace pendulix
