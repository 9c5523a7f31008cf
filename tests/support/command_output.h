#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace pendulix::testing {

// Runs a command (xdotool, xprop, ...) and returns its standard output; one that hangs is
// killed after ten seconds. `display` names another X display than this program's.
inline QString Output(const QString& program, const QStringList& args,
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
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether a window with exactly this title exists on the display, seen from outside.
inline bool HasWindow(const QString& title) {
  return !Output(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                             QLatin1Char('^') + title + QLatin1Char('$')})
              .trimmed()
              .isEmpty();
}

}  // namespace pendulix::testing
