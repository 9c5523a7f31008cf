#include "store/event_table.h"

namespace pendulix {
namespace {

Row BlankWith(const QString& description) {
  Row row;
  row[kSlotDescription] = description;
  row[kSlotDayRule] = QStringLiteral("9");
  row[kSlotEnable] = kEnableOff;
  row[kSlotType] = kTypeEvent;
  return row;
}

}  // namespace

Row MakeAddedRow() { return BlankWith(kNewEventName); }

Row MakeClearedRow() { return BlankWith(QString()); }

}  // namespace pendulix
