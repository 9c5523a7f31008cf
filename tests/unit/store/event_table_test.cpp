// The type word and the other slot words, as each part of the program reads them.
#include <gtest/gtest.h>

#include "store/event_table.h"
#include "support/print_qstring.h"

namespace pendulix {
namespace {

Row OfType(const QString& word) {
  Row row;
  row[kSlotType] = word;
  return row;
}

// The main window, the due check and the restriction checks take any case; the editors, the
// runners and the data file's repair only the stored spelling.
TEST(TypeOf, EachReaderComparesAsItsRoleDoes) {
  const WordReader any_case[] = {WordReader::kMainWindow, WordReader::kDueCheck,
                                 WordReader::kRestrictions};
  const WordReader exact[] = {WordReader::kEditor, WordReader::kRunner, WordReader::kDataFile};
  struct Case {
    QString word;
    ItemType any_case, exact;
  };
  const Case cases[] = {
      {"Event", ItemType::kEvent, ItemType::kEvent},
      {"Alarm", ItemType::kAlarm, ItemType::kAlarm},
      {"Task", ItemType::kTask, ItemType::kTask},
      {"Multi", ItemType::kMulti, ItemType::kMulti},
      {"event", ItemType::kEvent, ItemType::kUnknown},
      {"ALARM", ItemType::kAlarm, ItemType::kUnknown},
      {"tASK", ItemType::kTask, ItemType::kUnknown},
      {"Multi ", ItemType::kUnknown, ItemType::kUnknown},  // no trimming
      {"Timer", ItemType::kUnknown, ItemType::kUnknown},
      {"", ItemType::kUnknown, ItemType::kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word.toStdString());
    for (WordReader reader : any_case) EXPECT_EQ(TypeOf(OfType(c.word), reader), c.any_case);
    for (WordReader reader : exact) EXPECT_EQ(TypeOf(OfType(c.word), reader), c.exact);
  }
}

TEST(TypeOf, TheWordOfATypeReadsBackAsThatType) {
  for (ItemType type : {ItemType::kEvent, ItemType::kAlarm, ItemType::kTask, ItemType::kMulti}) {
    EXPECT_EQ(TypeOf(OfType(TypeWord(type)), WordReader::kRunner), type);
  }
  EXPECT_EQ(TypeWord(ItemType::kUnknown), QString());
}

TEST(IsWord, OtherSlotWordsFollowTheSameRule) {
  EXPECT_TRUE(IsWord(WordReader::kDueCheck, QStringLiteral("oN"), kEnableOn));
  EXPECT_FALSE(IsWord(WordReader::kRunner, QStringLiteral("oN"), kEnableOn));
  EXPECT_TRUE(IsWord(WordReader::kEditor, kEnableOn, kEnableOn));
  EXPECT_FALSE(IsWord(WordReader::kMainWindow, QStringLiteral("On "), kEnableOn));
}

}  // namespace
}  // namespace pendulix
