#include "ui/startup/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

#include "store/atomic_file.h"
#include "ui/app_identity.h"

namespace pendulix {
namespace {

// Exec takes its arguments quoted by the desktop entry rules: a path with blanks or quotes
// stays one argument.
QString QuotedExec(const QString& program) {
  QString quoted = program;
  for (const char* special : {"\\", "\"", "`", "$"}) {
    quoted.replace(QLatin1String(special), QLatin1Char('\\') + QLatin1String(special));
  }
  // The desktop entry format then escapes every backslash once more.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString AutostartEntryPath() {
  // QStandardPaths follows XDG_CONFIG_HOME and falls back on ~/.config.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart/") + kAppId + QStringLiteral(".desktop");
}

bool AutostartEntryExists() { return QFileInfo::exists(AutostartEntryPath()); }

std::optional<RunError> WriteAutostartEntry(const QString& program) {
  const QString path = AutostartEntryPath();
  const QString folder = QFileInfo(path).absolutePath();
  errno = 0;
  if (!QDir().mkpath(folder)) return FileError(errno, folder);
  const QString text = QStringLiteral(
                           "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Pendulix\n"
                           "Comment=Start the Pendulix scheduler at login\n"
                           "Exec=%1\n"
                           "Icon=%2\n"
                           "Terminal=false\n"
                           "X-GNOME-Autostart-enabled=true\n")
                           .arg(QuotedExec(program), kAppId);
  RunError error;
  if (!WriteFileAtomically(path, text.toUtf8(), AtomicWriteOptions{}, &error)) return error;
  return std::nullopt;
}

std::optional<RunError> RemoveAutostartEntry() {
  QFile file(AutostartEntryPath());
  errno = 0;
  if (!file.exists() || file.remove()) return std::nullopt;
  return FileError(errno, file.fileName());
}

}  // namespace pendulix
