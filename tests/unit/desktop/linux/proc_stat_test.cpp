/*
 * Checks the parsing of Linux process stat records on hand-made texts first, then on live
 * processes. Tail supplies the fields that matter little to a case, so each record spells out only
 * its pid, name, state, parent and group.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "desktop/linux/proc_stat.h"

namespace pendulix {
namespace {

// The tail of a real record after the state, ppid and pgrp: fields 6 to 52.
QByteArray Tail(const char* start_time) {
  // Sixteen values, fields 6 to 21, come first, so start_time lands as field 22; the closing 256
  // is field 52, the exit status.
  return QByteArray(" 4242 0 -1 4194560 100 0 0 0 1 2 0 0 20 0 1 0 ") + start_time +
         " 1000 200 18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 0 17 3 0 0 0 0 0 1 1 1 1 1 1 1 "
         "256";
}

TEST(ParseProcStat, ReadsTheFieldsAfterTheLastBracketOfTheName) {
  struct Case {
    const char* what;
    QByteArray text;
    char state;
    qint64 parent, group;
    quint64 start_time;
  };
  // The second name is "a) b (c": cut at its first closing bracket, the state would read as b, not
  // Z.
  const Case cases[] = {
      {"plain name", "4321 (sleep) S 17 4321" + Tail("987654"), 'S', 17, 4321, 987654},
      {"name with blanks and brackets", "4321 (a) b (c) Z 1 99" + Tail("5"), 'Z', 1, 99, 5},
  };
  for (const Case& c : cases) {
    const std::optional<ProcStat> stat = ParseProcStat(c.text);
    ASSERT_TRUE(stat.has_value()) << c.what;
    EXPECT_EQ(stat->state, c.state) << c.what;
    EXPECT_EQ(stat->parent, c.parent) << c.what;
    EXPECT_EQ(stat->group, c.group) << c.what;
    EXPECT_EQ(stat->start_time, c.start_time) << c.what;
    EXPECT_EQ(stat->exit_status, 256) << c.what;
  }
}

TEST(ParseProcStat, RefusesWhatIsNoRecord) {
  // In order: nothing, a name never closed, no fields, too few fields, a parent that is no number.
  for (const QByteArray& text :
       {QByteArray(), QByteArray("4321 (sleep"), QByteArray("1 (x)"), QByteArray("1 (x) S 1 1 0 0"),
        QByteArray("1 (x) S one 1" + Tail("5"))}) {
    EXPECT_FALSE(ParseProcStat(text).has_value()) << text.constData();
  }
}

TEST(ReadProcStat, KnowsThisProcessAndNoProcessThatIsNotThere) {
  const std::optional<ProcStat> own = ReadProcStat(QCoreApplication::applicationPid());
  ASSERT_TRUE(own.has_value());
  EXPECT_GT(own->parent, 0);
  EXPECT_FALSE(ReadProcStat(0).has_value());
  EXPECT_FALSE(ReadProcStat(-5).has_value());
}

}  // namespace
}  // namespace pendulix
