/*
 * Puts the running program on the session bus, so that others can list its next runs, start an
 * item or pause and resume scheduling, and sends such requests from a second start of the program.
 * Listing, running and pausing first check which user is calling, then meet the protection rules
 * or PauseScheduling, which may refuse. A changed pause comes back through PauseScheduling's
 * Changed signal and goes out as a property change. The sending half needs no BusService: it makes
 * one blocking call and turns the reply into an exit status.
 */
#include "app/bus_service.h"

#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QTimer>
#include <QVariantMap>

#include "protect/protection_row.h"
#include "run/log.h"
#include "schedule/next_runs.h"
#include "ui/main_window/commands/pause_scheduling.h"
#include "ui/protect/restriction_table.h"

namespace pendulix {
namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kPausedProperty = QStringLiteral("Paused");
const QString kRunRefused =
    QStringLiteral("Running items is not allowed while protection restricts Pendulix");
const QString kNoSuchItem = QStringLiteral("There is no item %1");
const QString kOtherUser = QStringLiteral("Only the user running Pendulix may ask it");
const QString kNotRunning = QStringLiteral("no Pendulix is running in this session");
// Long enough for a busy program, short enough that a hung one does not hold a script.
constexpr int kRequestTimeoutMs = 25000;

}  // namespace

// The order of the fields is the wire format: the reading operator below must take them in the
// same order and types.
QDBusArgument& operator<<(QDBusArgument& argument, const BusNextRun& run) {
  argument.beginStructure();
  argument << run.number << run.type << run.description << run.next << run.left;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BusNextRun& run) {
  argument.beginStructure();
  argument >> run.number >> run.type >> run.description >> run.next >> run.left;
  argument.endStructure();
  return argument;
}

BusService::BusService(Context& context, PauseScheduling& pause, std::function<void(int)> run,
                       QObject* parent)
    : QObject(parent), context_(context), pause_(pause), run_(std::move(run)) {
  connect(&pause_, &PauseScheduling::Changed, this, &BusService::AnnouncePaused);
}

// Gives up the name before the object, the reverse of Register, so no caller finds the name with
// nothing behind it. Without a successful Register there is nothing to take back.
BusService::~BusService() {
  if (!registered_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(QLatin1String(kBusService));
  bus.unregisterObject(QLatin1String(kBusPath));
}

bool BusService::Register(QString* why) {
  // QtDBus can only export a slot that returns these types once they are registered, so this comes
  // before registerObject.
  qDBusRegisterMetaType<BusNextRun>();
  qDBusRegisterMetaType<QList<BusNextRun>>();
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    *why = QStringLiteral("no session bus (%1); --run, --pause and --resume cannot reach it")
               .arg(bus.lastError().message());
    return false;
  }
  // The object is there before its name, so that the first caller finds it.
  if (!bus.registerObject(QLatin1String(kBusPath), this,
                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)) {
    *why =
        QStringLiteral("cannot put Pendulix on the session bus: %1").arg(bus.lastError().message());
    return false;
  }
  if (!bus.registerService(QLatin1String(kBusService))) {
    // Leaves nothing half registered: registered_ stays false, so the destructor and
    // AnnouncePaused do nothing.
    bus.unregisterObject(QLatin1String(kBusPath));
    *why = QStringLiteral(
               "another Pendulix of this session owns %1 on the session bus; this one takes no "
               "requests from --run, --pause and --resume")
               .arg(QLatin1String(kBusService));
    return false;
  }
  registered_ = true;
  return true;
}

bool BusService::Paused() const { return pause_.Paused(); }

// On false the error reply has already been sent, so the calling slot must just return. A call
// from inside the program has no bus caller and passes.
bool BusService::CallerAllowed() {
  if (!calledFromDBus()) return true;
  // The session bus lets only its own user in; a bus set up otherwise must not let another
  // user run our items.
  const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
  // A failed lookup of the user counts as a refusal.
  if (uid.isValid() && uid.value() == ::getuid()) return true;
  sendErrorReply(QDBusError::AccessDenied, kOtherUser);
  return false;
}

