#pragma once

#include <functional>

#include "support/core_fixture.h"

namespace pendulix::testing {

// The clock at 21 Dec 2026 12:00:00; row 1 is the Event under test.
class EventFixture : public CoreFixture {
 public:
  EventFixture() {
    context_.table.rows.assign(2, Row{});
    context_.current_row = 1;
    Row& row = Item();
    row.Set(kSlotDescription, QStringLiteral("Edit"));
    row.Set(kSlotType, kTypeEvent);
    row.Set(kSlotMaxLength, QStringLiteral("00"));
    host_.on_wait = [this] { OnWait(); };
  }

  Row& Item() { return context_.table.rows[1]; }

  // A program in the test folder that can be launched; its window appears (in front) at the
  // first wait after the launch, as a real window comes up a moment later.
  void Program(const QString& file, const QString& window_title = QStringLiteral("Editor")) {
    Item().Set(kSlotProgramFolder, Folder());
    Item().Set(kSlotProgramFile, file);
    processes_.AddProgram(Folder() + file);
    window_title_ = window_title;
  }

  void OnWait() {
    if (!window_title_.isEmpty() && processes_.last_pid() != 0 && window_ == 0) {
      window_ = windows_.AddWindow(window_title_, processes_.last_pid());
    }
    if (on_wait) on_wait();
  }

  // The waits of a second or more: the pacing waits, not the polls.
  std::vector<double> LongWaits() const {
    std::vector<double> waits;
    for (double w : host_.waits) {
      if (w >= 1) waits.push_back(w);
    }
    return waits;
  }

  QString window_title_;
  WindowHandle window_ = 0;       // the launched program's window, once it has appeared
  std::function<void()> on_wait;  // at every wait, after the window check
};

inline const QString kHeader = QStringLiteral("12/21/26 at 12:00:00 (Edit)");

}  // namespace pendulix::testing
