#pragma once

#include <QByteArray>
#include <QString>

namespace pendulix {

// What a file was on disk when this program last read or wrote it, so that a save can tell
// whether someone else (another Pendulix on the same file, an editor) wrote it since.
struct FileStamp {
  QString path;  // empty: nothing was read or written yet
  bool exists = false;
  qint64 size = 0;
  qint64 modified_ns = 0;
  quint64 device = 0;
  quint64 inode = 0;
  QByteArray digest;  // of the bytes
};

// The stamp of `path` holding `bytes`, as read or just written; a missing file gives a stamp
// that says so.
FileStamp StampFile(const QString& path, const QByteArray& bytes);

// Whether `path` is no longer what `stamp` recorded: it appeared, went, or its size,
// modification time, inode or bytes differ. A path the stamp is not about never counts as
// changed. A file that has gone counts as unchanged: writing it replaces nobody's rows.
bool ChangedOnDisk(const FileStamp& stamp, const QString& path);

}  // namespace pendulix
