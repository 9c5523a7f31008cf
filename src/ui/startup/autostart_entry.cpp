#include "ui/startup/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>

#include "store/atomic_file.h"
#include "ui/app_identity.h"

namespace pendulix {
namespace {

// A character the value of a desktop entry cannot hold: a line end would start a key of its own
// (a second Exec, say), and the string type has no escape for the other control characters.
// A tab has one.
bool Unwritable(QChar c) {
  return c != QLatin1Char('\t') && (c.unicode() < 0x20 || c.unicode() == 0x7f);
}

// One argument of an Exec value, quoted by the desktop entry rules: inside double quotes a
// backslash keeps a following '"', '`', '$' or '\\' literal, and "%%" is one "%" (the
// launcher expands field codes before it splits the arguments).
QString QuotedArgument(const QString& argument) {
  QString quoted = QStringLiteral("\"");
  for (QChar c : argument) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
        c == QLatin1Char('\\')) {
      quoted += QLatin1Char('\\');
    }
    quoted += c;
    if (c == QLatin1Char('%')) quoted += c;
  }
  return quoted + QLatin1Char('"');
}

// The Exec value that starts exactly `program`, with no arguments. The value is of the string
// type, whose own escapes the launcher undoes first: a backslash is written twice, a tab as
// "\t". GLib looks for the program before it expands "%%", so a path with a "%" would never be
// found there; such a path is started through the shell, as the one argument after the command.
QString ExecValue(const QString& program) {
  QString line;
  if (program.contains(QLatin1Char('%'))) {
    line =
        QStringLiteral("sh -c ") + QuotedArgument(QStringLiteral("exec \"$0\"")) + QLatin1Char(' ');
  }
  line += QuotedArgument(program);
  QString value;
  for (QChar c : line) {
    if (c == QLatin1Char('\\')) {
      value += QStringLiteral("\\\\");
    } else if (c == QLatin1Char('\t')) {
      value += QStringLiteral("\\t");
    } else {
      value += c;
    }
  }
  return value;
}

// The path as the error line can show it: one line, its control characters as escapes.
QString PrintablePath(const QString& path) {
  QString out;
  for (QChar c : path) {
    if (c == QLatin1Char('\n')) {
      out += QStringLiteral("\\n");
    } else if (Unwritable(c) || c == QLatin1Char('\t')) {
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

QString AutostartEntryPath() {
  // QStandardPaths follows XDG_CONFIG_HOME and falls back on ~/.config.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart/") + kAppId + QStringLiteral(".desktop");
}

bool AutostartEntryExists() { return QFileInfo::exists(AutostartEntryPath()); }

std::optional<RunError> WriteAutostartEntry(const QString& program) {
  // Such a path is refused rather than written some other way: the entry would start something
  // else, or nothing.
  if (std::any_of(program.cbegin(), program.cend(), Unwritable)) {
    return RunError{kErrorBadFileName, ErrorDescription(kErrorBadFileName) + QStringLiteral(" (") +
                                           PrintablePath(program) + QLatin1Char(')')};
  }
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
                           .arg(ExecValue(program), kAppId);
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
