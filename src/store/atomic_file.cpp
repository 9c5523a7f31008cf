#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>

namespace pendulix {
namespace {

bool g_fail_next_write = false;

bool WriteAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

void FailNextAtomicWriteForTesting() { g_fail_next_write = true; }

bool WriteFileAtomically(const QString& path, const QByteArray& data,
                         const AtomicWriteOptions& options, RunError* error) {
  const QByteArray target = QFile::encodeName(path);
  auto fail = [&](int err) {
    *error = FileError(err, path);
    return false;
  };

  int mode = options.new_file_mode;
  bool exists = false;
  struct stat st {};
  if (::stat(target.constData(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return fail(EISDIR);
    if ((st.st_mode & 0222) == 0) return fail(EACCES);
    mode = st.st_mode & 07777;
    exists = true;
  } else if (errno != ENOENT) {
    return fail(errno);
  }

  QByteArray temp = target + ".tmp-" + QByteArray::number(::getpid());
  int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return fail(errno);
  ::fchmod(fd, mode);  // the umask must not loosen or tighten a kept mode

  bool injected = g_fail_next_write;
  g_fail_next_write = false;
  qsizetype to_write = injected ? data.size() / 2 : data.size();
  bool ok = WriteAll(fd, data.constData(), to_write);
  int err = ok ? 0 : errno;
  if (ok && injected) {
    ok = false;
    err = ENOSPC;
  }
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.constData());
    return fail(err);
  }

  if (exists && options.keep_backup) {
    // A hard link keeps the old content under the backup name without ever leaving `path`
    // missing; a copy is the fallback for file systems without links.
    QByteArray backup = target + ".bak";
    QByteArray backup_temp = backup + ".tmp-" + QByteArray::number(::getpid());
    ::unlink(backup_temp.constData());
    bool linked = ::link(target.constData(), backup_temp.constData()) == 0;
    if (!linked) {
      linked = QFile::copy(path, QFile::decodeName(backup_temp));
    }
    if (!linked || ::rename(backup_temp.constData(), backup.constData()) != 0) {
      int e = errno ? errno : EIO;
      ::unlink(backup_temp.constData());
      ::unlink(temp.constData());
      return fail(e);
    }
  }

  if (::rename(temp.constData(), target.constData()) != 0) {
    int e = errno;
    ::unlink(temp.constData());
    return fail(e);
  }
  return true;
}

}  // namespace pendulix
