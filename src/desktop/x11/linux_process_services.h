#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "desktop/process_services.h"

namespace pendulix {

// The process, session, sound and system services of a Linux desktop.
//
// Programs are started detached (never through a shell), so that they outlive the scheduler;
// documents are opened with the desktop's own MIME associations (GIO); process handles hold a
// pidfd where the kernel has one, else the process's start time, so that a reused pid is never
// taken for the process that ended; the session is ended through systemd-logind on the system
// bus. Every operation fails softly.
class LinuxProcessServices : public ProcessServices {
 public:
  // Without `use_pidfd`, handles rely on the process's start time alone, as they must on
  // kernels older than 5.3; tests use it to check that way too.
  explicit LinuxProcessServices(bool use_pidfd = true);
  ~LinuxProcessServices() override;
  LinuxProcessServices(const LinuxProcessServices&) = delete;
  LinuxProcessServices& operator=(const LinuxProcessServices&) = delete;

  LaunchResult Launch(const QString& program, const QString& parameters,
                      const QString& working_folder, int show) override;
  int OpenDocument(const QString& file, const QString& working_folder, int show) override;
  ProcessHandle OpenProcess(qint64 pid) override;
  int ExitCode(ProcessHandle process) override;
  void Terminate(ProcessHandle process) override;
  void CloseHandle(ProcessHandle process) override;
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
  struct State;
  std::unique_ptr<State> state_;
};

// The available memory figures of a /proc/meminfo text: physical is MemAvailable (MemFree plus
// the page cache on kernels that lack it), virtual adds SwapFree. Bytes.
MemoryStatus ParseMemInfo(const QByteArray& meminfo);

}  // namespace pendulix
