// The schedule seen and steered from outside the window: `pendulix --list` on a data file at a
// known moment, and the running program asked over a private session bus to run an item, to
// pause and to resume, and refusing under protection.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>

#include "support/data_file_row.h"
#include "support/pendulix_process.h"
#include "support/protected_file.h"
#include "support/session_bus.h"

namespace pendulix::testing {
namespace {

const QString kMainTitle = QStringLiteral("Pendulix");
const QString kStamper = QStringLiteral(PENDULIX_HELPERS_DIR "/start_stamp_app");

// What a run of the built program printed and how it ended.
struct Ran {
  int status = -1;
  QString out;
  QString errors;
};

// The built program run to its end, with `env` (the bus's address; the real clock unless the
// environment says otherwise).
Ran RunPendulix(const QStringList& args, const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(PENDULIX_BINARY), args);
  if (!process.waitForFinished(60000)) process.kill();
  process.waitForFinished();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// An Event that starts the stamping helper, which writes `stamp` when it runs; by date on
// 2026-12-21 at `time` ("hh:mm:ss"), or never when `time` is empty.
QByteArray StampingItem(const QString& description, const QString& stamp, const QString& time) {
  const QStringList at = time.split(':');
  return DataFileRow({{kSlotDescription, description},
                      {kSlotProgramFolder, QStringLiteral(PENDULIX_HELPERS_DIR "/")},
                      {kSlotProgramFile, QStringLiteral("start_stamp_app")},
                      {kSlotParameters, stamp},
                      {kSlotDayRule, kNeutralDayRule},
                      {kSlotHour, at.value(0, "00")},
                      {kSlotMinute, at.value(1, "00")},
                      {kSlotSecond, at.value(2, "00")},
                      {kSlotMaxLength, "00"},
                      {kSlotEnable, time.isEmpty() ? kEnableOff : kEnableOn},
                      {kSlotStyle, "1"},
                      {kSlotType, "Event"},
                      {kSlotMode, "By Date"},
                      {kSlotDateRule, "12-21-2026*-01001"},
                      {kSlotConfirm, "F"}});
}

// Keeps the Paused values that PropertiesChanged announces.
class PausedWatcher : public QObject {
  Q_OBJECT

 public:
  QList<bool> seen;

