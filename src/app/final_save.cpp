#include "app/final_save.h"

#include "run/log.h"
#include "run/log_lines.h"
#include "store/data_file.h"
#include "store/settings_file.h"

namespace pendulix {
namespace {

void Tell(Context& context, std::FILE* errors, const QString& report) {
  const QString text = report.trimmed();
  std::fprintf(errors, "pendulix: %s\n", text.toLocal8Bit().constData());
  std::fflush(errors);
  AppendLog(context, {FinalSaveFailedLine(text), kLogBlankLine});
}

}  // namespace

bool FinalSave(Context& context, std::FILE* errors) {
  if (!context.save_at_end) return true;
  context.save_at_end = false;
  bool all_saved = true;
  // The data file first: a settings file naming a data file that was never written would be
  // worse than the reverse, and a failure can still be kept in the settings' ErrorMessage.
  if (context.unsaved_changes) {
    Settings& s = context.settings;
    EnsureTrailingSlash(s.data_file_path);
    const QString path = s.data_file_path + s.data_file_name;
    if (!context.unreadable_data_file.isEmpty() && path == context.unreadable_data_file) {
      all_saved = false;
      Tell(context, errors, NotSavedOverUnreadText(path));
    } else if (!SaveEventFile(context)) {
      all_saved = false;
      Tell(context, errors, context.settings.error_message);
    }
  }
  if (!WriteSetup(context)) {
    all_saved = false;
    Tell(context, errors, context.settings.error_message);
  }
  if (context.write_password_file && !context.write_password_file()) {
    all_saved = false;
    Tell(context, errors, context.settings.error_message);
  }
  return all_saved;
}

}  // namespace pendulix
