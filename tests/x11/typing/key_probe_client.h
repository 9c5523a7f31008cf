#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>

namespace pendulix {

// Starts the key probe window and reads back what it received. What arrived is shown as one
// text: printable characters typed without Ctrl or Alt as themselves, every other key as
// "<KEY>" in Qt's naming ("<Ctrl+A>", "<Return>", "<F5>"), or with the X keysym's name for a key
// Qt has no name for ("<Ctrl+Break>").
class KeyProbe {
 public:
  explicit KeyProbe(const QString& title);
  ~KeyProbe();

  // True once the window has reported the keyboard focus.
  bool WaitReady(std::chrono::milliseconds timeout = std::chrono::seconds(15));
  // What arrived since the last Forget().
  QString Received() const;
  // Polls until exactly `expected` has arrived (true) or the time is up (false).
  bool WaitFor(const QString& expected,
               std::chrono::milliseconds timeout = std::chrono::seconds(15));
  // Starts a new round: what arrived so far is no longer shown.
  void Forget();

 private:
  QByteArray ReadNew() const;

  QTemporaryDir dir_;
  QString file_;
  QProcess process_;
  qint64 offset_ = 0;
};

}  // namespace pendulix
