// The type word and the other slot words, as each part of the program reads them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "store/event_table.h"
#include "support/print_qstring.h"

namespace pendulix {
namespace {

Row OfType(const QString& word) {
  Row row;
  row.Set(kSlotType, word);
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

// A row is a value: a copy shares its texts, and a write to one leaves the other as it was.
TEST(Row, ACopySharesItsTextsUntilOneIsWritten) {
  Row original = MakeAddedRow();
  original.Set(kSlotHour, QStringLiteral("08"));
  Row copy = original;
  EXPECT_TRUE(copy.Shared(kSlotHour).SameAs(original.Shared(kSlotHour)));
  EXPECT_EQ(copy, original);
  copy.Set(kSlotHour, QStringLiteral("09"));
  EXPECT_EQ(original[kSlotHour], QStringLiteral("08"));
  EXPECT_EQ(copy[kSlotHour], QStringLiteral("09"));
  EXPECT_FALSE(copy.Shared(kSlotHour).SameAs(original.Shared(kSlotHour)));
  EXPECT_NE(copy, original);
}

// Writing the text a slot already holds keeps the one it shares (an editor writing back a form
// that was not changed), and rows with equal texts are equal however they hold them.
TEST(Row, AnEqualTextWrittenKeepsTheSharedOne) {
  Row a;
  a.Set(kSlotDescription, QStringLiteral("Backup"));
  Row b = a;
  b.Set(kSlotDescription, QString(QStringLiteral("Back")) + QStringLiteral("up"));
  EXPECT_TRUE(b.Shared(kSlotDescription).SameAs(a.Shared(kSlotDescription)));
  Row c;
  c.Set(kSlotDescription, QString(QStringLiteral("Back")) + QStringLiteral("up"));
  SlotText held = c.Shared(kSlotDescription);
  held = held;  // a handle given itself keeps its text
  c.Set(kSlotDescription, held);
  EXPECT_EQ(c[kSlotDescription], QStringLiteral("Backup"));
  EXPECT_FALSE(c.Shared(kSlotDescription).SameAs(a.Shared(kSlotDescription)));
  EXPECT_EQ(c, a);
}

TEST(Row, ASlotWithoutTextReadsEmptyAndEverySlotIsVisited) {
  Row row;
  row.Set(kSlotKeys, QStringLiteral("abc"));
  row.Set(kSlotKeys, QString(""));
  EXPECT_TRUE(row[kSlotKeys].isEmpty());
  EXPECT_EQ(row, Row{});
  row.Set(kSlotConfirm, QStringLiteral("T"));
  int slots = 0;
  QString joined;
  for (const QString& text : row) {
    ++slots;
    joined += text;
  }
  EXPECT_EQ(slots, kSlotCount);
  EXPECT_EQ(joined, QStringLiteral("T"));
}

// Copies of one row made, read and dropped in several threads at once leave its texts whole.
TEST(Row, CopiesMayBeMadeAndDroppedInOtherThreads) {
  Row shared;
  for (int slot = 0; slot < kSlotCount; ++slot) shared.Set(slot, QString::number(slot));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&shared, &wrong] {
      for (int i = 0; i < 20000; ++i) {
        const Row copy = shared;
        if (copy[kSlotCount - 1] != QStringLiteral("29")) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(shared[slot], QString::number(slot));
}

}  // namespace
}  // namespace pendulix
