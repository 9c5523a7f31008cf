#pragma once

#include <QString>
#include <optional>

namespace pendulix {

enum class Buttons { kOk, kYesNo, kYesNoCancel };
enum class Icon { kNone, kQuestion, kExclamation, kInformation, kCritical };
enum class Answer { kOk, kYes, kNo, kCancel };

// What a question looks like; the default button is the last one (No, or Cancel) unless said.
struct Question {
  QString text;
  QString title;
  Buttons buttons = Buttons::kYesNo;
  Icon icon = Icon::kQuestion;
  bool default_first = false;  // true: Yes (or OK) is the default button
};

// A folder (with its trailing slash) and a file name picked in the path chooser.
struct PathChoice {
  QString folder;
  QString file;
};

// What the core needs from the user interface. The real host is the main window; the test host
// answers from a script and records what it was shown.
class Host {
 public:
  virtual ~Host() = default;

  // Lets pending events (timers, input, painting) run once, then returns.
  virtual void ProcessEvents() = 0;
  // Waits while letting events run. Returns at once for 0 or less.
  virtual void WaitSeconds(double seconds) = 0;
  // A modal message box.
  virtual Answer Ask(const Question& question) = 0;
  // The path chooser, modal, in one of its modes ("SP", "RP", "WD", "CL", "WF", "EF", "FO", "FS").
  // nullopt when the user cancels.
  virtual std::optional<PathChoice> ChoosePath(const QString& mode, const QString& folder,
                                               const QString& file) = 0;

  // The main window's lines.
  virtual void SetActivityLine(const QString& text) = 0;
  virtual void SetStatusLine(const QString& text) = 0;
  // Shows an error text on the error line (the host appends the remove hint); empty clears it.
  virtual void SetErrorLine(const QString& text) = 0;
  // The main window's date/time box.
  virtual void SetClockText(const QString& text) {}
  // Whether that box needs a tick every second: it can be seen (the main window shown, not
  // minimised or hidden) and does not draw its own seconds.
  virtual bool ClockShown() const { return true; }

  // The hourglass pointer on (true) or off.
  virtual void SetBusyPointer(bool busy) = 0;
  // Opens the alarm window for the alarm row, without waiting.
  virtual void ShowAlarmWindow() = 0;
  // Ends the program at once, without any further saving.
  virtual void CloseProgram() = 0;
  // True once the program has been asked to end; long runs stop starting new work then.
  virtual bool Closing() const { return false; }
};

}  // namespace pendulix
