#pragma once

#include <QString>
#include <algorithm>

namespace pendulix {

// The two values of WindowStyle. The start-up takes them exactly as written, the Startup menu's
// check marks in any case (Settings::opens_minimized, Settings::startup_menu_normal).
inline const QString kStyleNormal = QStringLiteral("Normal");
inline const QString kStyleMinimized = QStringLiteral("Minimized");
// The StopHelp value that hides the help and error lines, in any case.
inline const QString kStopHelpOn = QStringLiteral("True");
// The two values of Paused as written; any case of "True" reads as paused.
inline const QString kPausedOn = QStringLiteral("True");
inline const QString kPausedOff = QStringLiteral("False");

// How the scheduler gives processor time to other programs: the values of YieldToOthers.
enum class YieldMode { kNever = 0, kAlways = 1, kWhileQueued = 2 };

// The range of CheckFreq, in milliseconds between checks.
inline constexpr int kMinCheckFreqMs = 100;
inline constexpr int kMaxCheckFreqMs = 1000;
inline int ClampCheckFreq(int ms) { return std::clamp(ms, kMinCheckFreqMs, kMaxCheckFreqMs); }

// How far back RunMissed may reach, in hours: a week. A number outside 0..this is taken as 0,
// nothing caught up, rather than as a guess at what was meant.
inline constexpr int kMaxRunMissedHours = 168;
inline int ValidRunMissedHours(int hours) {
  return hours >= 0 && hours <= kMaxRunMissedHours ? hours : 0;
}
// The Notify value that sends alarms to the desktop's notifications too, in any case; it is
// written so. Any other text, or none, leaves alarms to their own window.
inline const QString kNotifyOn = QStringLiteral("True");
inline const QString kNotifyOff = QStringLiteral("False");

// The in-memory copy of the settings file, read once at start-up and written back on save and
// at exit. Defaults are those of a missing file.
struct Settings {
  QString window_style;
  QString data_file_path;
  QString data_file_name;
  QString error_message;
  QString edit_font_name;
  QString edit_font_size;
  QString pwd_message1;
  QString pwd_message2;
  int key_translate = 0;
  int keep_log = 0;
  QString stop_help;
  QString paused;
  int check_freq = 250;
  int yield_to_others = 0;
  int event_sort = 3;
  // Hours back from now within which items missed while the computer slept or Pendulix was not
  // running are run when it notices; 0 runs none.
  int run_missed = 0;
  // Non-zero: every alarm also goes to the desktop's notification service.
  int notify = 0;

  // YieldToOthers as a mode; a number that names none never yields.
  YieldMode yield_mode() const {
    switch (yield_to_others) {
      case 1:
        return YieldMode::kAlways;
      case 2:
        return YieldMode::kWhileQueued;
      default:
        return YieldMode::kNever;
    }
  }
  // Whether to give time to others now, given whether the termination queue holds programs.
  bool YieldsNow(bool programs_queued) const {
    const YieldMode mode = yield_mode();
    return mode == YieldMode::kAlways || (mode == YieldMode::kWhileQueued && programs_queued);
  }
  // CheckFreq within its range, as the scheduler uses it.
  int check_freq_ms() const { return ClampCheckFreq(check_freq); }
  // RunMissed as the scheduler uses it.
  int run_missed_hours() const { return ValidRunMissedHours(run_missed); }
  bool notifies() const { return notify != 0; }
  // Whether the main window opens minimized at start-up.
  bool opens_minimized() const { return window_style == kStyleMinimized; }
  // Whether Options > Startup checks Normal (else Minimized): an empty style opens the window
  // normal but shows Minimized checked until the user picks one.
  bool startup_menu_normal() const {
    return window_style.compare(kStyleNormal, Qt::CaseInsensitive) == 0;
  }
  // Whether scheduling is paused: nothing falls due until it is resumed.
  bool scheduling_paused() const { return paused.compare(kPausedOn, Qt::CaseInsensitive) == 0; }
  void SetSchedulingPaused(bool on) { paused = on ? kPausedOn : kPausedOff; }
  // Whether StopHelp hides the help and error lines.
  bool help_lines_hidden() const {
    return stop_help.compare(kStopHelpOn, Qt::CaseInsensitive) == 0;
  }
};

}  // namespace pendulix
