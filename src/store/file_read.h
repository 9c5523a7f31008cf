#pragma once

#include <QByteArray>
#include <QString>

#include "store/file_errors.h"

namespace pendulix {

// Why a file could not be read whole.
enum class ReadFault {
  kNone,
  kMissing,     // no such file
  kNotRegular,  // a FIFO, a device, a folder: never opened for reading, so it cannot hang us
  kTooLarge,    // longer than the reader's limit: damaged, and not read any further
  kFailed,      // the system refused (permissions, an I/O error); `error_number` says why
};

struct FileRead {
  QByteArray bytes;
  ReadFault fault = ReadFault::kNone;
  int error_number = 0;  // errno of a kFailed read
  bool ok() const { return fault == ReadFault::kNone; }
};

// Reads a whole regular file of at most `max_bytes`. Opening never waits: a FIFO or a device
// named like one of our files is refused at once, and a file longer than the limit is refused
// after reading one byte past it, so neither a writer that never comes nor a huge file can hold
// the program up or fill its memory.
FileRead ReadRegularFile(const QString& path, qint64 max_bytes);

// Words a failed read of `path` for an error report: what was wrong, with the path.
RunError ReadError(const FileRead& read, const QString& path);

}  // namespace pendulix
