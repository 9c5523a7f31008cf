#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace pendulix::testing {

// What a command printed: its standard output and its standard error.
struct CommandResult {
  QString out;
  QString errors;
};

// Runs a command (xdotool, xprop, ...) and returns what it printed; one that hangs is killed
// after ten seconds. `display` names another X display than this program's.
inline CommandResult RunCommand(const QString& program, const QStringList& args,
                                const QString& display = QString()) {
  QProcess process;
  if (!display.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(env);
  }
  process.start(program, args);
  if (!process.waitForFinished(10000)) {
    process.kill();
    process.waitForFinished();
  }
  return {QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Runs a command and returns its standard output.
inline QString Output(const QString& program, const QStringList& args,
                      const QString& display = QString()) {
  return RunCommand(program, args, display).out;
}

// The windows `xdotool search ARGS` finds, one id a line. That xdotool ends on the X error of any
// window, found or not, that goes away while it reads the tree, and then prints no id at all: a
// window closing elsewhere would read as this one gone. Such a search is asked again.
inline QString SearchWindows(const QStringList& args, const QString& display = QString()) {
  CommandResult found;
  for (int attempt = 0; attempt < 20; ++attempt) {
    found = RunCommand(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")} + args,
                       display);
    if (!found.errors.contains(QStringLiteral("X Error"))) break;
  }
  return found.out;
}

// Whether a window with exactly this title exists on the display, seen from outside.
inline bool HasWindow(const QString& title) {
  return !SearchWindows({QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')})
              .trimmed()
              .isEmpty();
}

}  // namespace pendulix::testing
