#pragma once

#include <QString>

#include "store/event_table.h"

namespace pendulix {

enum class WhenForm {
  kDisplay,  // what the "When" column shows
  kSortKey,  // what the list sorts by when sorted by "When"
};

inline const QString kWhenNever = QStringLiteral("Never");
inline const QString kWhenUnspecified = QStringLiteral("Unspecified");
inline const QString kWhenAt = QStringLiteral(" at ");

// The schedule of a row in words (display form) or as a key that sorts by time (sort-key form).
// Called by the event list for every line it shows and after the time editor closes.
//
// Display: "Everyday at 08:30:00", "Never", "Unspecified at 00:00:00", or the rule's date in the
// locale's short form, " at " and the time. Sort key: a letter by day ("a" every day, "b"
// weekdays, "c".."i" Sunday..Saturday, "j" never) or the date as "yyyy-MM-dd", followed directly
// by the time; so date rows come first, in date order.
QString WhenText(const Row& row, WhenForm form);

}  // namespace pendulix
