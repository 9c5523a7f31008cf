#pragma once

#include <memory>

#include "desktop/linux/process_launcher.h"
#include "desktop/linux/system_figures.h"
#include "desktop/process_services.h"

namespace pendulix {

// The process, session, sound and system services of a Linux desktop, each job in a file of
// its own: launching (process_launcher), process handles (process_handles), documents through
// GIO (document_opener), the session through logind (logind_session), sounds (sound_player),
// memory and disk figures (system_figures) and the file lookup (file_lookup). Nothing here
// needs X11: the show command of a launch is applied through the hook the program sets.
// Every operation fails softly.
class LinuxProcessServices : public ProcessServices {
 public:
  // Without `use_pidfd`, handles rely on the process's start time alone, as they must on
  // kernels older than 5.3; tests use it to check that way too.
  explicit LinuxProcessServices(bool use_pidfd = true);
  ~LinuxProcessServices() override;
  LinuxProcessServices(const LinuxProcessServices&) = delete;
  LinuxProcessServices& operator=(const LinuxProcessServices&) = delete;

  // Who applies a launch's show command to its window (the X11 layer).
  void SetShowCommandHook(ShowCommandHook hook);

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
  bool CanEndSession(int how) override;
  void PlaySound(const QString& wave_file) override;
  void StopSound() override;
  void Beep() override;
  MemoryStatus Memory() override;
  std::optional<quint64> DiskFree(const QString& path) override;
  void Sleep(int milliseconds) override;
  QString FileLookup(const QString& full_name) override;

 private:
  struct Jobs;
  std::unique_ptr<Jobs> jobs_;
};

}  // namespace pendulix
