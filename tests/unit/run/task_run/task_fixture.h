#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "desktop/fake/fake_process_services.h"
#include "desktop/fake/fake_window_services.h"
#include "run/task_run.h"
#include "store/clock.h"
#include "store/context.h"
#include "support/log_file_lines.h"
#include "support/print_qstring.h"
#include "support/test_host.h"

namespace pendulix::testing {

// A test host that also lets a test act during a given wait (the n-th, counted from 1), as a
// user or another program would while the run waits.
class WaitingHost : public TestHost {
 public:
  using TestHost::TestHost;
  void WaitSeconds(double seconds) override {
    TestHost::WaitSeconds(seconds);
    const auto found = during_wait.find(static_cast<int>(waits.size()));
    if (seconds > 0 && found != during_wait.end()) found->second();
  }
  std::map<int, std::function<void()>> during_wait;
};

// A program folder of its own with logging on, the en_US texts, a clock held at
// 21 Dec 2026 14:03:07, a fake desktop, and the task at row 1 of a two-row table.
class TaskFixture : public ::testing::Test {
 protected:
  inline static const QDateTime kStart{QDate(2026, 12, 21), QTime(14, 3, 7)};

  TaskFixture()
      : clock_(kStart),
        host_(clock_),
        desktop_{windows_, processes_},
        context_(clock_, host_, desktop_) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    context_.program_folder = dir_.path() + QLatin1Char('/');
    context_.settings.keep_log = -1;
    context_.settings.data_file_path = context_.program_folder;
    context_.settings.data_file_name = QStringLiteral("Event.dat");
    context_.table.rows.assign(2, Row{});
    context_.table.last_row_index = 1;
    context_.current_row = 1;
    programs_.find_executable = [this](const QString& name) { return installed_.value(name); };
  }
  ~TaskFixture() override { QLocale::setDefault(QLocale::c()); }

  Row& SetTask(const QString& name, const QString& function, const QString& argument = {}) {
    Row& row = context_.table.rows[1];
    row[kSlotType] = kTypeTask;
    row[kSlotDescription] = name;
    row[kSlotTaskFunction] = function;
    row[kSlotTaskArgument] = argument;
    return row;
  }
  Row& SetSendKey(const QString& name, const QString& keys, const QString& title,
                  const QString& delay = QStringLiteral("0")) {
    Row& row = SetTask(name, kTaskSendKey);
    row[kSlotKeys] = keys;
    row[kSlotTargetTitle] = title;
    row[kSlotKeyDelay] = delay;
    return row;
  }

  // A fresh start for the next case of a table: no log, the clock back at its start, nothing
  // recorded, an empty desktop.
  void StartOver() {
    QFile::remove(context_.program_folder + QStringLiteral("pendulix.log"));
    clock_.SetNow(kStart);
    host_.waits.clear();
    host_.activity.clear();
    host_.errors.clear();
    host_.questions.clear();
    host_.close_requests = 0;
    host_.during_wait.clear();
    windows_ = FakeWindowServices();
    processes_ = FakeProcessServices();
  }

  void Install(const QString& name) { installed_[name] = QStringLiteral("/usr/bin/") + name; }

  void Run() { DoTask(context_, programs_); }

  // The header of a run of the task named `name`.
  static QString Header(const QString& name) {
    return QStringLiteral("12/21/26 at 14:03:07 (") + name + QLatin1Char(')');
  }

  QStringList LogLines() const { return LogFileLines(context_.program_folder); }
  bool LogExists() const { return QFile::exists(context_.program_folder + "pendulix.log"); }

  QStringList Typed() const {
    QStringList typed;
    for (const auto& keys : windows_.typed()) typed << keys.sequence;
    return typed;
  }

  QTemporaryDir dir_;
  TestClock clock_;
  WaitingHost host_;
  FakeWindowServices windows_;
  FakeProcessServices processes_;
  Desktop desktop_;
  Context context_;
  QMap<QString, QString> installed_;
  SettingsPrograms programs_;
};

}  // namespace pendulix::testing