QList<BusNextRun> BusService::NextRuns() {
  QList<BusNextRun> runs;
  if (!CallerAllowed()) return runs;
  // A hidden list is hidden from every way of reading it.
  if (RestrictionRefuses(context_, kProtectList)) return runs;
  // One moment serves the whole list, so each run's time and seconds left agree: at 9:30:00 a run
  // due at 9:31:30 has 90 left.
  const QDateTime now = context_.clock.Now();
  for (const NextRunLine& line : NextRunLines(context_.table, now)) {
    runs.append({static_cast<uint>(line.row), line.type, line.description,
                 line.next->toSecsSinceEpoch(), now.secsTo(*line.next)});
  }
  return runs;
}

void BusService::RunItem(uint number) {
  if (!CallerAllowed()) return;
  if (RestrictionRefuses(context_, kProtectRun)) {
    sendErrorReply(QLatin1String(kBusErrorRefused), kRunRefused);
    return;
  }
  const int last_row = std::min(context_.table.last_row_index, context_.table.Count() - 1);
  // With an empty table last_row is -1, which as a uint would let every number through; hence the
  // clamp to 0 and the separate test, which refuses number 0 too. With last_row 4, numbers 0 to 4
  // pass and 5 is refused.
  if (number > static_cast<uint>(std::max(last_row, 0)) || last_row < 0) {
    sendErrorReply(QLatin1String(kBusErrorNoSuchItem), kNoSuchItem.arg(number));
    return;
  }
  const int row = static_cast<int>(number);
  AppendLog(context_, {RunByRequestLine(context_.table.rows[row], row)});
  // The caller has its answer before the run, which may take minutes.
  QTimer::singleShot(0, this, [this, row] {
    // The list may have changed since the answer was given, so the row is checked again. The timer
    // is bound to this object and does not fire once it is gone.
    if (context_.table.Valid(row) && row <= context_.table.last_row_index && run_) run_(row);
  });
}

void BusService::Pause() { SwitchPause(true); }

void BusService::Resume() { SwitchPause(false); }

void BusService::SwitchPause(bool paused) {
  if (!CallerAllowed()) return;
  QString why;
  if (!pause_.SetPaused(paused, &why)) sendErrorReply(QLatin1String(kBusErrorRefused), why);
}

void BusService::AnnouncePaused(bool paused) {
  // The pause can change before Register or after it failed; nothing is announced then.
  if (!registered_) return;
  QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(kBusPath), kPropertiesInterface,
                                                   QStringLiteral("PropertiesChanged"));
  // The empty list stands for the invalidated properties; the signal's signature needs it even
  // when there are none.
  signal << QLatin1String(kBusInterface) << QVariantMap{{kPausedProperty, paused}} << QStringList();
  QDBusConnection::sessionBus().send(signal);
}

int SendBusRequest(const QString& method, const QList<QVariant>& arguments, std::FILE* err) {
  auto fail = [err](const QString& reason) {
    std::fprintf(err, "pendulix: %s\n", reason.toLocal8Bit().constData());
    return 1;
  };
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return fail(
        QStringLiteral("%1 (no session bus: %2)").arg(kNotRunning, bus.lastError().message()));
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QLatin1String(kBusService), QLatin1String(kBusPath), QLatin1String(kBusInterface), method);
  call.setArguments(arguments);
  // Blocks without an event loop. A timeout also comes back as an error reply and ends in the last
  // fail below.
  const QDBusMessage reply = bus.call(call, QDBus::Block, kRequestTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return 0;
  const QString name = reply.errorName();
  if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
      name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
    return fail(kNotRunning);
  }
  return fail(reply.errorMessage().isEmpty() ? name : reply.errorMessage());
}

int SendRequest(const CommandLine& command_line, std::FILE* err) {
  switch (command_line.request) {
    case CommandLine::Request::kRun: {
      bool ok = false;
      // Text, an empty value and a negative number such as -1 all fail here, before the bus is
      // touched.
      const uint number = command_line.run_item.toUInt(&ok);
      if (!ok) {
        std::fputs("pendulix: --run needs the number of an item, as the list's # shows it\n", err);
        return 1;
      }
      // The number must travel as a uint to match the RunItem slot; an int would have another
      // signature.
      return SendBusRequest(QStringLiteral("RunItem"), {QVariant::fromValue(number)}, err);
    }
    case CommandLine::Request::kPause:
      return SendBusRequest(QStringLiteral("Pause"), {}, err);
    case CommandLine::Request::kResume:
      return SendBusRequest(QStringLiteral("Resume"), {}, err);
    case CommandLine::Request::kNone:
      break;
  }
  return 1;
}

}  // namespace pendulix
