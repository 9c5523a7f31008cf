#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "desktop/error_numbers.h"

namespace pendulix {

// An opaque handle of an opened process; 0 means none.
using ProcessHandle = quint32;

// How a launched program's first window is shown.
enum ShowCommand : int {
  kShowHidden = 0,
  kShowNormal = 1,
  kShowMinimized = 2,
  kShowMaximized = 3,
  kShowMinimizedNoActivate = 7,
};

// The exit code of a process that still runs.
inline constexpr int kStillActive = 259;

struct LaunchResult {
  qint64 pid = 0;  // the new process; 0 on failure
  int error = 0;   // 0 on success, else kErrorFileNotFound, kErrorPathFileAccess, ...
};

struct MemoryStatus {
  quint64 physical_available = 0;  // bytes
  quint64 virtual_available = 0;   // bytes
};

// The session ends that EndSession may ask for.
enum SessionEnd : int {
  kLogOff = 0,
  kShutDown = 1,
  kReboot = 2,
  kPowerOff = 8,
};

// Process, session, sound and system operations. Like the window services, they fail softly.
class ProcessServices {
 public:
  virtual ~ProcessServices() = default;

  // Starts `program` (a full path) with `parameters` (one text, split like a shell's words but
  // never passed to a shell) in `working_folder` (empty: the current one), and applies `show` to
  // the program's first window once it appears.
  virtual LaunchResult Launch(const QString& program, const QString& parameters,
                              const QString& working_folder, int show) = 0;
  // Opens a document with the program registered for its type. Above kDocumentOpenedAbove:
  // opened; kOpenFileNotFound: the file is missing; kOpenNoAssociation: no program is registered
  // for it; other results up to kDocumentOpenedAbove: other errors.
  virtual int OpenDocument(const QString& file, const QString& working_folder, int show) = 0;

  // A handle on a running process, safe against the reuse of its pid; 0 when there is none.
  virtual ProcessHandle OpenProcess(qint64 pid) = 0;
  // kStillActive while the process runs, else its exit code (0 when unknown).
  virtual int ExitCode(ProcessHandle process) = 0;
  // True while the process runs, or, when it leads a process group of its own (every program we
  // start does), while a process of that group still does: a launcher that starts the real
  // program and ends leaves that program running in its group.
  virtual bool GroupRuns(ProcessHandle process) = 0;
  // Asks the process, and the processes it started, to end (SIGTERM).
  virtual void Terminate(ProcessHandle process) = 0;
  // Ends the process, and the processes it started, at once (SIGKILL): for one that did not
  // end when asked.
  virtual void Kill(ProcessHandle process) = 0;
  virtual void CloseHandle(ProcessHandle process) = 0;
  // The process that started `pid`; 0 when unknown.
  virtual qint64 ParentProcess(qint64 pid) = 0;
  // The process group of `pid`; 0 when unknown.
  virtual qint64 ProcessGroup(qint64 pid) = 0;

  // Asks the session manager to end the session in the given way, never forcing it. True when
  // the request was accepted.
  virtual bool EndSession(int how) = 0;
  // Whether the session manager offers that end to this user at all (perhaps after asking for
  // a password), so that nobody schedules an end that can never happen.
  virtual bool CanEndSession(int how) = 0;

  // Starts playing a wave file without waiting; does nothing while another sound plays.
  virtual void PlaySound(const QString& wave_file) = 0;
  // Stops the playing sound.
  virtual void StopSound() = 0;
  // A short system sound.
  virtual void Beep() = 0;

  virtual MemoryStatus Memory() = 0;
  // Free bytes for the user on the volume that holds `path`; nullopt on failure.
  virtual std::optional<quint64> DiskFree(const QString& path) = 0;

  // Pauses the program's thread.
  virtual void Sleep(int milliseconds) = 0;

  // The name of the ordinary file at `full_name` (folder and name); empty when there is none.
  // The name is matched without regard to case when no file has exactly that name, and the
  // name on disk is returned.
  virtual QString FileLookup(const QString& full_name) = 0;
};

}  // namespace pendulix
