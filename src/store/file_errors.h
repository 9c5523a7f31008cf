#pragma once

#include <QFileDevice>
#include <QString>

namespace pendulix {

// A run-time error as the user sees it in an error report.
struct RunError {
  int number = 0;
  QString description;
};

// The error numbers and words of file failures, as users of the original program know them.
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorSubscript = 9;
inline constexpr int kErrorBadFileName = 52;
inline constexpr int kErrorDiskFull = 61;
inline constexpr int kErrorPermission = 70;
inline constexpr int kErrorFileAccess = 75;
inline constexpr int kErrorPath = 76;

// The words users of the original program know for a run-time error number.
QString ErrorDescription(int number);

// Words a failed read or write of `path`, from the errno the system reported (0: unknown).
RunError FileError(int error_number, const QString& path);

}  // namespace pendulix
