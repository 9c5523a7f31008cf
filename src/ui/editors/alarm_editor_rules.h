#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pendulix {

// The alarm editor's style list: the plain styles first, then the ones on top, each entry with
// the code that the alarm window reads from the style slot.

inline const QString kAlarmEditorCaption = QStringLiteral("Alarm Properties");
inline const QString kAlarmTextFrameCaption = QStringLiteral("Alarm Text");
inline const QString kAlarmStyleCaption = QStringLiteral(" Style");
inline const QString kAlarmPlayWaveCaption = QStringLiteral("Play wave");
inline const QString kAlarmSetCaption = QStringLiteral("Set");
inline const QString kAlarmClearCaption = QStringLiteral("Clear");
// The longest alarm text: the window grows with the text and would leave the screen.
inline constexpr int kAlarmTextLimit = 250;

struct AlarmStyleEntry {
  QString name;
  QString code;
};

// The entries in display order.
const std::vector<AlarmStyleEntry>& AlarmStyleList();
// The entry shown for a style slot: the one with that code, else "Simple".
int AlarmStyleIndex(const QString& style_slot);

}  // namespace pendulix
