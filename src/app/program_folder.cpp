/*
 * Works out the program folder, creates it on request and takes the lock that admits one instance
 * to it. ProgramFolder comes before TakeInstanceLock, which needs an existing folder.
 */
#include "app/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace pendulix {
namespace {

QString Reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

}  // namespace

QString ProgramFolderPath() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME counts as unset, as the XDG specification asks.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
    base = QDir::homePath() + QStringLiteral("/.local/share");
  }
  return QDir::cleanPath(base + QStringLiteral("/pendulix"));
}

QString ProgramFolder(QString* error) {
  const QString folder = ProgramFolderPath();
  if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
    // QDir keeps the system's reason to itself; one more try of the last step gives it.
    errno = 0;
    // If this try succeeds or finds something there already, it gives no useful reason, and
    // ENOTDIR stands in.
    int err = ::mkdir(QFile::encodeName(folder).constData(), 0777) == 0 ? 0 : errno;
    if (err == 0 || err == EEXIST) err = ENOTDIR;
    *error = QStringLiteral("cannot create the program folder %1: %2").arg(folder, Reason(err));
    return {};
  }
  return folder + QLatin1Char('/');
}

InstanceLock TakeInstanceLock(QLockFile& lock, const QString& folder, QString* error) {
  // Zero turns off expiry by age, so a long-running instance keeps its lock.
  lock.setStaleLockTime(0);
  if (lock.tryLock(0)) return InstanceLock::kTaken;
  if (lock.error() == QLockFile::LockFailedError) return InstanceLock::kHeldByAnother;
  const QByteArray path = QFile::encodeName(folder);
  // QLockFile gives no errno, so access() looks for one, with EACCES as the fallback.
  const int err = ::access(path.constData(), W_OK | X_OK) != 0 ? errno : EACCES;
  *error = QStringLiteral("cannot create the lock file in the program folder %1: %2")
               .arg(folder, Reason(err));
  return InstanceLock::kFailed;
}

}  // namespace pendulix
