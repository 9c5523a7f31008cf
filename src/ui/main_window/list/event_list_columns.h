#pragma once

#include <QString>
#include <array>

namespace pendulix {

// The list's columns as the user sees them, left to right. `sort_index` is the number the
// EventSort setting stores for the column; it is not the screen position.
enum ScreenColumn : int {
  kColumnNumber = 0,
  kColumnDescription = 1,
  kColumnWhen = 2,
  kColumnType = 3,
  kColumnEnable = 4,
};
inline constexpr int kListColumnCount = 5;

// Sort indexes as stored in EventSort.
inline constexpr int kSortDescription = 0;
inline constexpr int kSortEnable = 1;
inline constexpr int kSortType = 2;
inline constexpr int kSortTableOrder = 3;
inline constexpr int kSortWhen = 4;

// What a double click (or Enter) on a line of the column does.
enum class LineAction { kProperties, kTimeEditor, kToggleEnable, kCycleType };

struct ListColumn {
  int sort_index;
  QString caption;    // the header button's caption
  QString help_word;  // ends the header's "sort list by" help
  QString help_text;  // the status line help of the column itself
  LineAction action;
};

// The five columns in screen order.
const std::array<ListColumn, kListColumnCount>& ListColumns();

// Header help: shown when the mouse moves over a header, and when one takes the focus.
QString HeaderMouseHelp(int screen_column);
QString HeaderFocusHelp(int screen_column);

}  // namespace pendulix
