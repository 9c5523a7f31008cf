#include "app/final_save.h"

#include "protect/password_file.h"
#include "protect/protection_row.h"
#include "run/log.h"
#include "run/log_lines.h"
#include "store/data_file.h"
#include "store/settings_file.h"
#include "store/store_texts.h"

namespace pendulix {
namespace {

void Tell(Context& context, std::FILE* errors, const QString& report) {
  const QString text = report.trimmed();
  std::fprintf(errors, "pendulix: %s\n", text.toLocal8Bit().constData());
  std::fflush(errors);
  AppendLog(context, {FinalSaveFailedLine(text), kLogBlankLine});
}

// Someone else wrote the data file since it was read (another copy of the program on the same
// file): replacing it would silently drop their rows, and nobody is there to be asked. The
// table goes to a new file beside it instead, and the report is kept for the next start's
// error line, since the settings are written after this.
bool SaveBeside(Context& context, std::FILE* errors, const QString& path) {
  RunError error;
  const QString copy = SaveEventFileBeside(context, &error);
  if (copy.isEmpty()) {
    context.ReportError(error.number, error.description, texts::kPlaceSaveEventFile);
    Tell(context, errors, context.settings.error_message);
    return false;
  }
  const QString text = SavedBesideText(path, copy);
  std::fprintf(errors, "pendulix: %s\n", text.toLocal8Bit().constData());
  std::fflush(errors);
  AppendLog(context, {text, kLogBlankLine});
  context.ReportError(text);
  return true;
}

}  // namespace

bool FinalSave(Context& context, std::FILE* errors) {
  if (!context.save_at_end) return true;
  context.save_at_end = false;
  bool all_saved = true;
  // The data file first: a settings file naming a data file that was never written would be
  // worse than the reverse, and a failure can still be kept in the settings' ErrorMessage.
  if (context.unsaved_changes) {
    const QString path = DataFileSavePath(context);
    if (!context.unreadable_data_file.isEmpty() && path == context.unreadable_data_file) {
      all_saved = false;
      Tell(context, errors, NotSavedOverUnreadText(path));
    } else if (DataFileChangedOnDisk(context)) {
      all_saved = SaveBeside(context, errors, path);
    } else if (!SaveEventFile(context)) {
      all_saved = false;
      Tell(context, errors, context.settings.error_message);
    }
  }
  if (!WriteSetup(context)) {
    all_saved = false;
    Tell(context, errors, context.settings.error_message);
  }
  if (context.password_file_unread) {
    // The file is left as it is; only changes made in this run are lost, and that is said.
    if (context.protection != DefaultProtectionRow()) {
      all_saved = false;
      Tell(context, errors, ProtectionNotSavedOverUnreadText(PasswordFilePath(context)));
    }
  } else if (context.write_password_file && !context.write_password_file()) {
    all_saved = false;
    Tell(context, errors, context.settings.error_message);
  }
  return all_saved;
}

}  // namespace pendulix
