#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace pendulix {

// The local socket by which a second start of Pendulix reaches the running one: one per program
// folder, in the user's runtime folder, reachable by this user alone.
QString RaiseSocketPath(const QString& program_folder);

// Asks the Pendulix running with `program_folder` to show its window, waiting at most a moment
// for it to take the request. Returns whether the request was delivered.
bool AskRunningInstanceToRaise(const QString& program_folder);

// Listens for those requests in the running Pendulix and calls `raise` for each.
class RaiseListener : public QObject {
  Q_OBJECT

 public:
  RaiseListener(const QString& program_folder, std::function<void()> raise,
                QObject* parent = nullptr);
  ~RaiseListener() override;

 private:
  QLocalServer* server_;
  std::function<void()> raise_;
};

}  // namespace pendulix
