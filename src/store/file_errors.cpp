/*
 * Turns an errno into the program's own error number and description, with the path in native
 * separators appended.
 */
#include "store/file_errors.h"

#include <QDir>
#include <cerrno>

namespace pendulix {

RunError FileError(int error_number, const QString& path) {
  const QString where = QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(path));
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return {kErrorPathNotFound, ErrorDescription(kErrorPathNotFound) + where};
    case EACCES:
    case EPERM:
    case EROFS:
      return {kErrorPermission, ErrorDescription(kErrorPermission) + where};
    case ENOSPC:
    case EDQUOT:
      return {kErrorDiskFull, ErrorDescription(kErrorDiskFull) + where};
    case ENAMETOOLONG:
      return {kErrorBadFileName, ErrorDescription(kErrorBadFileName) + where};
    // Unknown errors land here too, including 0, so a caller without an errno still gets a report
    // that names the path.
    default:
      return {kErrorPathFileAccess, ErrorDescription(kErrorPathFileAccess) + where};
  }
}

}  // namespace pendulix
