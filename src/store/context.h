#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "desktop/desktop.h"
#include "store/clock.h"
#include "store/event_table.h"
#include "store/file_stamp.h"
#include "store/host.h"
#include "store/settings.h"
#include "store/termination_queue_table.h"

namespace pendulix {

// What the command line asked for, besides a data file.
struct StartupRequest {
  bool list_present = false;    // /R was given
  QStringList list;             // its item numbers, as text, in order
  bool exit_requested = false;  // /X was given
  int exit_delay = 0;           // seconds
};

// The program-wide state: one object for the whole run, handed to everything that needs it.
// Runners take no arguments and read the current row from here.
class Context {
 public:
  Context(Clock& clock, Host& host, Desktop& desktop)
      : clock(clock), host(host), desktop(desktop) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Clock& clock;
  Host& host;
  Desktop& desktop;

  EventTable table;
  Row edit_buffer;
  int current_row = 0;
  int alarm_row = 0;
  bool unsaved_changes = false;
  QString command_line_data_file;
  // The data file path whose read failed (it could not be read, or it is no data file): the
  // table shown is not its content, so the file is only written after the user has said so.
  // Empty when the last load read its file.
  QString unreadable_data_file;
  // The data file as this program last read or wrote it: a save that would replace what
  // someone else wrote since (another Pendulix on the same file) asks first.
  FileStamp data_file_stamp;
  QString program_folder;  // always ends with '/'
  Settings settings;
  StartupRequest startup;

  bool scheduler_busy = false;
  bool startup_flag = false;
  bool first_load = false;
  bool protection_active = false;
  // Set while the main window is off the screen for protection; nothing may bring it back then
  // but lifting the protection.
  bool window_hidden = false;
  // The ten protection values; empty until protection is read from its file.
  QStringList protection;
  // Set when the password file was there but could not be read: the row is the default one,
  // and the file is only written over by the user's explicit OK in Password Options.
  bool password_file_unread = false;
  // Writes the protection values to their file (that writer stands above the store); empty
  // where there is none to write, as in tests of the store alone.
  std::function<bool()> write_password_file;
  // Whether the end of the main loop saves everything. File > Exit, the "Exit Pendulix" task
  // and /X end the program themselves and clear it.
  bool save_at_end = true;
  QString application_title = QStringLiteral("Pendulix " PENDULIX_VERSION);
  // The program file of the window line last clicked in the window picker; it outlives the
  // picker, so that the event editor can offer that program as the one to reload.
  QString picked_program_file;
  // The programs that Event runs launched and that are to be closed when their time is up.
  TerminationQueue termination_queue;
  // The main window's clock refresh (`UpdateClockLabel`), for routines that wait long enough
  // to hold up the tick; empty until the scheduler tick exists.
  std::function<void()> update_clock;
  // Set by the due check for an Event it starts: what can wait until the program has been
  // started (waking a blanked screen, writing the record of the last second checked), done by
  // the run then (or once the program is found not to start), so that none of it holds up the
  // start. Empty otherwise.
  std::function<void()> after_program_start;

  // The settings file and the default data file live in the program folder.
  QString SettingsFile() const { return program_folder + QStringLiteral("pendulix.ini"); }

  // Tells the user of an error: the report is stored as ErrorMessage (so that it survives a
  // restart) and shown on the error line. Every error report goes through here.
  void ReportError(const QString& text);
  // A numbered report (ErrorReportText); `place` is e.g. "Sub Main" or "frmEvent.Load".
  void ReportError(int number, const QString& description, const QString& place);
  // The same with the number's own description.
  void ReportError(int number, const QString& place);
};

// " Error #53 File not found In Sub Main"
QString ErrorReportText(int number, const QString& description, const QString& place);

}  // namespace pendulix
