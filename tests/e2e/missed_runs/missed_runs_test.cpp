// Items that fell due while Pendulix was not running: a run leaves a record of the last second it
// checked, and the next start runs what it missed, when RunMissed reaches back that far. The
// program's clock is faketime's; both runs share the program folder and the state folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <csignal>

#include "support/data_file_row.h"
#include "support/pendulix_process.h"

namespace pendulix::testing {
namespace {

const QString kHelpers = QStringLiteral(PENDULIX_HELPERS_DIR) + "/";

QString Log(const PendulixProcess& p) { return QString::fromUtf8(p.ReadFile("pendulix.log")); }

// An Event due every day at 08:10:00 that starts start_stamp_app, which writes `stamp`.
QByteArray StampAtTenPastEight(const QString& name, const QString& stamp) {
  return DataFileRow(kNeverDue, {{kSlotDescription, name},
                                 {kSlotEnable, kEnableOn},
                                 {kSlotDayRule, "7*-01001"},
                                 {kSlotHour, "08"},
                                 {kSlotMinute, "10"},
                                 {kSlotSecond, "00"},
                                 {kSlotProgramFolder, kHelpers},
                                 {kSlotProgramFile, "start_stamp_app"},
                                 {kSlotParameters, stamp},
                                 {kSlotMaxLength, "00"},
                                 {kSlotStyle, "1"},
                                 {kSlotType, "Event"}});
}

// A run at 08:00 ends; the item is due at 08:10; the next start is at 08:30. With RunMissed=1
// the item runs at once, said so in the log; with RunMissed=0 it does not run at all.
TEST(MissedRuns, AnItemDueWhilePendulixWasOffRunsAtTheNextStart) {
  struct Case {
    int run_missed;
    bool runs;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run_missed);
    PendulixProcess p;
    const QString name =
        QString("E2E-Missed-%1-%2").arg(c.run_missed).arg(QCoreApplication::applicationPid());
    const QString stamp = p.Folder() + "stamp";
    p.WriteFile("Event.dat", StampAtTenPastEight(name, stamp));
    p.WriteFile("pendulix.ini",
                QString("[pendulix]\nKeepLog=1\nRunMissed=%1\n").arg(c.run_missed).toUtf8());

    p.UseFakeClock("@2026-12-21 08:00:00");
    p.Start({"/X1"});
    ASSERT_TRUE(p.WaitForExit(60000)) << "the first run did not end";
    QFile record(p.LastCheckFile());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly)) << "no record of the last check";
    EXPECT_TRUE(record.readAll().startsWith("2026-12-21T08:00:0"));
    record.close();
    EXPECT_FALSE(QFile::exists(stamp));

    p.Environment().insert("FAKETIME", "@2026-12-21 08:30:00");
    p.Start();
    if (c.runs) {
      ASSERT_TRUE(WaitUntil([&] { return QFile::exists(stamp); }, 30000)) << "nothing ran";
      const QString log = Log(p);
      EXPECT_TRUE(log.contains("Missed at 08:10:00, running now (" + name + ")\r\n"))
          << "log:\n"
          << log.toStdString();
      // Within five seconds of the start, on the program's own clock.
      const QRegularExpressionMatch header =
          QRegularExpression(R"((\d\d/\d\d/\d\d) at (\d\d):(\d\d):(\d\d) \()" +
                             QRegularExpression::escape(name))
              .match(log);
      ASSERT_TRUE(header.hasMatch()) << log.toStdString();
      EXPECT_EQ(header.captured(1), "12/21/26");
      EXPECT_EQ(header.captured(2), "08");
      EXPECT_EQ(header.captured(3), "30");
      EXPECT_LE(header.captured(4).toInt(), 5);
      EXPECT_EQ(log.count("Missed at "), 1);
    } else {
      ASSERT_TRUE(p.WaitForWindow("Pendulix")) << "no main window";
      EXPECT_FALSE(WaitUntil([&] { return QFile::exists(stamp); }, 6000))
          << "RunMissed=0 ran the missed item";
      EXPECT_FALSE(Log(p).contains("Missed at "));
    }
    p.Signal(SIGTERM);
    EXPECT_TRUE(p.WaitForExit(30000));
  }
}

}  // namespace
}  // namespace pendulix::testing
