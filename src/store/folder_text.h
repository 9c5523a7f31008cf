#pragma once

#include <QString>

namespace pendulix {

// Appends a missing '/' to a folder text in place (an empty text becomes "/") and returns it.
QString EnsureTrailingSlash(QString& folder);

}  // namespace pendulix
