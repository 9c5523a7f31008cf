// show_probe [TITLE [REPORT [ARGS...]]]
//
// Shows one ordinary window titled TITLE ("show probe" without one) until it is ended. With
// REPORT it first writes to that file (a relative name is taken from its working folder) the
// lines "cwd=" + its working folder, "pid=" + its process id and "arg=" + each of its arguments.
// With SHOW_PROBE_DELAY_MS in its environment it shows the window only after that many
// milliseconds, as a large program still starting up does.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() > 1) {
    // Written whole or not at all, so that a reader never sees half a report.
    QSaveFile report(args[1]);
    if (report.open(QIODevice::WriteOnly)) {
      QByteArray text = "cwd=" + QDir::currentPath().toUtf8() + "\n";
      text += "pid=" + QByteArray::number(static_cast<qint64>(getpid())) + "\n";
      for (const QString& arg : args) text += "arg=" + arg.toUtf8() + "\n";
      report.write(text);
      report.commit();
    }
  }
  QWidget window;
  window.setWindowTitle(args.value(0, QStringLiteral("show probe")));
  window.resize(320, 200);
  QTimer::singleShot(qEnvironmentVariableIntValue("SHOW_PROBE_DELAY_MS"), &window,
                     [&window] { window.show(); });
  return app.exec();
}
