// Loading and saving a data file of 10,000 rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "store/data_file.h"
#include "support/stub_desktop.h"
#include "support/test_host.h"

namespace pendulix::testing {
namespace {

constexpr int kRows = 10000;

struct Fixture {
  Fixture() : host(clock), context(clock, host, stub.desktop) {
    context.program_folder = dir.path() + "/";
    context.settings.data_file_path = context.program_folder;
    context.settings.data_file_name = "big.dat";
    context.table.rows.assign(kRows, Row{});
    for (int r = 0; r < kRows; ++r) {
      Row& row = context.table.rows[r];
      row[kSlotDescription] = QString("Backup of the project folder number %1").arg(r);
      row[kSlotProgramFolder] = "/usr/bin/";
      row[kSlotProgramFile] = "rsync";
      row[kSlotParameters] = "-a /home/user/project /media/backup";
      row[kSlotDayRule] = "8*+05015";
      row[kSlotHour] = "08";
      row[kSlotMinute] = "30";
      row[kSlotEnable] = "On";
      row[kSlotType] = "Event";
      row[kSlotMode] = "By Day";
      row[kSlotDateRule] = "12-24-2026*-01001";
    }
    RefreshRowCount(context);
  }
  QTemporaryDir dir;
  TestClock clock;
  TestHost host;
  StubDesktop stub;
  Context context;
};

void BM_SaveEventFile10000Rows(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    if (!SaveEventFile(f.context)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveEventFile10000Rows)->Unit(benchmark::kMillisecond);

void BM_LoadEventFile10000Rows(benchmark::State& state) {
  Fixture f;
  SaveEventFile(f.context);
  for (auto _ : state) {
    LoadEventFile(f.context);
    if (f.context.table.Count() != kRows) state.SkipWithError("wrong row count");
  }
}
BENCHMARK(BM_LoadEventFile10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendulix::testing

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
