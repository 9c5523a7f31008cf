#include "store/file_errors.h"

#include <QDir>
#include <cerrno>

namespace pendulix {

RunError FileError(int error_number, const QString& path) {
  const QString where = QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(path));
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return {kErrorPath, QStringLiteral("Path not found") + where};
    case EACCES:
    case EPERM:
    case EROFS:
      return {kErrorPermission, QStringLiteral("Permission denied") + where};
    case ENOSPC:
    case EDQUOT:
      return {kErrorDiskFull, QStringLiteral("Disk full") + where};
    case ENAMETOOLONG:
      return {kErrorBadFileName, QStringLiteral("Bad file name or number") + where};
    default:
      return {kErrorFileAccess, QStringLiteral("Path/File access error") + where};
  }
}

}  // namespace pendulix
