#pragma once

#include <QByteArray>
#include <QString>

#include "store/file_errors.h"

namespace pendulix {

struct AtomicWriteOptions {
  bool keep_backup = false;  // keep the replaced file as "<path>.bak"
  // For a file that did not exist, before the umask; a replaced file keeps its own mode.
  int new_file_mode = 0666;
  // false: a file that exists at `path` is never replaced; the write fails with EEXIST instead,
  // even when that file appears while the new one is being written.
  bool replace_existing = true;
};

// Writes `data` to a temporary file beside `path` and renames it over `path`, so that `path`
// holds either the old or the new content, never a mix, whatever fails. A `path` that is a
// symbolic link stays one: the file it names is the one replaced. A file without any write
// permission bit counts as refused (the user protected it), even for root. Returns false and
// fills `error` on failure; the old file is then untouched.
bool WriteFileAtomically(const QString& path, const QByteArray& data,
                         const AtomicWriteOptions& options, RunError* error);

// Removes the temporary files a write killed half-way left behind. With a file name, only that
// file's temporaries (and its backup's) in `folder`; without, every one of ours in `folder`.
// Only regular files owned by this user are touched.
void RemoveStaleTemporaries(const QString& folder, const QString& file_name = {});

// For tests: makes the next write fail after its temporary file has been partly written, as a
// full disk or a crash would.
void FailNextAtomicWriteForTesting();

}  // namespace pendulix
