#pragma once

#include <QByteArray>
#include <QString>

#include "store/file_errors.h"

namespace pendulix {

struct AtomicWriteOptions {
  bool keep_backup = false;  // keep the replaced file as "<path>.bak"
  int new_file_mode = 0644;  // for a file that did not exist; a replaced file keeps its own mode
};

// Writes `data` to a temporary file beside `path` and renames it over `path`, so that `path`
// holds either the old or the new content, never a mix, whatever fails. A file without any write
// permission bit counts as refused (the user protected it), even for root. Returns false and
// fills `error` on failure; the old file is then untouched.
bool WriteFileAtomically(const QString& path, const QByteArray& data,
                         const AtomicWriteOptions& options, RunError* error);

// For tests: makes the next write fail after its temporary file has been partly written, as a
// full disk or a crash would.
void FailNextAtomicWriteForTesting();

}  // namespace pendulix
