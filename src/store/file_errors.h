#pragma once

#include <QFileDevice>
#include <QString>

#include "desktop/error_numbers.h"

namespace pendulix {

// A run-time error as the user sees it in an error report.
struct RunError {
  int number = 0;
  QString description;
};

// Words a failed read or write of `path`, from the errno the system reported (0: unknown).
RunError FileError(int error_number, const QString& path);

}  // namespace pendulix
