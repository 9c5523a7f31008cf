/*
 * Runs the two start modes at one-second steps, checking between steps whether the program is
 * closing.
 */
#include "app/startup.h"

#include "desktop/error_numbers.h"
#include "schedule/dispatch.h"
#include "store/store_texts.h"

namespace pendulix {

void ExitAfterDelay(Context& context) {
  for (int i = 0; i < context.startup.exit_delay && !context.host.Closing(); ++i) {
    context.host.WaitSeconds(1.0);
  }
  context.save_at_end = false;
  context.host.CloseProgram();
}

void RunStartupList(Context& context, Runners& runners) {
  for (const QString& item : context.startup.list) {
    if (context.host.Closing()) return;  // nothing new starts in a program that is ending
    bool ok = false;
    const qlonglong n = item.toLongLong(&ok);
    // With 3 rows, item 3 is row 2 and runs, while item 4 gives row 3 and fails the count test.
    if (!ok || n < 1 || n - 1 > context.table.last_row_index || n - 1 >= context.table.Count()) {
      context.ReportError(kErrorSubscript, texts::kPlaceMainLoad);
      return;
    }
    context.current_row = static_cast<int>(n - 1);
    // A copy, so the dispatch keeps its row even if the table changes meanwhile.
    const Row row = context.table.rows[context.current_row];
    DispatchRow(context, runners, row);
    context.host.WaitSeconds(1.0);
    context.host.ProcessEvents();
  }
}

}  // namespace pendulix
