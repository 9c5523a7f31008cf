/*
 * Builds and compares the rows of the event table and turns slot texts into types and numbers.
 * Rows change through Set, which leaves a slot alone when its text is already equal, so the write
 * count moves only for a real change. Word comparisons go through IsWord, which takes its case
 * rule from CaseFor.
 */
#include "store/event_table.h"

#include <algorithm>

namespace pendulix {
namespace {

Row BlankWith(const QString& description) {
  Row row;
  row.Set(kSlotDescription, description);
  row.Set(kSlotDayRule, QStringLiteral("9"));
  row.Set(kSlotEnable, kEnableOff);
  row.Set(kSlotType, kTypeEvent);
  return row;
}

}  // namespace

SlotText::SlotText(QString text) {
  // The new node starts with one holder, this handle, so the last Release frees it.
  if (!text.isEmpty()) node_ = new Node{{1}, std::move(text)};
}

std::atomic<quint64> Row::writes_{0};

void Row::Set(int slot, const QString& text) {
  if (slots_[slot].Text() == text) return;
  slots_[slot] = SlotText(text);
  NoteWrite();
}

bool Row::operator==(const Row& other) const {
  for (int k = 0; k < kSlotCount; ++k) {
    // One shared node settles equality without reading text; separate nodes may still hold equal
    // texts.
    if (!slots_[k].SameAs(other.slots_[k]) && slots_[k].Text() != other.slots_[k].Text()) {
      return false;
    }
  }
  return true;
}

Qt::CaseSensitivity CaseFor(WordReader reader) {
  switch (reader) {
    case WordReader::kMainWindow:
    case WordReader::kDueCheck:
    case WordReader::kRestrictions:
      return Qt::CaseInsensitive;
    case WordReader::kEditor:
    case WordReader::kRunner:
    case WordReader::kDataFile:
      break;
  }
  return Qt::CaseSensitive;
}

bool IsWord(WordReader reader, QStringView text, QStringView word) {
  return text.compare(word, CaseFor(reader)) == 0;
}

ItemType TypeOf(const Row& row, WordReader reader) {
  for (ItemType type : {ItemType::kEvent, ItemType::kAlarm, ItemType::kTask, ItemType::kMulti}) {
    // "event" is kEvent for kDueCheck but kUnknown for kEditor, which compares case exactly.
    if (IsWord(reader, row[kSlotType], TypeWord(type))) return type;
  }
  return ItemType::kUnknown;
}

QString TypeWord(ItemType type) {
  switch (type) {
    case ItemType::kEvent:
      return kTypeEvent;
    case ItemType::kAlarm:
      return kTypeAlarm;
    case ItemType::kTask:
      return kTypeTask;
    case ItemType::kMulti:
      return kTypeMulti;
    case ItemType::kUnknown:
      break;
  }
  return QString();
}

Row MakeAddedRow() { return BlankWith(kNewEventName); }

Row MakeClearedRow() { return BlankWith(QString()); }

int SlotNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  qint64 value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Capping at every digit keeps the product within qint64 and the result within int:
    // "99999999999" gives 1000000000, "-12x" gives -12.
    value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), 1'000'000'000);
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace pendulix
