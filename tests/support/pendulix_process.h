#pragma once

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>

#include "support/command_output.h"
#include "support/wait_until.h"

namespace pendulix::testing {

// The built program, started with a private program folder ($XDG_DATA_HOME/pendulix).
class PendulixProcess {
 public:
  PendulixProcess() {
    QDir().mkpath(Folder());
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("XDG_DATA_HOME", data_home_.path());
    // The record of the last second checked is the test's own too.
    env_.insert("XDG_STATE_HOME", data_home_.path() + "/state");
    env_.insert("LC_ALL", "en_US.UTF-8");
    env_.insert("LANG", "en_US.UTF-8");
  }
  ~PendulixProcess() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  QString Folder() const { return data_home_.path() + "/pendulix/"; }
  QString File(const QString& name) const { return Folder() + name; }
  // $XDG_STATE_HOME/pendulix/last-check
  QString LastCheckFile() const { return data_home_.path() + "/state/pendulix/last-check"; }
  void WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile f(File(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  QByteArray ReadFile(const QString& name) const {
    QFile f(File(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QProcessEnvironment& Environment() { return env_; }
  // The program's wall clock starts at `start` (faketime's form, "@2026-12-21 08:29:57") and
  // runs on from there; the monotonic clock stays real, as the program's timers need.
  void UseFakeClock(const char* start) {
    fake_start_ = QDateTime::fromString(QString::fromLatin1(start + 1), "yyyy-MM-dd HH:mm:ss");
    env_.insert("LD_PRELOAD", "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
    env_.insert("FAKETIME", start);
    env_.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    env_.insert("FAKETIME_DONT_RESET", "1");
  }

  // Starts a copy of the program found elsewhere instead of the built one.
  void UseProgram(const QString& program) { program_ = program; }

  void Start(const QStringList& args = {}, const QString& working_folder = {}) {
    process_.setProcessEnvironment(env_);
    process_.setWorkingDirectory(working_folder.isEmpty() ? Folder() : working_folder);
    since_start_.start();
    process_.start(program_, args);
    process_.waitForStarted(5000);
  }
  // The latest time the program's faked wall clock (UseFakeClock) can show now: its clock starts
  // when faketime is loaded into the started process, a moment after Start() began, so it is at
  // most the real time since then ahead of its start. A row timed a margin after this is still
  // ahead of the program by at least that margin.
  QDateTime FakeClockAtMost() const {
    return fake_start_.addMSecs(since_start_.isValid() ? since_start_.elapsed() : 0);
  }
  qint64 Pid() const { return process_.processId(); }
  bool Running() { return process_.state() == QProcess::Running; }
  bool WaitForExit(int ms = 10000) {
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
  }
  int ExitCode() const { return process_.exitCode(); }
  QProcess::ExitStatus ExitStatus() const { return process_.exitStatus(); }
  QString StandardOutput() { return QString::fromUtf8(process_.readAllStandardOutput()); }
  QString StandardError() { return QString::fromUtf8(process_.readAllStandardError()); }
  void Signal(int number) const { ::kill(static_cast<pid_t>(process_.processId()), number); }

  // The ids of this process's windows with exactly this title (xdotool, seen from outside).
  QStringList Windows(const QString& title) const {
    QString out =
        SearchWindows({"--all", "--pid", QString::number(Pid()), "--name", "^" + title + "$"});
    return out.split('\n', Qt::SkipEmptyParts);
  }
  bool WaitForWindow(const QString& title, int ms = 30000) {
    return WaitUntil([&] { return !Windows(title).isEmpty(); }, ms);
  }

 private:
  QTemporaryDir data_home_;
  QProcessEnvironment env_;
  QString program_ = QStringLiteral(PENDULIX_BINARY);
  QDateTime fake_start_;
  QElapsedTimer since_start_;
  QProcess process_;
};

}  // namespace pendulix::testing
