#include "store/file_commands.h"

#include "store/data_file.h"
#include "store/settings_file.h"
#include "store/store_texts.h"

namespace pendulix {
namespace {

// Keeps the hourglass up for the length of a command, whichever way it ends.
class BusyPointer {
 public:
  explicit BusyPointer(Host& host) : host_(host) { host_.SetBusyPointer(true); }
  ~BusyPointer() { host_.SetBusyPointer(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  Host& host_;
};

// File > Exit's save of the data file. A file someone else wrote since it was read (another copy
// of the program) is left alone when this table holds no changes, for it would only put old
// rows back; with changes the save asks, and No keeps that file without losing the rows shown:
// they go beside it, and the settings keep the report for the next start.
void SaveDataFileAtExit(Context& context) {
  if (!DataFileChangedOnDisk(context)) {
    SaveEventFile(context);
    return;
  }
  if (!context.unsaved_changes || SaveEventFile(context) || !DataFileChangedOnDisk(context)) {
    return;
  }
  RunError error;
  const QString copy = SaveEventFileBeside(context, &error);
  if (copy.isEmpty()) {
    context.ReportError(error.number, error.description, texts::kPlaceSaveEventFile);
  } else {
    context.ReportError(SavedBesideText(DataFileSavePath(context), copy));
  }
}

}  // namespace

bool OpenDataFile(Context& context) {
  BusyPointer busy(context.host);
  Settings& s = context.settings;
  Question save_first{texts::kSaveFirstBefore + s.data_file_name + texts::kSaveFirstAfter,
                      texts::kSaveFirstTitle};
  if (context.host.Ask(save_first) == Answer::kYes) SaveEventFile(context);

  auto choice =
      context.host.ChoosePath(texts::kModeOpenDataFile, s.data_file_path, s.data_file_name);
  if (!choice || choice->file.isEmpty()) return false;
  s.data_file_path = choice->folder;
  s.data_file_name = choice->file;
  LoadEventFile(context);
  RefreshRowCount(context);
  context.command_line_data_file.clear();
  return true;
}

bool SaveDataFile(Context& context) {
  BusyPointer busy(context.host);
  SaveEventFile(context);
  context.command_line_data_file.clear();
  WriteSetup(context);
  return true;
}

bool SaveDataFileAs(Context& context) {
  BusyPointer busy(context.host);
  Settings& s = context.settings;
  auto choice =
      context.host.ChoosePath(texts::kModeSaveDataFile, s.data_file_path, s.data_file_name);
  if (!choice || choice->file.isEmpty()) return false;
  s.data_file_path = choice->folder;
  s.data_file_name = choice->file;
  SaveEventFile(context);
  context.command_line_data_file.clear();
  WriteSetup(context);
  return true;
}

bool ExitProgram(Context& context) {
  context.host.ProcessEvents();
  Question q{texts::kExitQuestion, texts::kExitTitle};
  if (context.host.Ask(q) != Answer::kYes) return false;
  if (SavingAllowed(context)) {
    SaveDataFileAtExit(context);
    if (context.write_password_file) context.write_password_file();
    WriteSetup(context);
  }
  context.save_at_end = false;
  context.host.ProcessEvents();
  return true;
}

bool SavingAllowed(const Context& context) {
  if (!context.protection_active) return true;
  return context.protection.value(2).compare(QLatin1String("AlwFile"), Qt::CaseInsensitive) == 0 &&
         context.protection.value(3).compare(QLatin1String("AlwEdit"), Qt::CaseInsensitive) == 0;
}

}  // namespace pendulix
