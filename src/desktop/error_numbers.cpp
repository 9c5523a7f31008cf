#include "desktop/error_numbers.h"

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
    {kErrorInvalidCall, "Invalid procedure call or argument"},
    {kErrorOverflow, "Overflow"},
    {kErrorOutOfMemory, "Out of memory"},
    {kErrorSubscript, "Subscript out of range"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {kErrorBadFileName, "Bad file name or number"},
    {kErrorFileNotFound, "File not found"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {kErrorDiskFull, "Disk full"},
    {kErrorPermission, "Permission denied"},
    {kErrorPathFileAccess, "Path/File access error"},
    {kErrorPathNotFound, "Path not found"},
};
constexpr char kUnknownError[] = "Application-defined or object-defined error";

}  // namespace

QString ErrorDescription(int number) {
  for (const Description& d : kDescriptions) {
    if (d.number == number) return QString::fromLatin1(d.words);
  }
  return QString::fromLatin1(kUnknownError);
}

}  // namespace pendulix
