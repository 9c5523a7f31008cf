// Alarms as desktop notifications: a stand-in notification service on a private session bus
// records what Pendulix sends, and plays the user who picks "Dismiss".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "support/command_output.h"
#include "support/data_file_row.h"
#include "support/pendulix_process.h"
#include "support/session_bus.h"

namespace pendulix::testing {
namespace {

const QString kHelpers = QStringLiteral(PENDULIX_HELPERS_DIR) + "/";

QString Log(const PendulixProcess& p) { return QString::fromUtf8(p.ReadFile("pendulix.log")); }

// An Alarm for the start-up list: `style` "0" is "Always On Top".
QByteArray AlarmRow(const QString& name, const QString& text, const QString& style) {
  return DataFileRow(kNeverDue, {{kSlotDescription, name},
                                 {kSlotMaxLength, "00"},
                                 {kSlotStyle, style},
                                 {kSlotType, "Alarm"},
                                 {kSlotMessage, text},
                                 {kSlotPlayWave, "F"}});
}

// The stand-in service, running until the test ends.
class StandInService {
 public:
  explicit StandInService(const QString& address) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("/usr/bin/python3", {kHelpers + "fake_notifications.py", address, Record()});
    ready_ = process_.waitForReadyRead(10000) && process_.readLine().trimmed() == "ready";
  }
  ~StandInService() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished();
  }
  bool Ready() const { return ready_; }
  QString Record() const { return dir_.path() + "/calls.jsonl"; }
  // The calls so far, one object each.
  QList<QJsonObject> Calls(const QString& method) const {
    QList<QJsonObject> calls;
    QFile file(Record());
    if (!file.open(QIODevice::ReadOnly)) return calls;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const QJsonObject call = QJsonDocument::fromJson(line).object();
      if (call.value("method").toString() == method) calls << call;
    }
    return calls;
  }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  bool ready_ = false;
};

// One notification with the alarm's description and text, critical for an alarm on top; its
// "Dismiss" closes the alarm window as the window's own Close would, and closing the window
// takes the notification away.
TEST(Notifications, AnAlarmIsAlsoANotificationWhoseDismissClosesTheWindow) {
  PrivateSessionBus bus;
  ASSERT_FALSE(bus.Address().isEmpty()) << "no private session bus";
  StandInService service(bus.Address());
  ASSERT_TRUE(service.Ready()) << "the stand-in notification service did not start";

  struct Case {
    QString style;
    int urgency;
  } cases[] = {{"0", 2}, {"1", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style.toStdString());
    const int before = service.Calls("Notify").size();
    PendulixProcess p;
    p.Environment().insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    const QString name =
        QString("E2E-Notify-%1-%2").arg(c.style).arg(QCoreApplication::applicationPid());
    const QString text = "Time to stretch & <b>drink</b> water";
    p.WriteFile("Event.dat", AlarmRow(name, text, c.style));
    p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\nNotify=True\n");
    p.Start({"/R1"});
    ASSERT_TRUE(p.WaitForWindow(name)) << "no alarm window";
    ASSERT_TRUE(WaitUntil([&] { return service.Calls("Notify").size() > before; }))
        << "no notification";
    // One notification for the one alarm.
    ASSERT_TRUE(p.WaitForWindow("Pendulix"));
    QList<QJsonObject> notes = service.Calls("Notify").mid(before);
    ASSERT_EQ(notes.size(), 1);
    const QJsonObject note = notes[0];
    EXPECT_EQ(note.value("app_name").toString(), "Pendulix");
    EXPECT_EQ(note.value("app_icon").toString(), "io.github.pendulix.Pendulix");
    EXPECT_EQ(note.value("desktop_entry").toString(), "io.github.pendulix.Pendulix");
    EXPECT_EQ(note.value("summary").toString(), name);
    // The service reads no markup: the text goes as it is.
    EXPECT_EQ(note.value("body").toString(), text);
    EXPECT_EQ(note.value("urgency").toInt(), c.urgency);
    EXPECT_EQ(note.value("actions").toArray(), (QJsonArray{"dismiss", "Dismiss"}));

    const int id = note.value("id").toInt();
    const QString out = Output(
        "dbus-send", {"--bus=" + bus.Address(), "--type=method_call", "--print-reply",
                      "--dest=org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                      "io.github.pendulix.TestNotifications.Invoke",
                      "uint32:" + QString::number(id), "string:dismiss"});
    EXPECT_TRUE(WaitUntil([&] { return p.Windows(name).isEmpty(); }))
        << "Dismiss left the alarm window open " << out.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Log(p).contains("User Closed Alarm at "); }));
    EXPECT_TRUE(WaitUntil([&] {
      for (const QJsonObject& close : service.Calls("CloseNotification")) {
        if (close.value("id").toInt() == id) return true;
      }
      return false;
    })) << "the notification was not closed with the window";
    EXPECT_FALSE(Log(p).contains("notification service"));
    p.Signal(SIGTERM);
    EXPECT_TRUE(p.WaitForExit(30000));
  }
}

// Without a notification service the alarm window alone shows, and the log says so once.
TEST(Notifications, WithoutAServiceTheAlarmWindowStillOpens) {
  PrivateSessionBus bus;
  ASSERT_FALSE(bus.Address().isEmpty()) << "no private session bus";
  PendulixProcess p;
  p.Environment().insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  const QString name = QString("E2E-NoService-%1").arg(QCoreApplication::applicationPid());
  p.WriteFile("Event.dat", AlarmRow(name, "Nobody shows this bubble", "1") +
                               AlarmRow(name + "-2", "Nor this one", "1"));
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\nNotify=True\n");
  p.Start({"/R1"});
  ASSERT_TRUE(p.WaitForWindow(name)) << "no alarm window";
  const QString said =
      "No desktop notification service answered: alarms are shown in their own window only";
  EXPECT_TRUE(WaitUntil([&] { return Log(p).contains(said); }));
  EXPECT_EQ(Log(p).count(said), 1);
  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit(30000));
}

}  // namespace
}  // namespace pendulix::testing
