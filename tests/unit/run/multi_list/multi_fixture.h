#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "desktop/fake/fake_process_services.h"
#include "desktop/fake/fake_window_services.h"
#include "run/multi_list.h"
#include "store/clock.h"
#include "store/context.h"
#include "support/test_host.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace pendulix::testing {

// A test host that notes the state of the termination queue and the clock whenever an alarm is
// shown, and lets a test act during every wait, as ticks and other programs do.
class ListHost : public TestHost {
 public:
  ListHost(TestClock& clock, Context*& context)
      : TestHost(clock), clock_(clock), context_(context) {}
  void WaitSeconds(double seconds) override {
    if (ending) return;  // as the real host once the program is ending
    TestHost::WaitSeconds(seconds);
    if (on_wait) on_wait();
  }
  void ShowAlarmWindow() override {
    TestHost::ShowAlarmWindow();
    alarm_rows.push_back(context_->alarm_row);
    queued_at_alarm.push_back(context_->termination_queue.InUseCount());
    alarm_times_ms.push_back(clock_.MonotonicMs());
  }
  std::function<void()> on_wait;
  bool ending = false;
  std::vector<int> alarm_rows;
  std::vector<int> queued_at_alarm;
  std::vector<qint64> alarm_times_ms;

 private:
  TestClock& clock_;
  Context*& context_;
};

// A program folder of its own with logging on, the en_US texts, the clock at 21 Dec 2026
// 12:00:00 and the fake desktop. Row 0 is the Multi "Morning"; rows 1 to 3 are Alarms it can
// list.
class MultiFixture : public ::testing::Test {
 public:
  MultiFixture()
      : host_(clock_, context_ptr_),
        desktop_{windows_, processes_},
        context_(clock_, host_, desktop_) {
    context_ptr_ = &context_;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    context_.program_folder = Folder();
    context_.settings.keep_log = -1;
    context_.table.rows.assign(4, Row{});
    context_.table.last_row_index = 3;
    context_.current_row = 0;
    Multi()[kSlotDescription] = QStringLiteral("Morning");
    Multi()[kSlotType] = kTypeMulti;
    for (int row = 1; row <= 3; ++row) {
      Rows()[row][kSlotType] = kTypeAlarm;
      Rows()[row][kSlotDescription] = QStringLiteral("Alarm %1").arg(row);
    }
    Members({1});
  }
  ~MultiFixture() override { QLocale::setDefault(QLocale::c()); }

  std::vector<Row>& Rows() { return context_.table.rows; }
  Row& Multi() { return context_.table.rows[0]; }
  QString Folder() const { return dir_.path() + QLatin1Char('/'); }
  void Members(const std::vector<int>& rows) { Multi()[kSlotMembers] = WriteMemberList(rows); }

  // A file on disk in the program folder that the fake file lookup also finds.
  void File(const QString& name, const QByteArray& content) {
    QFile file(Folder() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    processes_.AddFile(Folder() + name);
  }

  QStringList Log() const {
    QFile file(Folder() + QStringLiteral("pendulix.log"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
  }

  QTemporaryDir dir_;
  TestClock clock_;
  Context* context_ptr_ = nullptr;
  ListHost host_;
  FakeWindowServices windows_;
  FakeProcessServices processes_;
  Desktop desktop_;
  Context context_;
};

inline const QString kStartLine =
    QStringLiteral("===> Multi-event <===12/21/26 at 12:00:00 (Morning)");
inline const QString kLabel = QStringLiteral(" (Morning)");

}  // namespace pendulix::testing
