// Loading and saving a data file of 10,000 rows.
#include <benchmark/benchmark.h>

#include "store/data_file.h"
#include "support/core_world.h"

namespace pendulix::testing {
namespace {

// Builds a table of 10,000 filled rows in memory, then times writing it to big.dat and reading it
// back through the same context. Each benchmark makes its own fixture before its timed loop, so
// filling the rows is not in the figures.
constexpr int kRows = 10000;

struct Fixture : CoreWorld {
  Fixture() {
    Context& context = context_;
    context.settings.keep_log = 0;  // the figures are the file's, not the log's
    context.settings.data_file_path = context.program_folder;
    context.settings.data_file_name = "big.dat";
    context.table.rows.assign(kRows, Row{});
    for (int r = 0; r < kRows; ++r) {
      Row& row = context.table.rows[r];
      // Only the number differs from row to row, 0 to 9999, so the text written is the same on
      // every run.
      row.Set(kSlotDescription, QString("Backup of the project folder number %1").arg(r));
      row.Set(kSlotProgramFolder, "/usr/bin/");
      row.Set(kSlotProgramFile, "rsync");
      row.Set(kSlotParameters, "-a /home/user/project /media/backup");
      row.Set(kSlotDayRule, "8*+05015");
      row.Set(kSlotHour, "08");
      row.Set(kSlotMinute, "30");
      row.Set(kSlotEnable, "On");
      row.Set(kSlotType, "Event");
      row.Set(kSlotMode, "By Day");
      row.Set(kSlotDateRule, "12-24-2026*-01001");
    }
    // The rows were assigned straight into the table, so this has to follow the loop.
    RefreshRowCount(context);
  }
};

void BM_SaveEventFile10000Rows(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    if (!SaveEventFile(f.context_)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveEventFile10000Rows)->Unit(benchmark::kMillisecond);

void BM_LoadEventFile10000Rows(benchmark::State& state) {
  Fixture f;
  // Outside the timed loop: it puts the file in place that every pass below reads.
  SaveEventFile(f.context_);
  for (auto _ : state) {
    LoadEventFile(f.context_);
    // The fixture's rows are still in the table at the first load, so a load that appended instead
    // of replacing would count 20,000 here.
    if (f.context_.table.Count() != kRows) state.SkipWithError("wrong row count");
  }
}
BENCHMARK(BM_LoadEventFile10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendulix::testing
