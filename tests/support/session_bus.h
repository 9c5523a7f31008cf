#pragma once

#include <QProcess>
#include <QString>
#include <csignal>

namespace pendulix::testing {

// A session bus of the test's own, so that the accessibility bus it starts, and anything a
// desktop tool announces on it, is the test's alone.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--fork"),
                  QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
    daemon.waitForFinished(10000);
    const QStringList lines =
        QString::fromUtf8(daemon.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (lines.size() >= 2) {
      address_ = lines[0].trimmed();
      pid_ = lines[1].trimmed().toInt();
    }
  }
  ~PrivateSessionBus() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
  const QString& Address() const { return address_; }

 private:
  QString address_;
  int pid_ = 0;
};

}  // namespace pendulix::testing
