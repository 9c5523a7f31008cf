#pragma once

#include <QDateTime>
#include <QTemporaryDir>

#include "desktop/fake/fake_process_services.h"
#include "desktop/fake/fake_window_services.h"
#include "store/clock.h"
#include "store/context.h"
#include "support/test_host.h"

namespace pendulix::testing {

// What the core runs in under test: a program folder of its own with logging on, the test clock
// (at `start`), the test host, the fake desktop (which also finds the files on disk) and a
// context over them. Tests take it through CoreFixture; benchmarks use it as it is.
struct CoreWorld {
  explicit CoreWorld(const QDateTime& start = TestClock().Now())
      : clock_(start),
        host_(clock_),
        desktop_{windows_, processes_},
        context_(clock_, host_, desktop_) {
    context_.program_folder = dir_.path() + QLatin1Char('/');
    context_.settings.keep_log = -1;
    processes_.find_files_on_disk = true;
  }

  QTemporaryDir dir_;
  TestClock clock_;
  TestHost host_;
  FakeWindowServices windows_;
  FakeProcessServices processes_;
  Desktop desktop_;
  Context context_;
};

}  // namespace pendulix::testing
