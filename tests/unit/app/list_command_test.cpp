/*
 * Runs the list command end to end: arguments go through ParseArguments into ListNextRuns, which
 * reads a data file below a temporary folder and writes to two captured streams. The current time
 * is passed in, so next runs and seconds left can be compared as exact values. The tests look at
 * status, output and error text for JSON, for the plain table, for a file found through the
 * settings and for files that cannot be listed.
 */
#include "app/list_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

#include "support/data_file_row.h"
#include "support/files.h"
#include "unit/schedule/schedule_rows.h"

namespace pendulix {
namespace {

using testing::At;
using testing::DataFileRow;
using testing::kNeverDue;
using testing::ScopedTimeZone;

// A stream the listing writes to, read back as text.
class Captured {
 public:
  Captured() : file_(std::tmpfile()) {}
  ~Captured() { std::fclose(file_); }
  // Each object closes its own stream; a copy would close the same one a second time.
  Captured(const Captured&) = delete;
  Captured& operator=(const Captured&) = delete;
  std::FILE* File() const { return file_; }
  QByteArray Bytes() const {
    // Writing and reading share one stream and one position, so the text is flushed and the
    // position set back to the start before the first read.
    std::fflush(file_);
    std::rewind(file_);
    QByteArray bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) bytes.append(buffer, n);
    return bytes;
  }

 private:
  std::FILE* file_;
};

// The program folder of the settings, for the listing that names no file.
class ScopedDataHome {
 public:
  // The variable belongs to the whole process, so the old value is kept for the destructor to
  // write back.
  explicit ScopedDataHome(const QString& path) : saved_(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", path.toUtf8());
  }
  ~ScopedDataHome() { qputenv("XDG_DATA_HOME", saved_); }

 private:
  QByteArray saved_;
};

class ListCommandTest : public ::testing::Test {
 protected:
  struct Listed {
    int status;
    QByteArray out;
    QString errors;
  };
  // The temporary folder is passed as the start folder, so tests can name files relative to it.
  // Each call captures into fresh streams, and nothing from an earlier listing mixes in.
  Listed List(const QStringList& arguments, const QDateTime& now) {
    Captured out, err;
    const int status =
        ListNextRuns(ParseArguments(arguments), dir_.path(), now, out.File(), err.File());
    return {status, out.Bytes(), QString::fromUtf8(err.Bytes())};
  }
  void Write(const QString& name, const QByteArray& bytes) {
    // Names may hold subfolders, such as home/pendulix/pendulix.ini, which must exist before the
    // file is written.
    QDir().mkpath(QFileInfo(dir_.path() + "/" + name).path());
    testing::WriteBytes(dir_.path() + "/" + name, bytes);
  }

