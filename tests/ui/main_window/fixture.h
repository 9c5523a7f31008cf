/*
 * Gives list tests a five-row event table inside a context whose window and process services do
 * nothing. The services answer with empty values, zero handles or refusals, and the desktop is
 * built on them. The fixture builds clock, host, services, desktop and context in that order,
 * because the later ones take the earlier ones, and then fills the table. A test changes the table
 * through SetRows, which keeps the last row index in step, and reads the order on screen back
 * through Numbers.
 */
#pragma once

#include <gtest/gtest.h>
#include <QStringList>

#include "desktop/desktop.h"
#include "schedule/clock.h"
#include "store/context.h"
#include "support/test_host.h"
#include "ui/list/event_list_model.h"

namespace pendulix::testing {

// A desktop with nothing on it; the list and its window never ask it anything.
class NoWindows final : public WindowServices {
 public:
  // An empty list here, and zero handles from the lookups below, agree with each other: a search
  // finds nothing whichever call it starts from.
  std::vector<WindowHandle> TopLevelWindows() override { return {}; }
  WindowHandle FindWindow(const QString&) override { return 0; }
  WindowHandle FirstWindow() override { return 0; }
  WindowHandle NextWindow(WindowHandle) override { return 0; }
  WindowHandle Owner(WindowHandle) override { return 0; }
  QString Title(WindowHandle) override { return {}; }
  WindowHandle ForegroundWindow() override { return 0; }
  qint64 ProcessId(WindowHandle) override { return 0; }
  QString ProgramFile(WindowHandle) override { return {}; }
  bool Exists(WindowHandle) override { return false; }
  bool IsMinimized(WindowHandle) override { return false; }
  void Restore(WindowHandle) override {}
  bool SetForeground(WindowHandle) override { return false; }
  void Show(WindowHandle, bool) override {}
  bool RequestClose(WindowHandle) override { return false; }
  bool CancelMode(WindowHandle) override { return false; }
  void SetAlwaysOnTop(WindowHandle, bool) override {}
  void Flash(WindowHandle) override {}
  QRect PointerClip() override { return {}; }
  QPoint PointerPosition() override { return {}; }
  void MovePointer(const QPoint&) override {}
  int SendKeys(const QString&) override { return 0; }
};

// Starts, ends and plays nothing, so a test that reaches the process services by mistake leaves
// the machine as it was. Sleep returns at once and can't slow a test down.
class NoProcesses final : public ProcessServices {
 public:
  LaunchResult Launch(const QString&, const QString&, const QString&, int) override { return {}; }
  int OpenDocument(const QString&, const QString&, int) override { return 2; }
  ProcessHandle OpenProcess(qint64) override { return 0; }
  int ExitCode(ProcessHandle) override { return 0; }
  void Terminate(ProcessHandle) override {}
  void CloseHandle(ProcessHandle) override {}
  bool EndSession(int) override { return false; }
  void PlaySound(const QString&) override {}
  void StopSound() override {}
  void Beep() override {}
  MemoryStatus Memory() override { return {}; }
  // No value means that the free space is unknown, which differs from a disk with zero bytes free.
  std::optional<quint64> DiskFree(const QString&) override { return std::nullopt; }
  void Sleep(int) override {}
  QString FileLookup(const QString&) override { return {}; }
};

// A row with the slots the list shows.
inline Row ListRow(const QString& description, const QString& type, const QString& enable,
                   const QString& hour = QStringLiteral("12")) {
  // Day rule, minute, second and mode are the same in every row built here, so among such rows
  // only the hour can tell one time from another.
  Row row;
  row[kSlotDescription] = description;
  row[kSlotType] = type;
  row[kSlotEnable] = enable;
  row[kSlotDayRule] = QStringLiteral("9");
  row[kSlotHour] = hour;
  row[kSlotMinute] = QStringLiteral("00");
  row[kSlotSecond] = QStringLiteral("00");
  row[kSlotMode] = QStringLiteral("By Day");
  return row;
}

// A context over a small table: five rows whose keys tie in every sortable column.
class ListFixture : public ::testing::Test {
 protected:
  ListFixture() {
    SetRows({
        ListRow("beta", "Task", "Off", "12"),
        ListRow("Alpha", "event", "On", "06"),
        ListRow("alpha", "Multi", "off", "18"),
        ListRow("Gamma", "Alarm", "ON", "06"),
        ListRow("beta", "Exotic", "On", "12"),
    });
  }

  // Count() has to be read after the move, when the table already holds the new rows. Five rows
  // give a last index of 4.
  void SetRows(std::vector<Row> rows) {
    context.table.rows = std::move(rows);
    context.table.last_row_index = context.table.Count() - 1;
  }

  // The "#" column, top to bottom.
  static QStringList Numbers(const EventListModel& model) {
    QStringList numbers;
    for (int line = 0; line < model.rowCount(); ++line) {
      // The cell holds the row's index in the table and not its line on screen, so the list spells
      // out the sort order: "1" at the top means that table row 1 is shown first.
      numbers << model.index(line, kColumnNumber).data().toString();
    }
    return numbers;
  }

  // Members are built in the order they are declared and destroyed in reverse. The host needs the
  // clock, the desktop needs both services and the context needs all of these, so moving one up
  // would hand over an object that isn't built yet.
  TestClock clock;
  TestHost host{clock};
  NoWindows windows;
  NoProcesses processes;
  Desktop desktop{windows, processes};
  Context context{clock, host, desktop};
};

}  // namespace pendulix::testing
