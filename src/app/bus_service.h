#pragma once

#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdio>
#include <functional>

#include "app/command_line.h"
#include "store/context.h"

class QDBusArgument;

namespace pendulix {

class PauseScheduling;

inline constexpr char kBusService[] = "io.github.pendulix.Pendulix";
inline constexpr char kBusPath[] = "/io/github/pendulix/Pendulix";
inline constexpr char kBusInterface[] = "io.github.pendulix.Pendulix1";
// The errors a request is refused with.
inline constexpr char kBusErrorRefused[] = "io.github.pendulix.Pendulix1.Error.Refused";
inline constexpr char kBusErrorNoSuchItem[] = "io.github.pendulix.Pendulix1.Error.NoSuchItem";

// One line of NextRuns() on the bus: (ussxx).
struct BusNextRun {
  uint number = 0;
  QString type;
  QString description;
  qint64 next = 0;  // seconds since the epoch
  qint64 left = 0;  // seconds from now
};
QDBusArgument& operator<<(QDBusArgument& argument, const BusNextRun& run);
const QDBusArgument& operator>>(const QDBusArgument& argument, BusNextRun& run);

// The running program on the session bus: io.github.pendulix.Pendulix at
// /io/github/pendulix/Pendulix, interface io.github.pendulix.Pendulix1. The bus's policy lets
// only the session's own user reach it, and each call checks that its caller runs as this user
// too. Every request is logged.
class BusService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.pendulix.Pendulix1")
  Q_PROPERTY(bool Paused READ Paused)

 public:
  // `run` runs a row as Run Now does, without its question.
  BusService(Context& context, PauseScheduling& pause, std::function<void(int row)> run,
             QObject* parent = nullptr);
  ~BusService() override;

  // Takes the service name and exports the object. False, with the reason in `why`, when the
  // bus cannot be reached or another Pendulix of this session owns the name.
  bool Register(QString* why);

  bool Paused() const;

 public Q_SLOTS:
  QList<BusNextRun> NextRuns();
  void RunItem(uint number);
  void Pause();
  void Resume();

 private:
  bool CallerAllowed();
  void SwitchPause(bool paused);
  void AnnouncePaused(bool paused);

  Context& context_;
  PauseScheduling& pause_;
  std::function<void(int)> run_;
  bool registered_ = false;
};

// Calls `method` of the running program over the session bus. 0 when done; no running
// Pendulix, or a refusal: the reason on `err`, 1.
int SendBusRequest(const QString& method, const QList<QVariant>& arguments, std::FILE* err);

// `pendulix --run N`, `--pause`, `--resume`, through SendBusRequest.
int SendRequest(const CommandLine& command_line, std::FILE* err);

}  // namespace pendulix

Q_DECLARE_METATYPE(pendulix::BusNextRun)
