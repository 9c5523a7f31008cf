#pragma once

#include <QString>

#include "store/event_table.h"

namespace pendulix {

// Appends a missing '/' to a folder text in place (an empty text becomes "/") and returns it.
QString EnsureTrailingSlash(QString& folder);
// The same for the folder in slot `slot` of `row`.
QString EnsureTrailingSlash(Row& row, int slot);

}  // namespace pendulix
