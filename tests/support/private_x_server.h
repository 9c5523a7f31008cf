#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace pendulix::testing {

// An X server of a test's own (Xvfb, no window manager), for tests that take a server away. The
// server picks a free display number itself and tells it (-displayfd): a number picked by the
// test could be taken by another test's server at the same moment, and the program under test
// would then run on that server, which this test cannot take away.
class PrivateXServer {
 public:
  explicit PrivateXServer(const QStringList& args = {}) {
    process_.start(QStringLiteral("Xvfb"),
                   QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp")} +
                       args);
    // The number comes once the server accepts connections; a loaded machine may take a while.
    QDeadlineTimer deadline(30000);
    while (!process_.canReadLine() && !deadline.hasExpired() &&
           process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
    }
    if (process_.canReadLine()) {
      const QString number = QString::fromLatin1(process_.readLine()).trimmed();
      if (!number.isEmpty()) display_ = QLatin1Char(':') + number;
    }
  }
  ~PrivateXServer() { Stop(); }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // ":N", or empty when the server did not start.
  const QString& Display() const { return display_; }

  // Ends the server the way a session ends, which breaks every connection to it. SIGTERM, not
  // SIGKILL: a killed server leaves its lock and socket behind in /tmp.
  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }

 private:
  QProcess process_;
  QString display_;
};

}  // namespace pendulix::testing