  QTemporaryDir dir_;
};

// The rows lie in the reverse of the order expected at 20:00: no next run, 23:30:00, then
// 20:00:45. A listing that merely kept file order would fail. The first row sets no enable slot
// and counts as switched off.
const QByteArray kItems =
    DataFileRow(kNeverDue, {{kSlotDescription, "Switched off"}, {kSlotType, "Task"}}) +
    DataFileRow(kNeverDue, {{kSlotDescription, "Backup \"nightly\""},
                            {kSlotType, "Event"},
                            {kSlotEnable, kEnableOn},
                            {kSlotDayRule, "7*-01001"},
                            {kSlotHour, "23"},
                            {kSlotMinute, "30"}}) +
    DataFileRow(kNeverDue, {{kSlotDescription, "Tea"},
                            {kSlotType, "Alarm"},
                            {kSlotEnable, kEnableOn},
                            {kSlotDayRule, "7*-01001"},
                            {kSlotHour, "20"},
                            {kSlotMinute, "00"},
                            {kSlotSecond, "45"}});

// Every object has the six keys and no other, each of its JSON type; the times are local with
// their offset and the seconds left are exact.
TEST_F(ListCommandTest, JsonHasTheSixKeysOfEachItem) {
  // In this zone rule CET-1 means one hour ahead of UTC, and summer time runs from the last Sunday
  // of March to the last Sunday of October. December therefore gives +01:00 and July +02:00,
  // whatever zone the machine uses.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  Write("items.dat", kItems);
  const Listed listed = List({"--list", "items.dat", "--all", "--json"}, At("2026-12-21 20:00:00"));
  ASSERT_EQ(listed.status, 0) << listed.errors.toStdString();
  EXPECT_TRUE(listed.errors.isEmpty());
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(listed.out, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << listed.out.toStdString();
  ASSERT_TRUE(document.isArray());
  const QJsonArray items = document.array();
  ASSERT_EQ(items.size(), 3);
  // QJsonObject returns its keys sorted, so this list must stay alphabetical; comparing for
  // equality also rules out extra keys.
  const QStringList keys = {"description", "enabled", "left", "next", "number", "type"};
  for (const QJsonValue& item : items) {
    ASSERT_TRUE(item.isObject());
    EXPECT_EQ(item.toObject().keys(), keys);
    EXPECT_TRUE(item["number"].isDouble());
    EXPECT_TRUE(item["type"].isString());
    EXPECT_TRUE(item["description"].isString());
    EXPECT_TRUE(item["enabled"].isBool());
    EXPECT_TRUE(item["next"].isString() || item["next"].isNull());
    EXPECT_TRUE(item["left"].isDouble() || item["left"].isNull());
  }
  // Items come by next run, with the one that has none last, while number is the row's zero-based
  // place in the file: Tea, the third row, is listed first with number 2.
  EXPECT_EQ(items.at(0)["number"].toInt(), 2);
  EXPECT_EQ(items.at(0)["type"].toString(), "Alarm");
  EXPECT_EQ(items.at(0)["next"].toString(), "2026-12-21T20:00:45+01:00");
  EXPECT_EQ(items.at(0)["left"].toInt(), 45);
  EXPECT_EQ(items.at(1)["number"].toInt(), 1);
  EXPECT_EQ(items.at(1)["description"].toString(), "Backup \"nightly\"");
  EXPECT_TRUE(items.at(1)["enabled"].toBool());
  EXPECT_EQ(items.at(1)["left"].toInt(), 3 * 3600 + 30 * 60);
  EXPECT_EQ(items.at(2)["number"].toInt(), 0);
  EXPECT_FALSE(items.at(2)["enabled"].toBool());
  EXPECT_TRUE(items.at(2)["next"].isNull());
  EXPECT_TRUE(items.at(2)["left"].isNull());

  // Without --all only what will run; in summer the offset is that of summer time.
  const Listed summer = List({"--json", "--list", "items.dat"}, At("2026-07-01 23:00:00"));
  const QJsonArray running = QJsonDocument::fromJson(summer.out).array();
  ASSERT_EQ(running.size(), 2);
  // At 23:00 the 23:30 backup is still to come today, but 20:00:45 has passed, so Tea moves to the
  // next day and the order turns round.
  EXPECT_EQ(running.at(0)["next"].toString(), "2026-07-01T23:30:00+02:00");
  EXPECT_EQ(running.at(1)["next"].toString(), "2026-07-02T20:00:45+02:00");
}

TEST_F(ListCommandTest, TableHasAHeadingAndOneLinePerItem) {
  Write("items.dat", kItems);
  const Listed listed = List({"--list", "items.dat", "--all"}, At("2026-12-21 20:00:00"));
  ASSERT_EQ(listed.status, 0);
  // The whole text is compared, so column widths and spacing count too. A row without a next run
  // shows a dash under both Next and Left.
  EXPECT_EQ(QString::fromUtf8(listed.out),
            "Next                     Left        #  Type   Description\n"
            "Mon 2026-12-21 20:00:45  45 s        2  Alarm  Tea\n"
            "Mon 2026-12-21 23:30:00  3 h 30 min  1  Event  Backup \"nightly\"\n"
            "-                        -           0  Task   Switched off\n");
}

// With no file named, the settings' data file is listed; a name that differs by case only is
// found, as at start-up; without DataFileName it is the program folder's Event.dat.
TEST_F(ListCommandTest, ListsTheFileTheSettingsName) {
  ScopedDataHome home(dir_.path() + "/home");
  Write(
      "home/pendulix/pendulix.ini",
      ("[pendulix]\nDataFilePath=" + dir_.path() + "/elsewhere\nDataFileName=mine.DAT\n").toUtf8());
  Write("elsewhere/Mine.dat", kItems);
  Listed listed = List({"--list", "--json"}, At("2026-12-21 20:00:00"));
  ASSERT_EQ(listed.status, 0) << listed.errors.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(listed.out).array().size(), 2);

  Write("home/pendulix/pendulix.ini", "[pendulix]\n");
  Write("home/pendulix/Event.dat", DataFileRow(kNeverDue, {{kSlotDescription, "Own"}}));
  listed = List({"--list", "--json", "--all"}, At("2026-12-21 20:00:00"));
  ASSERT_EQ(listed.status, 0) << listed.errors.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(listed.out).array().at(0)["description"].toString(), "Own");
}

// A file that cannot be read, or is no data file, is named on the error stream; nothing is
// printed and the status is 1.
TEST_F(ListCommandTest, AFileItCannotReadIsNamed) {
  // This file can be opened but is too short for even one row, which keeps its failure apart from
  // that of a missing file.
  Write("odd.dat", QByteArray("one line only\r\n"));
  const struct {
    const char* file;
    const char* said;
  } cases[] = {
      {"missing.dat", "File not found"},
      {"odd.dat", "not an event data file"},
  };
  for (const auto& c : cases) {
    const Listed listed = List({"--list", c.file}, At("2026-12-21 20:00:00"));
    EXPECT_EQ(listed.status, 1) << c.file;
    EXPECT_TRUE(listed.out.isEmpty()) << c.file;
    EXPECT_TRUE(listed.errors.contains(c.said)) << listed.errors.toStdString();
    // The message gives the full path although the argument was a bare name.
    EXPECT_TRUE(listed.errors.contains(dir_.path() + "/" + c.file)) << listed.errors.toStdString();
  }
}

}  // namespace
}  // namespace pendulix
