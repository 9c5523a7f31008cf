/*
 * Forwards process, session, sound and system calls to the objects and functions that do the work,
 * and keeps the lasting state in one Jobs object. Launches and handles meet in a single
 * ChildReaper: the launcher hands it each new pid, and a handle asks it first for the exit code. A
 * caller turns the pid from Launch into a handle with OpenProcess and gives it back through
 * CloseHandle, which closes its pidfd. The session, memory, disk and lookup calls go straight to
 * free functions.
 */
#include "desktop/linux/linux_process_services.h"

#include <QThread>
#include <csignal>

#include "desktop/linux/child_reaper.h"
#include "desktop/linux/document_opener.h"
#include "desktop/linux/file_lookup.h"
#include "desktop/linux/logind_session.h"
#include "desktop/linux/proc_stat.h"
#include "desktop/linux/process_handles.h"
#include "desktop/linux/sound_player.h"

namespace pendulix {

struct LinuxProcessServices::Jobs {
  explicit Jobs(bool use_pidfd)
      : handles(children, use_pidfd), launcher(children), documents(launcher) {}

  // Members are built in this order and destroyed in reverse. Handles and launcher keep a
  // reference to children, and documents one to launcher, so each must stay below what it refers
  // to.
  ChildReaper children;
  ProcessHandles handles;
  ProcessLauncher launcher;
  DocumentOpener documents;
  SoundPlayer sound;
};

LinuxProcessServices::LinuxProcessServices(bool use_pidfd)
    : jobs_(std::make_unique<Jobs>(use_pidfd)) {}

// Defined here, where Jobs is complete: unique_ptr cannot delete a type that is only declared.
LinuxProcessServices::~LinuxProcessServices() = default;

void LinuxProcessServices::SetShowCommandHook(ShowCommandHook hook) {
  jobs_->launcher.SetShowCommandHook(std::move(hook));
}

LaunchResult LinuxProcessServices::Launch(const QString& program, const QString& parameters,
                                          const QString& working_folder, int show) {
  return jobs_->launcher.Launch(program, parameters, working_folder, show);
}

int LinuxProcessServices::OpenDocument(const QString& file, const QString& working_folder,
                                       int show) {
  return jobs_->documents.Open(file, working_folder, show);
}

ProcessHandle LinuxProcessServices::OpenProcess(qint64 pid) { return jobs_->handles.Open(pid); }

// A process still running gives kStillActive; 0 can mean a clean exit, an unknown handle or a code
// that could not be learned.
int LinuxProcessServices::ExitCode(ProcessHandle process) {
  return jobs_->handles.ExitCode(process);
}

bool LinuxProcessServices::GroupRuns(ProcessHandle process) {
  return jobs_->handles.GroupRuns(process);
}

void LinuxProcessServices::Terminate(ProcessHandle process) {
  jobs_->handles.Signal(process, SIGTERM);
}

void LinuxProcessServices::Kill(ProcessHandle process) { jobs_->handles.Signal(process, SIGKILL); }

void LinuxProcessServices::CloseHandle(ProcessHandle process) { jobs_->handles.Close(process); }

qint64 LinuxProcessServices::ParentProcess(qint64 pid) {
  const std::optional<ProcStat> stat = ReadProcStat(pid);
  return stat ? stat->parent : 0;
}

qint64 LinuxProcessServices::ProcessGroup(qint64 pid) {
  const std::optional<ProcStat> stat = ReadProcStat(pid);
  return stat ? stat->group : 0;
}

bool LinuxProcessServices::EndSession(int how) { return EndSessionThroughLogind(how); }

bool LinuxProcessServices::CanEndSession(int how) { return LogindOffersSessionEnd(how); }

void LinuxProcessServices::PlaySound(const QString& wave_file) { jobs_->sound.Play(wave_file); }

void LinuxProcessServices::StopSound() { jobs_->sound.Stop(); }

void LinuxProcessServices::Beep() { SoundPlayer::Beep(); }

MemoryStatus LinuxProcessServices::Memory() { return ReadMemoryStatus(); }

std::optional<quint64> LinuxProcessServices::DiskFree(const QString& path) {
  return FreeDiskBytes(path);
}

void LinuxProcessServices::Sleep(int milliseconds) {
  // Zero and negative values return at once; cast to unsigned long, -1 would become an enormous
  // wait.
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

QString LinuxProcessServices::FileLookup(const QString& full_name) { return LookUpFile(full_name); }

}  // namespace pendulix
