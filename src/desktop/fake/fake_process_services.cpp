/*
 * Answers process, sound and system calls from maps in memory that a test fills. A launch looks
 * its program up and adds a process record; OpenProcess gives a handle that leads to the pid, and
 * the calls that poll or end a process go through that handle. Polling is the clock: ExitCode
 * counts down the calls after which a process ends by itself. Ended processes stay in the map, so
 * an open handle still gives their exit code, and their parent and group can still be asked for.
 */
#include "desktop/fake/fake_process_services.h"

#include <QDir>
#include <QFileInfo>

namespace pendulix {
namespace {

constexpr int kOpenedDocument = 42;
constexpr int kDocumentNotFound = 2;

// Keeps the slash, so that cutting off the folder's length leaves the bare name: "/a/b.txt" gives
// "/a/", and from position 3 on "b.txt".
QString FolderOf(const QString& full_name) {
  const int slash = full_name.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : full_name.left(slash + 1);
}

}  // namespace

void FakeProcessServices::AddProgram(const QString& program, int exit_code_calls) {
  programs_[program] = Program{0, exit_code_calls};
}

void FakeProcessServices::FailProgram(const QString& program, int error) {
  programs_[program] = Program{error, -1};
}

qint64 FakeProcessServices::AddProcess(int exit_code_calls, qint64 parent, qint64 group) {
  const qint64 pid = next_pid_;
  next_pid_ += 4;
  // Without a positive group the process leads its own, the first one being pid 4000 in group
  // 4000.
  processes_[pid] = Process{true, 0, exit_code_calls, parent, group > 0 ? group : pid};
  return pid;
}

void FakeProcessServices::EndWithGroup(qint64 pid, int exit_code) {
  EndProcess(pid, exit_code);
  // Only a leader takes others along: ending pid 4000 ends all of group 4000, while ending a mere
  // member leaves the rest running.
  if (ProcessGroup(pid) != pid) return;
  for (auto& [member, state] : processes_) {
    if (state.group == pid) EndProcess(member, exit_code);
  }
}

void FakeProcessServices::EndProcess(qint64 pid, int exit_code) {
  const auto found = processes_.find(pid);
  if (found == processes_.end()) return;
  found->second.running = false;
  found->second.exit_code = exit_code;
}

bool FakeProcessServices::IsRunning(qint64 pid) const {
  const auto found = processes_.find(pid);
  return found != processes_.end() && found->second.running;
}

void FakeProcessServices::SetDocumentResult(const QString& file, int result) {
  document_results_[file] = result;
}

void FakeProcessServices::AddFile(const QString& full_name) { files_.insert(full_name); }

LaunchResult FakeProcessServices::Launch(const QString& program, const QString& parameters,
                                         const QString& working_folder, int show) {
  // Recorded before the lookup, so failed launches are listed too.
  launches.push_back({program, parameters, working_folder, show});
  if (on_launch) on_launch();
  const auto found = programs_.find(program);
  if (found == programs_.end()) return {0, kErrorFileNotFound};
  if (found->second.error != 0) return {0, found->second.error};
  last_pid_ = AddProcess(found->second.exit_code_calls);
  return {last_pid_, 0};
}

int FakeProcessServices::OpenDocument(const QString& file, const QString& working_folder,
                                      int show) {
  documents.push_back({file, working_folder, show});
  // A scripted result wins over whether the file was added.
  const auto found = document_results_.find(file);
  if (found != document_results_.end()) return found->second;
  return files_.contains(file) ? kOpenedDocument : kDocumentNotFound;
}

ProcessHandle FakeProcessServices::OpenProcess(qint64 pid) {
  // Like the real one: an ended process can no longer be opened.
  if (!IsRunning(pid)) return 0;
  // Handles start at 1, which keeps 0 free to mean that the process could not be opened.
  const ProcessHandle handle = next_handle_++;
  handles_[handle] = pid;
  return handle;
}

int FakeProcessServices::ExitCode(ProcessHandle process) {
  const auto handle = handles_.find(process);
  if (handle == handles_.end()) return 0;
  Process& state = processes_[handle->second];
  // With a count of 2, two calls report kStillActive, and the third finds 0, ends the process and
  // returns its exit code. A negative count skips this, so the process runs until it is ended from
  // outside.
  if (state.running && state.exit_code_calls >= 0) {
    if (state.exit_code_calls == 0) {
      state.running = false;
    } else {
      --state.exit_code_calls;
    }
  }
  return state.running ? kStillActive : state.exit_code;
}

bool FakeProcessServices::GroupRuns(ProcessHandle process) {
  // Goes through ExitCode, so asking about the group also uses up one call of the leader's
  // countdown.
  if (ExitCode(process) == kStillActive) return true;
  const auto handle = handles_.find(process);
  if (handle == handles_.end()) return false;
  const qint64 leader = handle->second;
  if (ProcessGroup(leader) != leader) return false;
  // The leader has ended by now; members it left behind keep the group alive. Their records are
  // read directly, so their own countdowns do not move.
  for (const auto& [member, state] : processes_) {
    if (state.running && state.group == leader) return true;
  }
  return false;
}

void FakeProcessServices::Terminate(ProcessHandle process) {
  const auto handle = handles_.find(process);
  if (handle == handles_.end()) return;
  // Listed even when the process is scripted to ignore the request, so a test can tell being asked
  // from having ended.
  terminated.push_back(handle->second);
  if (terminate_ends_process) EndWithGroup(handle->second, 0);
}

void FakeProcessServices::Kill(ProcessHandle process) {
  const auto handle = handles_.find(process);
  if (handle == handles_.end()) return;
  killed.push_back(handle->second);
  if (kill_ends_process) EndWithGroup(handle->second, 137);
}

// Forgets the handle only; the process record stays and may still be running.
void FakeProcessServices::CloseHandle(ProcessHandle process) { handles_.erase(process); }

qint64 FakeProcessServices::ParentProcess(qint64 pid) {
  const auto found = processes_.find(pid);
  return found == processes_.end() ? 0 : found->second.parent;
}

qint64 FakeProcessServices::ProcessGroup(qint64 pid) {
  const auto found = processes_.find(pid);
  return found == processes_.end() ? 0 : found->second.group;
}

bool FakeProcessServices::EndSession(int how) {
  session_ends.push_back(how);
  return accept_session_end;
}

void FakeProcessServices::PlaySound(const QString& wave_file) {
  if (wave_file.isEmpty()) {
    StopSound();
    return;
  }
  if (!playing.isEmpty()) return;
  playing = wave_file;
  sound_events << QStringLiteral("Play ") + wave_file;
}

void FakeProcessServices::StopSound() {
  playing.clear();
  sound_events << QStringLiteral("Stop");
}

void FakeProcessServices::Beep() { sound_events << QStringLiteral("Beep"); }

MemoryStatus FakeProcessServices::Memory() { return memory; }

std::optional<quint64> FakeProcessServices::DiskFree(const QString& path) {
  disk_free_paths.push_back(path);
  return disk_free;
}

void FakeProcessServices::Sleep(int milliseconds) { sleeps.push_back(milliseconds); }

QString FakeProcessServices::FileLookup(const QString& full_name) {
  if (files_.contains(full_name)) return QFileInfo(full_name).fileName();
  if (find_files_on_disk && QFileInfo(full_name).isFile()) return QFileInfo(full_name).fileName();
  const QString folder = FolderOf(full_name);
  const QString name = full_name.mid(folder.size());
  // A path that ends in a slash names no file, so nothing can match.
  if (name.isEmpty()) return {};
  QStringList matches;
  for (const QString& file : files_) {
    if (FolderOf(file) == folder &&
        file.mid(folder.size()).compare(name, Qt::CaseInsensitive) == 0) {
      matches << file.mid(folder.size());
    }
  }
  if (find_files_on_disk) {
    for (const QString& entry : QDir(folder).entryList(QDir::Files)) {
      if (entry.compare(name, Qt::CaseInsensitive) == 0) matches << entry;
    }
  }
  // A QSet has no fixed order, so sorting makes the choice repeatable when several names differ
  // only in case. With no match, value(0) gives an empty string.
  matches.sort();
  return matches.value(0);
}

}  // namespace pendulix
