#include "desktop/x11/linux_process_services.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <limits>
#include <map>

#include "desktop/x11/x11_show_command.h"

// GIO last, after Qt (QT_NO_KEYWORDS keeps Qt's "signals" macro out of its structs).
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace pendulix {
namespace {

// Results of opening a document, in the numbering its callers know.
constexpr int kOpenedDocument = 42;
constexpr int kShellFileNotFound = 2;
constexpr int kShellPathNotFound = 3;
constexpr int kShellAccessDenied = 5;
constexpr int kShellOutOfMemory = 8;
constexpr int kShellNoAssociation = 31;
constexpr int kShellUnknownError = 0;

// The user may be answering an authentication prompt of the login manager meanwhile.
constexpr int kSessionEndTimeoutMs = 120000;
// Questions about the session are answered at once; an editor waits for them.
constexpr int kSessionQuestionTimeoutMs = 2000;

const char kLogindService[] = "org.freedesktop.login1";
const char kLogindPath[] = "/org/freedesktop/login1";
const char kLogindManager[] = "org.freedesktop.login1.Manager";
const char kLogindSession[] = "org.freedesktop.login1.Session";

// What /proc/PID/stat tells about a process.
struct ProcStat {
  char state = '?';
  quint64 start_time = 0;  // clock ticks after boot; with the pid, it names one process
  int exit_status = 0;     // a zombie's status as wait() reports it
};

std::optional<ProcStat> ReadProcStat(pid_t pid) {
  QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray stat = file.readAll();
  // The name field is in brackets and may itself hold blanks and brackets.
  const int close = stat.lastIndexOf(')');
  if (close < 0) return std::nullopt;
  const QList<QByteArray> fields = stat.mid(close + 2).trimmed().split(' ');
  // fields[0] is field 3 of the record (the state); starttime is field 22, exit_code field 52.
  if (fields.size() < 20 || fields[0].isEmpty()) return std::nullopt;
  ProcStat result;
  result.state = fields[0].at(0);
  result.start_time = fields[19].toULongLong();
  if (fields.size() > 49) result.exit_status = fields[49].toInt();
  return result;
}

int ExitCodeOfStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

int PidfdOpen(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  errno = ENOSYS;
  return -1;
#endif
}

bool PidfdSendSignal(int pidfd, int signal_number) {
#ifdef SYS_pidfd_send_signal
  return syscall(SYS_pidfd_send_signal, pidfd, signal_number, nullptr, 0) == 0;
#else
  errno = ENOSYS;
  return false;
#endif
}

struct ProcessEntry {
  pid_t pid = 0;
  int pidfd = -1;
  quint64 start_time = 0;
  bool ended = false;
  int exit_code = 0;
};

// True while `entry` still names the process it was opened on (not a later one with its pid).
bool SameProcess(const ProcessEntry& entry, const ProcStat& stat) {
  return stat.start_time == entry.start_time;
}

// The exit code of an ended child of ours. It only peeks (WNOWAIT): the child may belong to a
// QProcess, which must still collect its status. A zombie child counts as ended here, where
// kill(pid, 0) would still find it.
std::optional<int> PeekEndedChild(const ProcessEntry& entry) {
  siginfo_t info{};
  const int result =
      entry.pidfd >= 0
          ? waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(entry.pidfd), &info,
                   WEXITED | WNOHANG | WNOWAIT)
          : waitid(P_PID, static_cast<id_t>(entry.pid), &info, WEXITED | WNOHANG | WNOWAIT);
  if (result != 0 || info.si_pid == 0) return std::nullopt;
  return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

// Looks whether the process has ended and, if so, records its exit code where it can be known.
void Refresh(ProcessEntry& entry) {
  if (entry.ended) return;
  const std::optional<ProcStat> stat = ReadProcStat(entry.pid);
  if (entry.pidfd >= 0 || (stat && SameProcess(entry, *stat))) {
    if (const std::optional<int> code = PeekEndedChild(entry)) {
      entry.ended = true;
      entry.exit_code = *code;
      return;
    }
  }
  if (entry.pidfd >= 0) {
    pollfd waiting{entry.pidfd, POLLIN, 0};
    if (poll(&waiting, 1, 0) <= 0) return;  // still running
    entry.ended = true;
  } else if (!stat || !SameProcess(entry, *stat) || stat->state == 'Z' || stat->state == 'X') {
    entry.ended = true;
  } else {
    return;
  }
  // An ended process that is not our child: a zombie still shows its status until its parent
  // collects it; after that the code is unknown.
  if (stat && SameProcess(entry, *stat) && stat->state == 'Z') {
    entry.exit_code = ExitCodeOfStatus(stat->exit_status);
  }
}

// A regular file that the kernel itself can start: executable, and a binary or a script.
bool IsStartableProgram(const QString& file) {
  const QByteArray path = QFile::encodeName(file);
  if (access(path.constData(), X_OK) != 0) return false;
  QFile program(file);
  if (!program.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = program.read(4);
  return head.startsWith(
             "\x7f"
             "ELF") ||
         head.startsWith("#!");
}

int ShellErrorOfLaunchError(int error) {
  switch (error) {
    case kErrorFileNotFound:
      return kShellFileNotFound;
    case kErrorPathNotFound:
      return kShellPathNotFound;
    default:
      return kShellAccessDenied;
  }
}

int ShellErrorOfGError(const GError* error) {
  if (error == nullptr) return kShellUnknownError;
  if (error->domain == G_SPAWN_ERROR) {
    switch (error->code) {
      case G_SPAWN_ERROR_NOENT:
        return kShellFileNotFound;
      case G_SPAWN_ERROR_ACCES:
      case G_SPAWN_ERROR_PERM:
        return kShellAccessDenied;
      case G_SPAWN_ERROR_NOMEM:
        return kShellOutOfMemory;
      default:
        return kShellUnknownError;
    }
  }
  if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NOT_FOUND) {
    return kShellFileNotFound;
  }
  return kShellUnknownError;
}

// Runs in the new child process between fork and exec: sets its working folder without
// touching ours. chdir is async-signal-safe.
void EnterWorkingFolder(gpointer folder) { (void)chdir(static_cast<const char*>(folder)); }

void ApplyShowToLaunched(GDesktopAppInfo*, GPid pid, gpointer show) {
  ApplyShowCommandWhenMapped(pid, static_cast<int>(reinterpret_cast<intptr_t>(show)));
}

template <typename T>
struct GObjectDeleter {
  void operator()(T* object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

}  // namespace

struct LinuxProcessServices::State {
  std::map<ProcessHandle, ProcessEntry> processes;
  ProcessHandle next_handle = 1;
  std::unique_ptr<QSoundEffect> sound;
  bool use_pidfd = true;
};

LinuxProcessServices::LinuxProcessServices(bool use_pidfd) : state_(std::make_unique<State>()) {
  state_->use_pidfd = use_pidfd;
}

LinuxProcessServices::~LinuxProcessServices() {
  for (auto& [handle, entry] : state_->processes) {
    if (entry.pidfd >= 0) close(entry.pidfd);
  }
}

LaunchResult LinuxProcessServices::Launch(const QString& program, const QString& parameters,
                                          const QString& working_folder, int show) {
  QString path = program;
  // A bare name is looked up on the search path, as a shell would; everything else is a path.
  if (!path.isEmpty() && !path.contains(QLatin1Char('/'))) {
    path = QStandardPaths::findExecutable(path);
  }
  if (path.isEmpty()) return {0, kErrorFileNotFound};
  const QFileInfo info(path);
  if (!info.exists()) {
    return {0, info.dir().exists() ? kErrorFileNotFound : kErrorPathNotFound};
  }
  if (info.isDir() || access(QFile::encodeName(path).constData(), X_OK) != 0) {
    return {0, kErrorPermissionDenied};
  }
  if (!working_folder.isEmpty() && !QFileInfo(working_folder).isDir()) {
    return {0, kErrorPathNotFound};
  }
  QProcess process;
  process.setProgram(path);
  process.setArguments(QProcess::splitCommand(parameters));
  process.setWorkingDirectory(working_folder);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
  if (show == kShowHidden || show == kShowMinimizedNoActivate) {
    // A startup id with the time 0 asks the window manager not to give the new window the
    // focus, for toolkits that pass it on (GTK does). For the others the show command that
    // follows hands the focus back.
    environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"),
                       QStringLiteral("pendulix-%1_TIME0").arg(getpid()));
  }
  process.setProcessEnvironment(environment);
  qint64 pid = 0;
  if (!process.startDetached(&pid) || pid <= 0) {
    // The checks above passed, so the kernel refused it: an unknown format, a folder on the
    // way that may not be entered, and the like.
    return {0, kErrorPermissionDenied};
  }
  ApplyShowCommandWhenMapped(pid, show);
  return {pid, 0};
}

int LinuxProcessServices::OpenDocument(const QString& file, const QString& working_folder,
                                       int show) {
  if (file.isEmpty()) return kShellFileNotFound;
  const QFileInfo info(file);
  if (!info.exists()) return info.dir().exists() ? kShellFileNotFound : kShellPathNotFound;
  if (!working_folder.isEmpty() && !QFileInfo(working_folder).isDir()) return kShellPathNotFound;

  // Opening a program starts it, as it does on the desktop.
  if (info.isFile() && IsStartableProgram(file)) {
    const LaunchResult launched = Launch(info.absoluteFilePath(), {}, working_folder, show);
    return launched.error == 0 ? kOpenedDocument : ShellErrorOfLaunchError(launched.error);
  }

  const QByteArray path = QFile::encodeName(info.absoluteFilePath());
  GObjectPtr<GFile> gfile(g_file_new_for_path(path.constData()));
  GObjectPtr<GFileInfo> gfile_info(g_file_query_info(gfile.get(),
                                                     G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                     G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  const char* content_type = gfile_info ? g_file_info_get_content_type(gfile_info.get()) : nullptr;
  if (content_type == nullptr) return kShellNoAssociation;
  GObjectPtr<GAppInfo> app(g_app_info_get_default_for_type(content_type, FALSE));
  if (!app) return kShellNoAssociation;

  GObjectPtr<GAppLaunchContext> context(g_app_launch_context_new());
  GError* error = nullptr;
  gboolean launched = FALSE;
  const QByteArray folder = QFile::encodeName(working_folder);
  if (G_IS_DESKTOP_APP_INFO(app.get())) {
    char* uri = g_file_get_uri(gfile.get());
    GList uris{uri, nullptr, nullptr};
    launched = g_desktop_app_info_launch_uris_as_manager(
        G_DESKTOP_APP_INFO(app.get()), &uris, context.get(), G_SPAWN_SEARCH_PATH,
        folder.isEmpty() ? nullptr : EnterWorkingFolder,
        folder.isEmpty() ? nullptr : const_cast<char*>(folder.constData()), ApplyShowToLaunched,
        reinterpret_cast<gpointer>(static_cast<intptr_t>(show)), &error);
    g_free(uri);
  } else {
    // Not a desktop file: GIO offers no way to set its working folder.
    GList files{gfile.get(), nullptr, nullptr};
    launched = g_app_info_launch(app.get(), &files, context.get(), &error);
  }
  const int result = launched ? kOpenedDocument : ShellErrorOfGError(error);
  if (error != nullptr) g_error_free(error);
  return result;
}

ProcessHandle LinuxProcessServices::OpenProcess(qint64 pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
  ProcessEntry entry;
  entry.pid = static_cast<pid_t>(pid);
  // The pidfd first: it pins the process, so the start time read next is surely its own.
  entry.pidfd = state_->use_pidfd ? PidfdOpen(entry.pid) : -1;
  if (entry.pidfd < 0 && state_->use_pidfd && errno == ESRCH) return 0;
  const std::optional<ProcStat> stat = ReadProcStat(entry.pid);
  if (!stat && entry.pidfd < 0) return 0;
  if (stat) entry.start_time = stat->start_time;
  ProcessHandle handle = state_->next_handle++;
  if (state_->next_handle == 0) state_->next_handle = 1;
  state_->processes[handle] = entry;
  return handle;
}

int LinuxProcessServices::ExitCode(ProcessHandle process) {
  const auto found = state_->processes.find(process);
  if (found == state_->processes.end()) return 0;
  Refresh(found->second);
  return found->second.ended ? found->second.exit_code : kStillActive;
}

void LinuxProcessServices::Terminate(ProcessHandle process) {
  const auto found = state_->processes.find(process);
  if (found == state_->processes.end()) return;
  ProcessEntry& entry = found->second;
  Refresh(entry);
  if (entry.ended) return;
  if (entry.pidfd >= 0 && (PidfdSendSignal(entry.pidfd, SIGTERM) || errno != ENOSYS)) return;
  const std::optional<ProcStat> stat = ReadProcStat(entry.pid);
  if (stat && SameProcess(entry, *stat)) kill(entry.pid, SIGTERM);
}

void LinuxProcessServices::CloseHandle(ProcessHandle process) {
  const auto found = state_->processes.find(process);
  if (found == state_->processes.end()) return;
  if (found->second.pidfd >= 0) close(found->second.pidfd);
  state_->processes.erase(found);
}

bool LinuxProcessServices::EndSession(int how) {
  auto manager_call = [](const char* method) {
    return QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager, method);
  };
  QDBusMessage call;
  switch (how) {
    case kLogOff: {
      const QString session = qEnvironmentVariable("XDG_SESSION_ID");
      if (!session.isEmpty()) {
        call = manager_call("TerminateSession");
        call << session;
        break;
      }
      QDBusConnection bus = QDBusConnection::systemBus();
      if (!bus.isConnected()) return false;
      QDBusMessage lookup = manager_call("GetSessionByPID");
      lookup << static_cast<quint32>(getpid());
      const QDBusMessage reply = bus.call(lookup);
      if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
      const QString session_path = reply.arguments().front().value<QDBusObjectPath>().path();
      if (session_path.isEmpty()) return false;
      call =
          QDBusMessage::createMethodCall(kLogindService, session_path, kLogindSession, "Terminate");
      break;
    }
    // Interactive: the login manager may ask the user to authenticate; never forced, so that
    // other users' sessions and inhibitors are respected.
    case kShutDown:
      call = manager_call("Halt");
      call << true;
      break;
    case kReboot:
      call = manager_call("Reboot");
      call << true;
      break;
    case kPowerOff:
      call = manager_call("PowerOff");
      call << true;
      break;
    default:
      return false;
  }
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return false;
  const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, kSessionEndTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool LinuxProcessServices::CanEndSession(int how) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return false;
  auto manager_call = [](const char* method) {
    return QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager, method);
  };
  const char* question = nullptr;
  switch (how) {
    case kLogOff: {
      if (!qEnvironmentVariable("XDG_SESSION_ID").isEmpty()) return true;
      QDBusMessage lookup = manager_call("GetSessionByPID");
      lookup << static_cast<quint32>(getpid());
      return bus.call(lookup, QDBus::Block, kSessionQuestionTimeoutMs).type() ==
             QDBusMessage::ReplyMessage;
    }
    case kShutDown:
      question = "CanHalt";
      break;
    case kReboot:
      question = "CanReboot";
      break;
    case kPowerOff:
      question = "CanPowerOff";
      break;
    default:
      return false;
  }
  const QDBusMessage reply =
      bus.call(manager_call(question), QDBus::Block, kSessionQuestionTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  // "challenge": allowed once the user has given a password; "no" and "na": never.
  const QString answer = reply.arguments().front().toString();
  return answer == QLatin1String("yes") || answer == QLatin1String("challenge");
}

void LinuxProcessServices::PlaySound(const QString& wave_file) {
  if (wave_file.isEmpty()) {
    StopSound();
    return;
  }
  if (QCoreApplication::instance() == nullptr) return;
  if (!state_->sound) state_->sound = std::make_unique<QSoundEffect>();
  QSoundEffect& sound = *state_->sound;
  // A sound still loading has been asked to play and counts as playing.
  if (sound.isPlaying() || sound.status() == QSoundEffect::Loading) return;
  sound.setSource(QUrl::fromLocalFile(QFileInfo(wave_file).absoluteFilePath()));
  sound.play();
}

void LinuxProcessServices::StopSound() {
  if (!state_->sound) return;
  state_->sound->stop();
  state_->sound->setSource(QUrl());
}

void LinuxProcessServices::Beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}

MemoryStatus LinuxProcessServices::Memory() {
  QFile meminfo(QStringLiteral("/proc/meminfo"));
  if (!meminfo.open(QIODevice::ReadOnly)) return {};
  return ParseMemInfo(meminfo.readAll());
}

std::optional<quint64> LinuxProcessServices::DiskFree(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  // A folder that does not exist yet would be made on the volume of its nearest existing parent.
  QString existing = QFileInfo(path).absoluteFilePath();
  while (!QFileInfo::exists(existing)) {
    const QString parent = QFileInfo(existing).absolutePath();
    if (parent == existing) return std::nullopt;
    existing = parent;
  }
  struct statvfs volume {};
  if (statvfs(QFile::encodeName(existing).constData(), &volume) != 0) return std::nullopt;
  const quint64 block = volume.f_frsize != 0 ? volume.f_frsize : volume.f_bsize;
  return static_cast<quint64>(volume.f_bavail) * block;
}

void LinuxProcessServices::Sleep(int milliseconds) {
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

QString LinuxProcessServices::FileLookup(const QString& full_name) {
  if (full_name.isEmpty() || full_name.endsWith(QLatin1Char('/'))) return {};
  const QFileInfo info(full_name);
  if (info.isFile()) return info.fileName();
  const QDir folder = info.dir();
  if (!folder.exists()) return {};
  const QString name = info.fileName();
  const QFileInfoList entries =
      folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isFile() && entry.fileName().compare(name, Qt::CaseInsensitive) == 0) {
      return entry.fileName();
    }
  }
  return {};
}

MemoryStatus ParseMemInfo(const QByteArray& meminfo) {
  std::map<QByteArray, quint64> bytes;
  for (const QByteArray& line : meminfo.split('\n')) {
    const int colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QList<QByteArray> words = line.mid(colon + 1).simplified().split(' ');
    bool ok = false;
    const quint64 value = words.value(0).toULongLong(&ok);
    if (!ok) continue;
    const bool kilobytes = words.value(1).compare("kB", Qt::CaseInsensitive) == 0;
    bytes[line.left(colon).trimmed()] = kilobytes ? value * 1024 : value;
  }
  auto field = [&bytes](const char* key) {
    const auto found = bytes.find(key);
    return found == bytes.end() ? quint64{0} : found->second;
  };
  MemoryStatus status;
  status.physical_available = bytes.count("MemAvailable") != 0
                                  ? field("MemAvailable")
                                  : field("MemFree") + field("Buffers") + field("Cached");
  status.virtual_available = status.physical_available + field("SwapFree");
  return status;
}

}  // namespace pendulix
