#pragma once

#include <QByteArray>
#include <QStringList>
#include <map>

#include "store/event_table.h"

namespace pendulix::testing {

// Slot values of one row of a data file, by slot name.
using SlotValues = std::map<Slot, QString>;

// The slots of an item that is never due: switched off, by day, at midnight, with the neutral
// rules and no confirmation.
inline const SlotValues kNeverDue = {
    {kSlotDayRule, kNeutralDayRule},
    {kSlotHour, "00"},
    {kSlotMinute, "00"},
    {kSlotSecond, "00"},
    {kSlotEnable, kEnableOff},
    {kSlotMode, "By Day"},
    {kSlotDateRule, kNeutralDateRule},
    {kSlotConfirm, "F"},
};

// One row as the data file holds it (30 lines, each ending in CR LF): `values` laid over
// `base`, every other slot empty. The file is 8-bit: a member list's end mark is the single
// byte 0xA4.
inline QByteArray DataFileRow(const SlotValues& base, const SlotValues& values = {}) {
  QStringList slots(kSlotCount);
  for (const auto& [slot, value] : base) slots[slot] = value;
  for (const auto& [slot, value] : values) slots[slot] = value;
  return (slots.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

}  // namespace pendulix::testing
