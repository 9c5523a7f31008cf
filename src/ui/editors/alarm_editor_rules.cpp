#include "ui/editors/alarm_editor_rules.h"

#include <array>

#include "store/alarm_styles.h"

namespace pendulix {
namespace {

// The codes in the order the list shows them; the names are the alarm window's own.
constexpr std::array<int, 8> kDisplayOrder = {1, 2, 3, 7, 0, 4, 5, 6};

}  // namespace

const std::vector<AlarmStyleEntry>& AlarmStyleList() {
  static const std::vector<AlarmStyleEntry> kList = [] {
    std::vector<AlarmStyleEntry> list;
    for (const int code : kDisplayOrder) {
      const AlarmStyle& style = AlarmStyles()[code];
      list.push_back({style.name, style.code});
    }
    return list;
  }();
  return kList;
}

int AlarmStyleIndex(const QString& style_slot) {
  const std::vector<AlarmStyleEntry>& list = AlarmStyleList();
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (list[i].code == style_slot) return i;
  }
  return 0;  // "Simple"
}

}  // namespace pendulix
