/*
 * Describes the list's five columns in one fixed table and builds the header help from it. The
 * table is indexed by screen column, so its entries must stay in the order of the ScreenColumn
 * values. The sort index in each entry is a separate number: "When" is screen column 2 but sorts
 * by index 4.
 */
#include "ui/main_window/list/event_list_columns.h"

namespace pendulix {
namespace {

const QString kHeaderMousePrefix = QStringLiteral("Click here to sort list by ");
const QString kHeaderFocusPrefix = QStringLiteral("Press here to sort list by ");

}  // namespace

const std::array<ListColumn, kListColumnCount>& ListColumns() {
  static const QString kListHelp = QStringLiteral(
      "List of scheduled events.  Double click list item to modify the selected event.  "
      "Right-Click for more options.");
  // Built once, on the first call, and kept for the rest of the program, so callers may hold the
  // returned reference.
  static const std::array<ListColumn, kListColumnCount> kColumns = {{
      {kSortTableOrder, QStringLiteral("#"), QStringLiteral("Number"), kListHelp,
       LineAction::kProperties},
      {kSortDescription, QStringLiteral("Description"), QStringLiteral("Title"), kListHelp,
       LineAction::kProperties},
      {kSortWhen, QStringLiteral("When"), QStringLiteral("Scheduled time"),
       QStringLiteral("Time this event will be run.  Double click to setup time."),
       LineAction::kTimeEditor},
      {kSortType, QStringLiteral("Type"), QStringLiteral("Type"),
       QStringLiteral("Double click to select \"Event\", \"Alarm\" or \"Task\"."),
       LineAction::kCycleType},
      {kSortEnable, QStringLiteral("Enable"), QStringLiteral("On / Off Status"),
       QStringLiteral("Double click to Enable/Disable individual events."),
       LineAction::kToggleEnable},
  }};
  return kColumns;
}

// Column 1 gives "Click here to sort list by Title": the help word is used, not the caption. A
// column outside 0 to 4 gives empty text, so callers need not check the number.
QString HeaderMouseHelp(int screen_column) {
  if (screen_column < 0 || screen_column >= kListColumnCount) return QString();
  return kHeaderMousePrefix + ListColumns()[screen_column].help_word;
}

QString HeaderFocusHelp(int screen_column) {
  if (screen_column < 0 || screen_column >= kListColumnCount) return QString();
  return kHeaderFocusPrefix + ListColumns()[screen_column].help_word;
}

}  // namespace pendulix
