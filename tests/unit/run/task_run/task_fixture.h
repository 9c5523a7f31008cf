#pragma once

#include <QMap>
#include <functional>
#include <map>

#include "run/task_run.h"
#include "support/core_fixture.h"

namespace pendulix::testing {

// The clock held at 21 Dec 2026 14:03:07 and the task at row 1 of a two-row table. A test can
// act during a given wait (the n-th, counted from 1), as a user or another program would while
// the run waits.
class TaskFixture : public CoreFixture {
 protected:
  inline static const QDateTime kStart{QDate(2026, 12, 21), QTime(14, 3, 7)};

  TaskFixture() : CoreFixture(kStart) {
    context_.settings.data_file_path = context_.program_folder;
    context_.settings.data_file_name = QStringLiteral("Event.dat");
    context_.table.rows.assign(2, Row{});
    context_.table.last_row_index = 1;
    context_.current_row = 1;
    programs_.find_executable = [this](const QString& name) { return installed_.value(name); };
    host_.on_wait = [this] {
      const auto found = during_wait.find(static_cast<int>(host_.waits.size()));
      if (found == during_wait.end()) return;
      const std::function<void()> act = std::move(found->second);
      during_wait.erase(found);  // once: a wait of no length after it counts no further
      act();
    };
  }

  Row& SetTask(const QString& name, const QString& function, const QString& argument = {}) {
    Row& row = context_.table.rows[1];
    row.Set(kSlotType, kTypeTask);
    row.Set(kSlotDescription, name);
    row.Set(kSlotTaskFunction, function);
    row.Set(kSlotTaskArgument, argument);
    return row;
  }
  Row& SetSendKey(const QString& name, const QString& keys, const QString& title,
                  const QString& delay = QStringLiteral("0")) {
    Row& row = SetTask(name, kTaskSendKey);
    row.Set(kSlotKeys, keys);
    row.Set(kSlotTargetTitle, title);
    row.Set(kSlotKeyDelay, delay);
    return row;
  }

  // A fresh start for the next case of a table: no log, the clock back at its start, nothing
  // recorded, an empty desktop.
  void StartOver() {
    RemoveLog();
    clock_.SetNow(kStart);
    host_.waits.clear();
    host_.activity.clear();
    host_.errors.clear();
    host_.questions.clear();
    host_.close_requests = 0;
    during_wait.clear();
    windows_ = FakeWindowServices();
    processes_ = FakeProcessServices();
    processes_.find_files_on_disk = true;
  }

  void Install(const QString& name) { installed_[name] = QStringLiteral("/usr/bin/") + name; }

  void Run() { DoTask(context_, programs_); }

  // The header of a run of the task named `name`.
  static QString Header(const QString& name) {
    return QStringLiteral("12/21/26 at 14:03:07 (") + name + QLatin1Char(')');
  }

  std::map<int, std::function<void()>> during_wait;
  QMap<QString, QString> installed_;
  SettingsPrograms programs_;
};

}  // namespace pendulix::testing
