#pragma once

#include <QString>
#include <array>

// The style codes of an Alarm row (its style slot) and what each one does.
namespace pendulix {

// The three features a style code combines.
struct AlarmFeatures {
  bool on_top = false;
  bool flashing = false;
  bool looped_wave = false;  // also needs the play-wave slot to be kFlagOn
  friend bool operator==(const AlarmFeatures&, const AlarmFeatures&) = default;
};

struct AlarmStyle {
  QString code;  // "0" to "7", as the row keeps it
  QString name;  // as the alarm editor lists it
  AlarmFeatures features;
};

// The eight styles in code order ("0" first). The alarm editor shows them in an order of its own.
const std::array<AlarmStyle, 8>& AlarmStyles();

// The features of a style slot, read as a number: empty or non-numeric text is code 0 (on top);
// a number outside 0 to 7 has no feature at all.
AlarmFeatures AlarmFeaturesOf(const QString& style_code);

}  // namespace pendulix
