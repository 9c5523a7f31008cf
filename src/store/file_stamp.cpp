#include "store/file_stamp.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QFile>

namespace pendulix {
namespace {

QByteArray Digest(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// stat(), not lstat(): a data file that is a symbolic link is saved through to its target, so
// the target is the file that must not change under us.
bool Stat(const QString& path, struct stat* st) {
  return ::stat(QFile::encodeName(path).constData(), st) == 0;
}

qint64 ModifiedNs(const struct stat& st) {
  return static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

FileStamp StampFile(const QString& path, const QByteArray& bytes) {
  FileStamp stamp;
  stamp.path = path;
  struct stat st {};
  if (!Stat(path, &st)) return stamp;
  stamp.exists = true;
  stamp.size = st.st_size;
  stamp.modified_ns = ModifiedNs(st);
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.digest = Digest(bytes);
  return stamp;
}

bool ChangedOnDisk(const FileStamp& stamp, const QString& path) {
  if (stamp.path.isEmpty() || path != stamp.path) return false;
  struct stat st {};
  if (!Stat(path, &st)) return false;
  if (!stamp.exists) return true;
  if (st.st_size != stamp.size || ModifiedNs(st) != stamp.modified_ns ||
      st.st_dev != stamp.device || st.st_ino != stamp.inode) {
    return true;
  }
  // Same size and time: a write within the file system's time resolution, or a time set back
  // by hand, still shows in the bytes.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return true;
  return Digest(file.readAll()) != stamp.digest;
}

}  // namespace pendulix
