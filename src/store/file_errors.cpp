#include "store/file_errors.h"

#include <QDir>
#include <cerrno>
#include <map>

namespace pendulix {

QString ErrorDescription(int number) {
  static const std::map<int, QString> kDescriptions = {
      {3, QStringLiteral("Return without GoSub")},
      {5, QStringLiteral("Invalid procedure call or argument")},
      {6, QStringLiteral("Overflow")},
      {7, QStringLiteral("Out of memory")},
      {9, QStringLiteral("Subscript out of range")},
      {11, QStringLiteral("Division by zero")},
      {13, QStringLiteral("Type mismatch")},
      {52, QStringLiteral("Bad file name or number")},
      {53, QStringLiteral("File not found")},
      {55, QStringLiteral("File already open")},
      {57, QStringLiteral("Device I/O error")},
      {61, QStringLiteral("Disk full")},
      {70, QStringLiteral("Permission denied")},
      {75, QStringLiteral("Path/File access error")},
      {76, QStringLiteral("Path not found")},
  };
  const auto found = kDescriptions.find(number);
  return found != kDescriptions.end()
             ? found->second
             : QStringLiteral("Application-defined or object-defined error");
}

RunError FileError(int error_number, const QString& path) {
  const QString where = QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(path));
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return {kErrorPath, ErrorDescription(kErrorPath) + where};
    case EACCES:
    case EPERM:
    case EROFS:
      return {kErrorPermission, ErrorDescription(kErrorPermission) + where};
    case ENOSPC:
    case EDQUOT:
      return {kErrorDiskFull, ErrorDescription(kErrorDiskFull) + where};
    case ENAMETOOLONG:
      return {kErrorBadFileName, ErrorDescription(kErrorBadFileName) + where};
    default:
      return {kErrorFileAccess, ErrorDescription(kErrorFileAccess) + where};
  }
}

}  // namespace pendulix
