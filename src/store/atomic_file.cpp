#include "store/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pendulix {
namespace {

bool g_fail_next_write = false;

constexpr char kTemporaryMark[] = ".tmp-";
constexpr int kRandomLength = 6;
constexpr int kMaxLinkHops = 40;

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

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The file a chain of symbolic links ends at (which need not exist yet), so that a data file
// kept as a link, say into a synced folder, stays a link and its target gets the new content.
bool ResolveLinks(const QByteArray& path, QByteArray* resolved, int* err) {
  QByteArray current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *resolved = current;
      return true;
    }
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(current.constData(), buffer, sizeof buffer);
    if (n < 0) {
      *err = errno;
      return false;
    }
    QByteArray target(buffer, n);
    if (!target.startsWith('/')) target = FolderOf(current) + '/' + target;
    current = target;
  }
  *err = ELOOP;
  return false;
}

// `base` + ".tmp-" + random letters: nobody can plant a file or a link there in advance.
QByteArray TemporaryName(const QByteArray& base) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[kRandomLength] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without the kernel's randomness the name is still new each time; O_EXCL keeps it safe.
    static unsigned counter = 0;
    const unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
    for (int i = 0; i < kRandomLength; ++i) random[i] = static_cast<unsigned char>(seed >> i * 5);
  }
  QByteArray name = base + kTemporaryMark;
  for (unsigned char c : random) name += kAlphabet[c % (sizeof kAlphabet - 1)];
  return name;
}

// Creates a new temporary file beside `base`; never opens one that exists, nor follows a link.
int CreateTemporary(const QByteArray& base, int mode, QByteArray* name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = TemporaryName(base);
    int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// A hard link keeps the old content under a new name without ever leaving `target` missing; a
// copy is the fallback for file systems without links.
bool LinkOrCopy(const QByteArray& target, const QByteArray& base, QByteArray* name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = TemporaryName(base);
    if (::link(target.constData(), name->constData()) == 0) return true;
    if (errno != EEXIST) break;
  }
  int fd = CreateTemporary(base, 0600, name);
  if (fd < 0) return false;
  QFile in(QFile::decodeName(target));
  bool ok = in.open(QIODevice::ReadOnly);
  if (ok) {
    const QByteArray bytes = in.readAll();
    ok = in.error() == QFileDevice::NoError && WriteAll(fd, bytes.constData(), bytes.size());
  }
  struct stat st {};
  if (ok && ::stat(target.constData(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    const int e = errno ? errno : EIO;
    ::unlink(name->constData());
    errno = e;
  }
  return ok;
}

// Makes a rename survive a power cut: the folder's entry is on disk too. Some file systems
// cannot sync a folder; the rename itself has still happened.
void SyncFolder(const QByteArray& folder) {
  int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// "<name>.tmp-" + letters or digits (the older writer used its pid): the only names this writer
// ever makes.
bool Replace(const QByteArray& temp, const QByteArray& target) {
  return ::rename(temp.constData(), target.constData()) == 0;
}

// Puts `temp` at `target` only where nothing is there yet (EEXIST otherwise); a file system
// without the no-replace rename gets a hard link, which never replaces either.
bool PlaceNew(const QByteArray& temp, const QByteArray& target) {
  if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
      0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(temp.constData(), target.constData()) != 0) return false;
  ::unlink(temp.constData());
  return true;
}

bool IsTemporaryOf(const QByteArray& entry, const QByteArray& name) {
  const qsizetype mark = entry.lastIndexOf(kTemporaryMark);
  if (mark <= 0) return false;
  const QByteArray tail = entry.mid(mark + qsizetype(sizeof kTemporaryMark) - 1);
  if (tail.isEmpty()) return false;
  for (char c : tail) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  if (name.isEmpty()) return true;
  const QByteArray base = entry.left(mark);
  return base == name || base == name + ".bak";
}

}  // namespace

void FailNextAtomicWriteForTesting() { g_fail_next_write = true; }

bool WriteFileAtomically(const QString& path, const QByteArray& data,
                         const AtomicWriteOptions& options, RunError* error) {
  auto fail = [&](int err) {
    *error = FileError(err, path);
    return false;
  };

  QByteArray target;
  int link_error = 0;
  if (!ResolveLinks(QFile::encodeName(path), &target, &link_error)) return fail(link_error);

  int mode = options.new_file_mode;
  bool exists = false;
  struct stat st {};
  if (::stat(target.constData(), &st) == 0) {
    if (!options.replace_existing) return fail(EEXIST);
    if (!S_ISREG(st.st_mode)) return fail(EISDIR);
    if ((st.st_mode & 0222) == 0) return fail(EACCES);
    mode = st.st_mode & 07777;
    exists = true;
  } else if (errno != ENOENT) {
    return fail(errno);
  }

  // A new file gets the mode asked for under the umask, as any program's new file does.
  QByteArray temp;
  int fd = CreateTemporary(target, exists ? 0600 : mode, &temp);
  if (fd < 0) return fail(errno);
  if (exists) {
    // The replacement is the same file to its owner and to everyone else.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      [[maybe_unused]] int ignored = ::fchown(fd, st.st_uid, st.st_gid);
    }
    ::fchmod(fd, mode);
  }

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
    const QByteArray backup = target + ".bak";
    QByteArray backup_temp;
    if (!LinkOrCopy(target, backup, &backup_temp) ||
        ::rename(backup_temp.constData(), backup.constData()) != 0) {
      const int e = errno ? errno : EIO;
      if (!backup_temp.isEmpty()) ::unlink(backup_temp.constData());
      ::unlink(temp.constData());
      return fail(e);
    }
  }

  if (!(options.replace_existing ? Replace(temp, target) : PlaceNew(temp, target))) {
    const int e = errno;
    ::unlink(temp.constData());
    return fail(e);
  }
  SyncFolder(FolderOf(target));
  return true;
}

void RemoveStaleTemporaries(const QString& folder, const QString& file_name) {
  QByteArray dir_path = QFile::encodeName(folder);
  QByteArray name = QFile::encodeName(file_name);
  if (!name.isEmpty()) {
    // A linked data file's temporaries are made beside the file the link names.
    QByteArray resolved;
    int err = 0;
    QByteArray joined = dir_path.endsWith('/') ? dir_path + name : dir_path + '/' + name;
    if (!ResolveLinks(joined, &resolved, &err)) return;
    dir_path = FolderOf(resolved);
    name = resolved.mid(resolved.lastIndexOf('/') + 1);
  }
  if (dir_path.isEmpty()) return;
  DIR* dir = ::opendir(dir_path.constData());
  if (dir == nullptr) return;
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray entry_name(entry->d_name);
    if (!IsTemporaryOf(entry_name, name)) continue;
    struct stat st {};
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    ::unlinkat(dir_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace pendulix
