#pragma once

#include <QObject>

class QSocketNotifier;

namespace pendulix {

// Turns SIGTERM, SIGHUP and SIGINT (the end of the session, a closed terminal, Ctrl+C) into a
// quit of the main loop, so that the program saves everything on its way out instead of dying
// with unsaved changes.
class ShutdownSignals : public QObject {
  Q_OBJECT
 public:
  explicit ShutdownSignals(QObject* parent = nullptr);
  ~ShutdownSignals() override;

 Q_SIGNALS:
  void Received(int signal_number);

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pendulix
