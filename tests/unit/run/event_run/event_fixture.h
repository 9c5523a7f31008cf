#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <functional>

#include "desktop/fake/fake_process_services.h"
#include "desktop/fake/fake_window_services.h"
#include "store/clock.h"
#include "store/context.h"
#include "support/log_file_lines.h"
#include "support/print_qstring.h"
#include "support/test_host.h"

namespace pendulix::testing {

// A test host whose waits and questions can let the "desktop" move meanwhile, as ticks and other
// programs do while the real program waits.
class MovingHost : public TestHost {
 public:
  using TestHost::TestHost;
  void WaitSeconds(double seconds) override {
    TestHost::WaitSeconds(seconds);
    if (on_wait) on_wait();
  }
  Answer Ask(const Question& question) override {
    if (on_ask) on_ask();
    return TestHost::Ask(question);
  }
  std::function<void()> on_wait;
  std::function<void()> on_ask;
};

// A program folder of its own with logging on, the fake desktop, the test clock at
// 21 Dec 2026 12:00:00 and the en_US texts. Row 1 is the Event under test.
// Public, so that case tables can script it.
class EventFixture : public ::testing::Test {
 public:
  EventFixture()
      : host_(clock_), desktop_{windows_, processes_}, context_(clock_, host_, desktop_) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    context_.program_folder = dir_.path() + QLatin1Char('/');
    context_.settings.keep_log = -1;
    context_.table.rows.assign(2, Row{});
    context_.current_row = 1;
    Row& row = Item();
    row[kSlotDescription] = QStringLiteral("Edit");
    row[kSlotType] = kTypeEvent;
    row[kSlotMaxLength] = QStringLiteral("00");
    host_.on_wait = [this] { OnWait(); };
  }
  ~EventFixture() override { QLocale::setDefault(QLocale::c()); }

  Row& Item() { return context_.table.rows[1]; }
  QString Folder() const { return dir_.path() + QLatin1Char('/'); }

  // A program in the test folder that can be launched; its window appears (in front) at the
  // first wait after the launch, as a real window comes up a moment later.
  void Program(const QString& file, const QString& window_title = QStringLiteral("Editor")) {
    Item()[kSlotProgramFolder] = Folder();
    Item()[kSlotProgramFile] = file;
    processes_.AddProgram(Folder() + file);
    window_title_ = window_title;
  }

  void OnWait() {
    if (!window_title_.isEmpty() && processes_.last_pid() != 0 && window_ == 0) {
      window_ = windows_.AddWindow(window_title_, processes_.last_pid());
    }
    if (on_wait) on_wait();
  }

  QStringList Log() const { return LogFileLines(context_.program_folder); }
  void ClearLog() { QFile::remove(context_.program_folder + QStringLiteral("pendulix.log")); }
  QStringList Typed() const {
    QStringList typed;
    for (const auto& t : windows_.typed()) typed << t.sequence;
    return typed;
  }
  // The waits of a second or more: the pacing waits, not the polls.
  std::vector<double> LongWaits() const {
    std::vector<double> waits;
    for (double w : host_.waits) {
      if (w >= 1) waits.push_back(w);
    }
    return waits;
  }

  QTemporaryDir dir_;
  TestClock clock_;
  MovingHost host_;
  FakeWindowServices windows_;
  FakeProcessServices processes_;
  Desktop desktop_;
  Context context_;
  QString window_title_;
  WindowHandle window_ = 0;  // the launched program's window, once it has appeared
  std::function<void()> on_wait;
};

inline const QString kHeader = QStringLiteral("12/21/26 at 12:00:00 (Edit)");

}  // namespace pendulix::testing
