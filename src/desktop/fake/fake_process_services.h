#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "desktop/process_services.h"

namespace pendulix {

// A scriptable stand-in for the process, session, sound and system services. Tests say which
// programs exist and how their processes behave, and read back what was asked of it. Nothing
// real is started, ended, played or slept.
class FakeProcessServices : public ProcessServices {
 public:
  struct LaunchCall {
    QString program;
    QString parameters;
    QString working_folder;
    int show = 0;
  };
  struct OpenCall {
    QString file;
    QString working_folder;
    int show = 0;
  };

  // Launches of `program` succeed from now on; the new process runs until EndProcess, or ends
  // by itself after `exit_code_calls` calls of ExitCode when that is not negative. Launches of
  // programs never added fail with kErrorFileNotFound.
  void AddProgram(const QString& program, int exit_code_calls = -1);
  // Launches of `program` fail with `error` (kErrorPathFileAccess, ...).
  void FailProgram(const QString& program, int error);
  // A running process that no launch started (another program's window, say, or, with a
  // `parent`, one that a launched program started); its pid. It is in `group` when that is
  // given, else in a group of its own, as every launched process is. A program that a launched
  // launcher started and left behind has parent 1 and the launched pid as its group.
  qint64 AddProcess(int exit_code_calls = -1, qint64 parent = 0, qint64 group = 0);
  // Ends a process, which then reports `exit_code`.
  void EndProcess(qint64 pid, int exit_code = 0);
  bool IsRunning(qint64 pid) const;
  // The pid that the last successful launch returned; 0 when there was none.
  qint64 last_pid() const { return last_pid_; }
  // How many handles are open (OpenProcess without CloseHandle).
  int open_handles() const { return static_cast<int>(handles_.size()); }

  // The result of opening `file`. Without one, a file that exists (AddFile) opens with 42 and
  // any other gives 2.
  void SetDocumentResult(const QString& file, int result);

  // A file that FileLookup finds (full name, matched without regard to case in its folder).
  void AddFile(const QString& full_name);
  // Whether FileLookup also finds the files on the real file system, for tests whose code writes
  // the files it later looks up (a saved data file, say).
  bool find_files_on_disk = false;

  // Ends the sound that plays, as if it had come to its end.
  void FinishSound() { playing.clear(); }

  // ProcessServices
  LaunchResult Launch(const QString& program, const QString& parameters,
                      const QString& working_folder, int show) override;
  int OpenDocument(const QString& file, const QString& working_folder, int show) override;
  ProcessHandle OpenProcess(qint64 pid) override;
  int ExitCode(ProcessHandle process) override;
  bool GroupRuns(ProcessHandle process) override;
  void Terminate(ProcessHandle process) override;
  void Kill(ProcessHandle process) override;
  void CloseHandle(ProcessHandle process) override;
  qint64 ParentProcess(qint64 pid) override;
  qint64 ProcessGroup(qint64 pid) override;
  bool EndSession(int how) override;
  bool CanEndSession(int how) override { return !unavailable_session_ends.contains(how); }
  void PlaySound(const QString& wave_file) override;
  void StopSound() override;
  void Beep() override;
  MemoryStatus Memory() override;
  std::optional<quint64> DiskFree(const QString& path) override;
  void Sleep(int milliseconds) override;
  QString FileLookup(const QString& full_name) override;

  // Called at every launch, before it is answered: a test sees what had been done by then.
  std::function<void()> on_launch;

  // What was asked, in order.
  std::vector<LaunchCall> launches;
  std::vector<OpenCall> documents;
  std::vector<qint64> terminated;  // pids that Terminate was called for
  std::vector<qint64> killed;      // pids that Kill was called for
  std::vector<int> session_ends;   // the `how` of every EndSession
  // "Play <file>", "Stop" and "Beep", in order; a play refused because a sound was playing is
  // not listed.
  QStringList sound_events;
  std::vector<int> sleeps;
  std::vector<QString> disk_free_paths;

  // Answers and figures.
  bool accept_session_end = true;
  // The session ends that CanEndSession denies.
  QSet<int> unavailable_session_ends;
  bool terminate_ends_process = true;  // false: a process that ignores SIGTERM
  bool kill_ends_process = true;       // false: one that cannot be ended at all (stuck in I/O)
  QString playing;                     // the sound that plays now; empty: none
  MemoryStatus memory{512ull << 20, 1536ull << 20};
  std::optional<quint64> disk_free = 10ull << 30;

 private:
  struct Program {
    int error = 0;
    int exit_code_calls = -1;
  };
  struct Process {
    bool running = true;
    int exit_code = 0;
    int exit_code_calls = -1;  // negative: runs until ended
    qint64 parent = 0;
    qint64 group = 0;
  };

  // Ends the process and, when it leads a group, the other processes of that group, as the
  // signals to a group do.
  void EndWithGroup(qint64 pid, int exit_code);

  std::map<QString, Program> programs_;
  std::map<qint64, Process> processes_;
  std::map<ProcessHandle, qint64> handles_;
  std::map<QString, int> document_results_;
  QSet<QString> files_;
  qint64 next_pid_ = 4000;
  qint64 last_pid_ = 0;
  ProcessHandle next_handle_ = 1;
};

}  // namespace pendulix
