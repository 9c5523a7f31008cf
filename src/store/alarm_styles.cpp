/*
 * Holds one fixed table of alarm styles and finds a style slot's features in it by position.
 */
#include "store/alarm_styles.h"

#include "store/event_table.h"

namespace pendulix {

// The entry at index n must carry code n, since AlarmFeaturesOf uses the number as the index and
// never compares the code text.
const std::array<AlarmStyle, 8>& AlarmStyles() {
  // Code, name, and the features {on top, flashing, looped wave}.
  static const std::array<AlarmStyle, 8> kStyles{{
      {QStringLiteral("0"), QStringLiteral("Always On Top"), {true, false, false}},
      {QStringLiteral("1"), QStringLiteral("Simple"), {false, false, false}},
      {QStringLiteral("2"), QStringLiteral("Flashing"), {false, true, false}},
      {QStringLiteral("3"), QStringLiteral("Loop Wave"), {false, false, true}},
      {QStringLiteral("4"), QStringLiteral("OnTop/Flash"), {true, true, false}},
      {QStringLiteral("5"), QStringLiteral("OnTop/Loop Wave"), {true, false, true}},
      {QStringLiteral("6"), QStringLiteral("OnTop/Flash/Loop"), {true, true, true}},
      {QStringLiteral("7"), QStringLiteral("Flash/Loop Wave"), {false, true, true}},
  }};
  return kStyles;
}

AlarmFeatures AlarmFeaturesOf(const QString& style_code) {
  const int code = SlotNumber(style_code);
  // Checked before indexing: "8" returns all features false, while "5" gives on top and looped
  // wave.
  if (code < 0 || code >= static_cast<int>(AlarmStyles().size())) return {};
  return AlarmStyles()[code].features;
}

}  // namespace pendulix
