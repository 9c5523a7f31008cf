#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "store/context.h"
#include "store/file_errors.h"
#include "store/file_stamp.h"
#include "store/folder_text.h"

namespace pendulix {

// Replaces the table by the data file named by the settings (asking about a missing file), then
// normalises it and clears the unsaved-changes flag. Called at start-up and by File > Open.
void LoadEventFile(Context& context);

// Repairs every row's schedule, enable and type slots in place. Called by LoadEventFile.
void NormaliseEventTable(Context& context);
// The same repair on rows that no table holds yet.
void NormaliseRows(std::vector<Row>& rows);

// What a data file holds, read as it is stored: its rows (none for an empty file), whether its
// lines can be those of a data file and what it was when read, or the error that kept it from
// being read.
struct DataFileRead {
  std::vector<Row> rows;
  bool is_data_file = true;
  FileStamp stamp;
  std::optional<RunError> error;
};
// Reads `path` without changing anything, for LoadEventFile and for listing a file's items
// without a running program.
DataFileRead ReadDataFile(const QString& path);

// Writes the whole table to the data file, atomically, keeping the replaced file as "<name>.bak".
// A file that could not be read, or that changed on disk since it was read or written here, is
// replaced only after the user says Yes to a question naming it. On success clears the
// unsaved-changes flag and returns true; on failure (or No) reports any error, keeps the flag,
// leaves the old file as it was and returns false.
bool SaveEventFile(Context& context);

// The file SaveEventFile writes: the settings' folder and name (an empty name is "Event.dat").
QString DataFileSavePath(Context& context);
// The table as the data file holds it.
QByteArray EventFileBytes(const Context& context);
// Whether the data file is no longer what this program last read or wrote there.
bool DataFileChangedOnDisk(Context& context);

// "<folder>/<name>.unsaved-YYYYMMDD-HHMMSS.dat" beside `path` ("<name>" without its ".dat");
// an `attempt` above 1 is added as "-N" before ".dat".
QString UnsavedCopyPath(const QString& path, const QDateTime& now, int attempt = 1);
// Writes the table to a new file beside the data file (UnsavedCopyPath at the clock's time),
// never replacing one, for a save that may not replace the data file and cannot ask. Returns
// the file written, or empty with `error` filled.
QString SaveEventFileBeside(Context& context, RunError* error);
// What to tell of the rows of `path` written to `copy` by SaveEventFileBeside.
QString SavedBesideText(const QString& path, const QString& copy);

// Sets the last-row index from the table's size.
void RefreshRowCount(Context& context);

}  // namespace pendulix