 public Q_SLOTS:
  void Changed(const QString& interface, const QVariantMap& changed, const QStringList&) {
    if (interface == "io.github.pendulix.Pendulix1" && changed.contains("Paused")) {
      seen << changed.value("Paused").toBool();
    }
  }
};

QProcessEnvironment ClientEnvironment(const PrivateSessionBus& bus) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  return env;
}

// At a known moment the listing is exact: the times, their offset from UTC, the seconds left.
TEST(NextRunsList, JsonAtAKnownMomentIsExact) {
  PendulixProcess p;
  p.WriteFile("items.dat", StampingItem("Off", "/dev/null", "") +
                               StampingItem("Morning", "/dev/null", "08:30:00") +
                               StampingItem("Later", "/dev/null", "09:45:10"));
  QProcessEnvironment env = p.Environment();
  env.insert("LD_PRELOAD", "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
  env.insert("FAKETIME", "@2026-12-21 08:29:57");
  env.insert("FAKETIME_DONT_RESET", "1");
  env.insert("TZ", "Europe/Berlin");
  env.remove("DISPLAY");  // needs none
  const Ran ran = RunPendulix({"--list", p.File("items.dat"), "--json", "--all"}, env);
  ASSERT_EQ(ran.status, 0) << ran.errors.toStdString();
  const QJsonArray items = QJsonDocument::fromJson(ran.out.toUtf8()).array();
  ASSERT_EQ(items.size(), 3) << ran.out.toStdString();
  EXPECT_EQ(items.at(0).toObject(), (QJsonObject{{"number", 1},
                                                 {"type", "Event"},
                                                 {"description", "Morning"},
                                                 {"enabled", true},
                                                 {"next", "2026-12-21T08:30:00+01:00"},
                                                 {"left", 3}}));
  EXPECT_EQ(items.at(1)["next"].toString(), "2026-12-21T09:45:10+01:00");
  EXPECT_EQ(items.at(1)["left"].toInt(), 3 + 75 * 60 + 10);
  EXPECT_EQ(items.at(2)["number"].toInt(), 0);
  EXPECT_TRUE(items.at(2)["next"].isNull());
  // Nothing was started: no program folder was made, no lock taken.
  EXPECT_FALSE(QFile::exists(p.File("pendulix.lock")));

  const Ran table = RunPendulix({"--list", p.File("items.dat")}, env);
  EXPECT_EQ(table.status, 0);
  EXPECT_TRUE(table.out.contains("Mon 2026-12-21 08:30:00  3 s         1  Event  Morning\n"))
      << table.out.toStdString();
  const Ran missing = RunPendulix({"--list", p.File("gone.dat")}, env);
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.errors.contains(p.File("gone.dat"))) << missing.errors.toStdString();
}

// The item to be paused falls due this long after the start (the clock starts at 08:29:48, the
// item is due at 08:30:00). The start, the bus name, a run and the pause took under a second in
// each of twelve runs side by side at a load of 18; the pause must come three seconds before
// the item's second to be judged, which leaves nine times that.
constexpr int kPausedItemDueMs = 12000;

// --run starts an item at once; --pause keeps the next one from running when its second comes
// (and the title says so); --resume lets the one after it run, and the paused one is not caught
// up. Each request is logged, and the pause is in the settings at once.
TEST(NextRunsBus, RunPauseAndResumeFromTheCommandLine) {
  PrivateSessionBus bus;
  ASSERT_FALSE(bus.Address().isEmpty()) << "no dbus-daemon";
  PendulixProcess p;
  const QString run_now = p.File("run-now.stamp");
  const QString paused = p.File("paused.stamp");
  const QString resumed = p.File("resumed.stamp");
  p.WriteFile("Event.dat", StampingItem("By request", run_now, "") +
                               StampingItem("While paused", paused, "08:30:00") +
                               StampingItem("After resume", resumed, "08:30:10"));
  p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=Event.dat\nKeepLog=1\n");
  p.Environment().insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  p.UseFakeClock("@2026-12-21 08:29:48");
  QElapsedTimer since_start;
  since_start.start();
  p.Start();
  ASSERT_TRUE(p.WaitForWindow(kMainTitle));
  const QProcessEnvironment client = ClientEnvironment(bus);

  // The name is there once the window is.
  QDBusConnection test_bus = QDBusConnection::connectToBus(bus.Address(), "next-runs-test");
  ASSERT_TRUE(WaitUntil([&] {
    return test_bus.interface()->isServiceRegistered("io.github.pendulix.Pendulix").value();
  }));
  QDBusMessage next_runs = test_bus.call(
      QDBusMessage::createMethodCall("io.github.pendulix.Pendulix", "/io/github/pendulix/Pendulix",
                                     "io.github.pendulix.Pendulix1", "NextRuns"));
  ASSERT_EQ(next_runs.type(), QDBusMessage::ReplyMessage) << next_runs.errorMessage().toStdString();
  EXPECT_EQ(next_runs.signature(), "a(ussxx)");

  PausedWatcher watcher;
  ASSERT_TRUE(test_bus.connect("io.github.pendulix.Pendulix", "/io/github/pendulix/Pendulix",
                               "org.freedesktop.DBus.Properties", "PropertiesChanged", &watcher,
                               SLOT(Changed(QString, QVariantMap, QStringList))));

  Ran ran = RunPendulix({"--run", "0"}, client);
  EXPECT_EQ(ran.status, 0) << ran.errors.toStdString();
  EXPECT_TRUE(WaitUntil([&] { return QFile::exists(run_now); }, 20000)) << "--run ran nothing";

  ran = RunPendulix({"--pause"}, client);
  ASSERT_EQ(ran.status, 0) << ran.errors.toStdString();
  // With less time left before the paused item's second the pause could not be judged.
  ASSERT_LT(since_start.elapsed(), kPausedItemDueMs - 3000)
      << "the program started too slowly to judge the pause";
  EXPECT_TRUE(p.WaitForWindow(kMainTitle + " \\(paused\\)", 10000)) << "no (paused) in the title";
  QDBusInterface pendulix("io.github.pendulix.Pendulix", "/io/github/pendulix/Pendulix",
                          "io.github.pendulix.Pendulix1", test_bus);
  EXPECT_TRUE(pendulix.property("Paused").toBool());
  EXPECT_TRUE(p.ReadFile("pendulix.ini").contains("Paused=True"));

  // Past the paused item's second, with time to spare.
  WaitUntil([&] { return since_start.elapsed() > kPausedItemDueMs + 4000; }, 40000);
  EXPECT_FALSE(QFile::exists(paused)) << "an item ran while paused";

  ran = RunPendulix({"--resume"}, client);
  ASSERT_EQ(ran.status, 0) << ran.errors.toStdString();
  // The next item is due ten seconds after the paused one.
  ASSERT_LT(since_start.elapsed(), kPausedItemDueMs + 9000) << "too late to see the next item run";
  EXPECT_TRUE(p.WaitForWindow(kMainTitle, 10000));
  EXPECT_FALSE(pendulix.property("Paused").toBool());
  EXPECT_TRUE(WaitUntil([&] { return watcher.seen.size() >= 2; }));
  EXPECT_EQ(watcher.seen, (QList<bool>{true, false})) << "PropertiesChanged";
  EXPECT_TRUE(WaitUntil([&] { return QFile::exists(resumed); }, 30000))
      << "the next item did not run after Resume";
  EXPECT_FALSE(QFile::exists(paused)) << "the paused item was caught up";

  const QString log = QString::fromUtf8(p.ReadFile("pendulix.log"));
  EXPECT_TRUE(log.contains("Run by request: By request")) << log.toStdString();
  const qsizetype pause_at = log.indexOf("Scheduling paused");
  EXPECT_GE(pause_at, 0) << log.toStdString();
  EXPECT_GT(log.indexOf("Scheduling resumed"), pause_at) << log.toStdString();
  EXPECT_TRUE(p.ReadFile("pendulix.ini").contains("Paused=False"));

  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

// Under the Run restriction --run is refused, and so is a pause under any restriction; a
// number that names no item is refused too. A second Pendulix of the session, with a program
// folder of its own, takes no name on the bus and says so; with none running the request says
// that.
TEST(NextRunsBus, RefusalsAndASecondInstance) {
  PrivateSessionBus bus;
  ASSERT_FALSE(bus.Address().isEmpty()) << "no dbus-daemon";
  const QProcessEnvironment client = ClientEnvironment(bus);
  Ran ran = RunPendulix({"--pause"}, client);
  EXPECT_EQ(ran.status, 1);
  EXPECT_TRUE(ran.errors.contains("no Pendulix is running")) << ran.errors.toStdString();

  PendulixProcess p;
  const QString stamp = p.File("refused.stamp");
  p.WriteFile("Event.dat", StampingItem("Guarded", stamp, ""));
  p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=Event.dat\nKeepLog=1\n");
  p.WriteFile("Pendulix.pdf", ProtectedFile({kProtectRun}, "Pendulum5"));
  p.Environment().insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  p.Start();
  ASSERT_TRUE(p.WaitForWindow(kMainTitle));
  QDBusConnection test_bus = QDBusConnection::connectToBus(bus.Address(), "refusal-test");
  ASSERT_TRUE(WaitUntil([&] {
    return test_bus.interface()->isServiceRegistered("io.github.pendulix.Pendulix").value();
  }));

  ran = RunPendulix({"--run", "0"}, client);
  EXPECT_EQ(ran.status, 1);
  EXPECT_TRUE(ran.errors.contains("not allowed")) << ran.errors.toStdString();
  ran = RunPendulix({"--pause"}, client);
  EXPECT_EQ(ran.status, 1);
  EXPECT_TRUE(ran.errors.contains("cannot be paused")) << ran.errors.toStdString();
  QDBusMessage reply = test_bus.call(
      QDBusMessage::createMethodCall("io.github.pendulix.Pendulix", "/io/github/pendulix/Pendulix",
                                     "io.github.pendulix.Pendulix1", "RunItem")
      << 0u);
  EXPECT_EQ(reply.errorName(), "io.github.pendulix.Pendulix1.Error.Refused");
  ran = RunPendulix({"--run", "7"}, client);
  EXPECT_EQ(ran.status, 1);

  PendulixProcess second;
  second.WriteFile("Event.dat", StampingItem("Other", "/dev/null", ""));
  second.Environment().insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  second.Start();
  EXPECT_TRUE(WaitUntil([&] { return second.Windows(kMainTitle).size() > 0; }, 30000));
  second.Signal(SIGTERM);
  EXPECT_TRUE(second.WaitForExit());
  EXPECT_TRUE(second.StandardError().contains("another Pendulix of this session owns"));

  EXPECT_FALSE(QFile::exists(stamp)) << "a refused run ran";
  const QString log = QString::fromUtf8(p.ReadFile("pendulix.log"));
  EXPECT_FALSE(log.contains("Run by request")) << log.toStdString();
  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

}  // namespace
}  // namespace pendulix::testing

#include "next_runs_test.moc"
