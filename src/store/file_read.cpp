/*
 * Reads a whole regular file into memory under a size limit and words the failures.
 * ReadRegularFile opens first and then checks the open descriptor, so the file checked is the one
 * read. Faults travel as a kind plus an errno, which ReadError turns into a report.
 */
#include "store/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace pendulix {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

const QString kNotRegularFile = QStringLiteral("Not a regular file (%1)");
const QString kFileTooLong = QStringLiteral("File too long to be ours, not read (%1)");

FileRead Fault(ReadFault fault, int error_number = 0) {
  FileRead read;
  read.fault = fault;
  read.error_number = error_number;
  return read;
}

}  // namespace

FileRead ReadRegularFile(const QString& path, qint64 max_bytes) {
  const QByteArray native = QFile::encodeName(path);
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
  Descriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.fd < 0) {
    const int err = errno;
    if (err == ENOENT) return Fault(ReadFault::kMissing, err);
    // Opening a socket fails with ENXIO, before fstat could tell its kind.
    if (err == ENXIO) return Fault(ReadFault::kNotRegular, err);
    return Fault(ReadFault::kFailed, err);
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return Fault(ReadFault::kFailed, errno);
  if (!S_ISREG(st.st_mode)) return Fault(ReadFault::kNotRegular);
  if (st.st_size > max_bytes) return Fault(ReadFault::kTooLarge);
  // Reads of a regular file block as usual again; its size may still change under us.
  const int flags = ::fcntl(file.fd, F_GETFL);
  if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);

  FileRead read;
  // The spare byte lets the end show without growing: for 10 bytes the buffer is 11, the first
  // read can fill 10 and the next returns 0.
  read.bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
  qsizetype filled = 0;
  for (;;) {
    if (filled == read.bytes.size()) {
      if (filled > max_bytes) return Fault(ReadFault::kTooLarge);
      // Here filled is at most max_bytes, so the buffer always grows and read is never asked for 0
      // bytes, which would look like the end. Stopping at max_bytes + 1 leaves just enough room to
      // notice a file that is too long.
      read.bytes.resize(qMin<qint64>(filled * 2 + 1, max_bytes + 1));
    }
    const ssize_t n = ::read(file.fd, read.bytes.data() + filled,
                             static_cast<size_t>(read.bytes.size() - filled));
    if (n < 0) {
      // A signal came before any data; filled is unchanged, so the same read is repeated.
      if (errno == EINTR) continue;
      return Fault(ReadFault::kFailed, errno);
    }
    if (n == 0) break;
    filled += n;
  }
  if (filled > max_bytes) return Fault(ReadFault::kTooLarge);
  read.bytes.resize(filled);
  return read;
}

RunError ReadError(const FileRead& read, const QString& path) {
  const QString where = QDir::toNativeSeparators(path);
  switch (read.fault) {
    case ReadFault::kNotRegular:
      return {kErrorPathFileAccess, kNotRegularFile.arg(where)};
    case ReadFault::kTooLarge:
      return {kErrorPathFileAccess, kFileTooLong.arg(where)};
    case ReadFault::kNone:
    case ReadFault::kMissing:
    case ReadFault::kFailed:
      break;
  }
  // Without an errno EIO stands in, which FileError words as a path/file access error.
  return FileError(read.error_number ? read.error_number : EIO, path);
}

}  // namespace pendulix
