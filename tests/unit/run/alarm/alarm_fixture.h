#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "desktop/fake/fake_process_services.h"
#include "desktop/fake/fake_window_services.h"
#include "store/clock.h"
#include "store/context.h"
#include "support/log_file_lines.h"
#include "support/test_host.h"

namespace pendulix::testing {

// A program folder of its own with logging on, the en_US texts, a clock held at
// 21 Dec 2026 14:03:07, a desktop that records the sounds, and the alarm row at row 1 of a
// three-row table (row 0 and row 2 are other items).
class AlarmFixture : public ::testing::Test {
 protected:
  AlarmFixture()
      : clock_(QDateTime(QDate(2026, 12, 21), QTime(14, 3, 7))),
        host_(clock_),
        desktop_{windows_, sound_},
        context_(clock_, host_, desktop_) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    context_.program_folder = dir_.path() + QLatin1Char('/');
    context_.settings.keep_log = -1;
    context_.table.rows.assign(3, Row{});
    context_.table.last_row_index = 2;
    context_.alarm_row = 1;
  }
  ~AlarmFixture() override { QLocale::setDefault(QLocale::c()); }

  Row& AlarmRow(int index = 1) { return context_.table.rows[index]; }

  // A row of type Alarm with its description, style and message.
  Row& SetAlarm(int index, const QString& name, const QString& style, const QString& text,
                const QString& minutes = QString()) {
    Row& row = AlarmRow(index);
    row[kSlotType] = kTypeAlarm;
    row[kSlotDescription] = name;
    row[kSlotStyle] = style;
    row[kSlotMessage] = text;
    row[kSlotMaxLength] = minutes;
    return row;
  }
  static void SetWave(Row& row, const QString& play, const QString& folder, const QString& file) {
    row[kSlotPlayWave] = play;
    row[kSlotWaveFolder] = folder;
    row[kSlotWaveFile] = file;
  }

  QStringList LogLines() const { return LogFileLines(context_.program_folder); }

  QTemporaryDir dir_;
  TestClock clock_;
  TestHost host_;
  FakeWindowServices windows_;
  FakeProcessServices sound_;
  Desktop desktop_;
  Context context_;
};

}  // namespace pendulix::testing
