#include "desktop/linux/process_launcher.h"

#include <spawn.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "desktop/linux/child_reaper.h"

extern char** environ;

namespace pendulix {
namespace {

constexpr char kStartupIdVariable[] = "DESKTOP_STARTUP_ID=";

// The environment of the new program: ours, with a startup id of our own choosing or none.
std::vector<std::string> ProgramEnvironment(int show) {
  std::vector<std::string> variables;
  for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, kStartupIdVariable, sizeof kStartupIdVariable - 1) == 0) continue;
    variables.emplace_back(*variable);
  }
  if (show == kShowHidden || show == kShowMinimizedNoActivate) {
    // A startup id with the time 0 asks the window manager not to give the new window the
    // focus, for toolkits that pass it on (GTK does). For the others the show command that
    // follows hands the focus back.
    variables.push_back(std::string(kStartupIdVariable) + "pendulix-" + std::to_string(getpid()) +
                        "_TIME0");
  }
  return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

int LaunchErrorOfErrno(int error) {
  switch (error) {
    case ENOENT:
      return kErrorFileNotFound;
    case ENOTDIR:
      return kErrorPathNotFound;
    default:
      // The checks before the start passed, so the kernel refused it: an unknown format, a
      // folder on the way that may not be entered, and the like.
      return kErrorPathFileAccess;
  }
}

}  // namespace

QString InFolder(const QString& name, const QString& folder) {
  if (name.isEmpty() || folder.isEmpty() || QDir::isAbsolutePath(name)) return name;
  return QDir(folder).filePath(name);
}

LaunchResult ProcessLauncher::Launch(const QString& program, const QString& parameters,
                                     const QString& working_folder, int show) {
  // Programs that ended since the last launch are collected even without an event loop.
  children_.CollectEnded();
  QString path = program;
  // A bare name is looked up on the search path, as a shell would; everything else is a path,
  // from the working folder when it is relative.
  if (!path.isEmpty() && !path.contains(QLatin1Char('/'))) {
    path = QStandardPaths::findExecutable(path);
  } else {
    path = InFolder(path, working_folder);
  }
  if (path.isEmpty()) return {0, kErrorFileNotFound};
  if (!working_folder.isEmpty() && !QFileInfo(working_folder).isDir()) {
    return {0, kErrorPathNotFound};
  }
  const QFileInfo info(path);
  if (!info.exists()) {
    return {0, info.dir().exists() ? kErrorFileNotFound : kErrorPathNotFound};
  }
  const QByteArray file = QFile::encodeName(path);
  if (info.isDir() || access(file.constData(), X_OK) != 0) return {0, kErrorPathFileAccess};

  std::vector<std::string> arguments{file.toStdString()};
  for (const QString& word : QProcess::splitCommand(parameters)) {
    arguments.push_back(QFile::encodeName(word).toStdString());
  }
  std::vector<std::string> environment = ProgramEnvironment(show);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own (0: the new pid), the signals as a fresh program expects them: none
  // blocked, and the ones a desktop program may have set aside back at their defaults.
  sigset_t no_signals;
  sigemptyset(&no_signals);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal_number : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2}) {
    sigaddset(&defaults, signal_number);
  }
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const QByteArray folder = QFile::encodeName(working_folder);
  if (!folder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());

  pid_t pid = 0;
  const int error =
      posix_spawn(&pid, file.constData(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0 || pid <= 0) return {0, LaunchErrorOfErrno(error)};

  children_.Adopt(pid);
  if (show_) show_(pid, show);
  return {pid, 0};
}

}  // namespace pendulix
