#pragma once

#include <QString>

#include "store/event_table.h"

namespace pendulix {

enum class WhenForm {
  kDisplay,  // what the "When" column shows
  kSortKey,  // what the list sorts by when sorted by "When"
};

// The schedule of a row in words (display form) or as a key that sorts by time (sort-key form).
QString WhenText(const Row& row, WhenForm form);

}  // namespace pendulix
