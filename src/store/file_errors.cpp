#include "store/file_errors.h"

#include <QDir>
#include <cerrno>

namespace pendulix {

namespace {

// A plain table: it has no destructor, so a report made while the process ends (after static
// objects are gone) still finds its words.
struct Description {
  int number;
  const char* words;
};
constexpr Description kDescriptions[] = {
    {3, "Return without GoSub"},
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {61, "Disk full"},
    {70, "Permission denied"},
    {75, "Path/File access error"},
    {76, "Path not found"},
};
constexpr char kUnknownError[] = "Application-defined or object-defined error";

}  // namespace

QString ErrorDescription(int number) {
  for (const Description& d : kDescriptions) {
    if (d.number == number) return QString::fromLatin1(d.words);
  }
  return QString::fromLatin1(kUnknownError);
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
