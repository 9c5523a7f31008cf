/*
 * Tests how the event data file is found, read, repaired and saved. The file is a flat run of
 * lines, thirty to a row, with no header. Tests choose a file with UseFile, call Load, edit the
 * table and save; context_ holds the settings, table and unsaved flag, while host_ supplies
 * scripted answers and records questions and errors. Loading comes before a change on disk,
 * because a save compares the file with what was last read.
 */
#include <sys/stat.h>

#include <fcntl.h>

#include <QDir>
#include <functional>

#include "store/atomic_file.h"
#include "store/data_file.h"
#include "support/core_fixture.h"

namespace pendulix::testing {
namespace {

// n rows; row r slot s holds "r.s".
QByteArray Rows(int n, const char* eol = "\r\n") {
  // The texts differ per row and slot, so a value read into the wrong place shows. They are no
  // valid rules or types, so loading replaces some of them, and a loaded table does not equal
  // these bytes.
  QByteArray out;
  for (int r = 0; r < n; ++r)
    for (int s = 0; s < kSlotCount; ++s)
      out += QByteArray::number(r) + '.' + QByteArray::number(s) + eol;
  return out;
}

class DataFileTest : public CoreFixture {
 protected:
  void UseFile(const QString& name) {
    context_.settings.data_file_path = dir_.path();
    context_.settings.data_file_name = name;
  }
  void Load() {
    LoadEventFile(context_);
    RefreshRowCount(context_);
  }
};

// CR LF has to count as one line end. Counted as two, the 60 lines of two rows would become 120
// and give four rows. The line end after the last slot must not start a third row either.
TEST_F(DataFileTest, LineEndsOfEveryKindGiveTheSameRows) {
  for (const char* eol : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(QByteArray(eol).toHex().constData());
    WriteFile("a.dat", Rows(2, eol));
    UseFile("a.dat");
    Load();
    ASSERT_EQ(context_.table.Count(), 2);
    EXPECT_EQ(context_.table.rows[1][29], "1.29");
    EXPECT_EQ(context_.table.last_row_index, 1);
    EXPECT_TRUE(host_.questions.empty());
  }
}

// A row that lacks lines is kept rather than dropped, and an empty file still gives one row,
// filled with neutral values, so the table is never left without rows here.
TEST_F(DataFileTest, ShortAndEmptyFilesAreNormalised) {
  // 59 lines: the second row misses its last slot, which stays empty.
  QByteArray lines = Rows(2);
  lines.chop(QByteArray("1.29\r\n").size());
  WriteFile("short.dat", lines);
  UseFile("short.dat");
  Load();
  ASSERT_EQ(context_.table.Count(), 2);
  EXPECT_EQ(context_.table.rows[1][28], "1.28");
  EXPECT_EQ(context_.table.rows[1][29], "");

  WriteFile("empty.dat", "");
  UseFile("empty.dat");
  Load();
  ASSERT_EQ(context_.table.Count(), 1);
  const Row& row = context_.table.rows[0];
  EXPECT_EQ(row[kSlotDayRule], "9*-01001");
  EXPECT_EQ(row[kSlotDateRule], "03-30-1967*-01001");
  EXPECT_EQ(row[kSlotEnable], "Off");
  EXPECT_EQ(row[kSlotType], "Event");
  EXPECT_EQ(row[0], "");
}

// A short day rule is cut to its first character and a short date rule to ten, then "*-01001" is
// added; an empty day rule takes the code 9. Lengths are in UTF-16 units, and an emoji takes two.
// "12-24-199" plus an emoji is eleven units, so the cut at ten splits it, while an emoji plus
// "-24-1998" is exactly ten and stays whole. Enable is compared exactly, so "ON" becomes "Off".
TEST_F(DataFileTest, NormaliseRepairsScheduleEnableAndType) {
  struct Case {
    int slot;
    QString in, out;
  } cases[] = {
      {kSlotDayRule, "3", "3*-01001"},
      {kSlotDayRule, "3*+05015", "3*+05015"},
      {kSlotDayRule, "", "9*-01001"},
      {kSlotDayRule, "garbage-long", "garbage-long"},
      // A character the cut would split leaves U+FFFD, not half of itself, which no save keeps.
      {kSlotDayRule, QString::fromUtf8("\U0001F600"), QString::fromUtf8("\uFFFD*-01001")},
      {kSlotDateRule, QString::fromUtf8("12-24-199\U0001F600"),
       QString::fromUtf8("12-24-199\uFFFD*-01001")},
      {kSlotDateRule, QString::fromUtf8("\U0001F600-24-1998"),
       QString::fromUtf8("\U0001F600-24-1998*-01001")},
      {kSlotDateRule, "12-24-1998", "12-24-1998*-01001"},
      {kSlotDateRule, "12-24-1998*+01201", "12-24-1998*+01201"},
      {kSlotEnable, "on", "Off"},
      {kSlotEnable, "ON", "Off"},
      {kSlotEnable, "On", "On"},
      {kSlotType, "event", "Event"},
      {kSlotType, "Multi", "Multi"},
      {kSlotType, "Bogus", "Event"},
  };
  for (const Case& c : cases) {
    // Every case starts from one empty row, so nothing repaired in the previous case carries over.
    context_.table.rows.assign(1, Row{});
    context_.table.rows[0].Set(c.slot, c.in);
    NormaliseEventTable(context_);
    EXPECT_EQ(context_.table.rows[0][c.slot], c.out)
        << "slot " << c.slot << " from " << c.in.toStdString();
  }
}

// Taking over the disk spelling matters on a case-sensitive file system, where a later save to
// EVENT.DAT would create a second file.
TEST_F(DataFileTest, FileNameIsMatchedWithoutCaseAndTakesTheDiskSpelling) {
  WriteFile("Event.dat", Rows(1));
  UseFile("EVENT.DAT");
  Load();
  EXPECT_EQ(context_.table.rows[0][0], "0.0");
  EXPECT_EQ(context_.settings.data_file_name, "Event.dat");
}

// The path setting moves to the program folder along with the load, so a later save goes to the
// file that was really read.
TEST_F(DataFileTest, MissingFileInItsFolderIsFoundInTheProgramFolder) {
  WriteFile("work.dat", Rows(3));
  context_.settings.data_file_path = "/nonexistent/folder";
  context_.settings.data_file_name = "work.dat";
  Load();
  EXPECT_EQ(context_.table.Count(), 3);
  EXPECT_EQ(context_.settings.data_file_path, context_.program_folder);
}

TEST_F(DataFileTest, EmptyNameMeansTheProgramFoldersEventDat) {
  WriteFile("Event.dat", Rows(2));
  Load();
  EXPECT_EQ(context_.table.Count(), 2);
  EXPECT_TRUE(host_.questions.empty());
}

// The three answers run in one context, and each changes the settings: after No the name is
// Event.dat, after the chooser it is other.dat. That is why UseFile is called again before each
// step.
TEST_F(DataFileTest, MissingFileQuestion) {
  UseFile("gone.dat");
  // No: 41 blank rows named Event.dat in the program folder.
  host_.answers = {Answer::kNo};
  Load();
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].title, "Missing or Invalid Event Data File!");
  EXPECT_EQ(host_.questions[0].text,
            "Pendulix can't find : " + context_.program_folder +
                "gone.dat\n\nIf you do not open another data file now, Pendulix will create a "
                "new, blank data file named \"Event.dat\", and save it when you exit.\n\nDo you "
                "want to look for another event data file to open?");
  EXPECT_EQ(context_.table.Count(), 41);
  EXPECT_EQ(context_.settings.data_file_name, "Event.dat");
  // Index 40 is the last of the 41 rows, so the blank rows are filled with neutral values right to
  // the end.
  EXPECT_EQ(context_.table.rows[40][kSlotDayRule], "9*-01001");

  // Yes, then a chosen file: loaded, and the command-line file forgotten.
  WriteFile("other.dat", Rows(2));
  UseFile("gone.dat");
  context_.command_line_data_file = "gone.dat";
  host_.answers = {Answer::kYes};
  host_.choices = {PathChoice{context_.program_folder, "other.dat"}};
  Load();
  EXPECT_EQ(host_.chooser_calls.back(), "FO|" + context_.program_folder + "|gone.dat");
  EXPECT_EQ(context_.table.Count(), 2);
  EXPECT_EQ(context_.settings.data_file_name, "other.dat");
  EXPECT_TRUE(context_.command_line_data_file.isEmpty());

  // Yes, then Cancel: blank table, the missing name kept.
  UseFile("gone.dat");
  host_.answers = {Answer::kYes};
  // The one scripted choice is used up by now, and the host then acts as if the chooser was
  // cancelled.
  Load();
  EXPECT_EQ(context_.table.Count(), 41);
  EXPECT_EQ(context_.settings.data_file_name, "gone.dat");
  EXPECT_EQ(context_.settings.data_file_path, context_.program_folder);
}

TEST_F(DataFileTest, UnreadableFileGivesOneRowAndAnErrorReport) {
  WriteFile("noread.dat", Rows(1));
  // No read bit at all: closed to everyone, root included.
  ::chmod(QFile::encodeName(InFolder("noread.dat")).constData(), 0200);
  UseFile("noread.dat");
  Load();
  ASSERT_EQ(context_.table.Count(), 1);
  EXPECT_EQ(context_.table.rows[0][kSlotType], "Event");
  ASSERT_FALSE(host_.errors.isEmpty());
  EXPECT_TRUE(host_.errors.back().startsWith(" Error #70 Permission denied"));
  EXPECT_TRUE(host_.errors.back().endsWith(" In Sub LoadEventFile"));
  // The substitute row doesn't count as an edit by the user, so the flag stays down.
  EXPECT_FALSE(context_.unsaved_changes);
}

// The table shown is not the content of such a file, so writing it there unasked would lose
// the file; the user's Yes to a question naming the file is the only way.
TEST_F(DataFileTest, AFileWhoseReadFailedIsReplacedOnlyAfterAYes) {
  // The six bytes are the whole last line, "1.29" and its line end, which leaves 59 lines. Such a
  // file loads with an empty last slot, but it still needs a Yes before it is replaced.
  QByteArray cut_short = Rows(2);
  cut_short.chop(6);
  // The length comes from the literal, so the NUL inside it is kept and nothing past it is read.
  static constexpr char kGame[] = "GAME\0\x01\x02 level 3\r\n";
  // Three ways a read can fall short: no read permission, bytes with a NUL and control characters
  // among them, and a last row with a line missing.
  const struct {
    const char* name;
    QByteArray bytes;
    int mode;
  } cases[] = {
      {"unreadable.dat", Rows(1), 0200},
      {"save.dat", QByteArray(kGame, sizeof kGame - 1), 0644},
      {"cut.dat", cut_short, 0644},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    ::chmod(QFile::encodeName(InFolder(c.name)).constData(), c.mode);
    UseFile(c.name);
    Load();
    context_.table.rows[0].Set(0, "edited");
    context_.unsaved_changes = true;
    // Cleared so that the counts below cover only what the saves ask, not what the load may have
    // asked.
    host_.questions.clear();

    host_.answers = {Answer::kNo};
    EXPECT_FALSE(SaveEventFile(context_));
    ASSERT_EQ(host_.questions.size(), 1u);
    EXPECT_EQ(host_.questions[0].title, "Replace Data File");
    EXPECT_TRUE(host_.questions[0].text.startsWith("Pendulix could not read " + InFolder(c.name) +
                                                   " as an event data file"));
    EXPECT_FALSE(host_.questions[0].default_first);
    ::chmod(QFile::encodeName(InFolder(c.name)).constData(), 0644);
    // The file needs its read bit back first, or the test couldn't compare the bytes either.
    EXPECT_EQ(ReadFile(c.name), c.bytes);
    EXPECT_TRUE(context_.unsaved_changes);

    host_.answers = {Answer::kYes};
    EXPECT_TRUE(SaveEventFile(context_));
    EXPECT_TRUE(ReadFile(c.name).startsWith("edited\r\n"));
    // The bytes that could not be loaded survive in the backup, so even a Yes does not destroy
    // them.
    EXPECT_EQ(ReadFile(QString(c.name) + ".bak"), c.bytes);
    // Once written, it is a data file like any other.
    EXPECT_TRUE(SaveEventFile(context_));
    // One question for the No and one for the Yes; the save after that adds none.
    EXPECT_EQ(host_.questions.size(), 2u);
  }
}

// Sets the access and modification times to the full timespec, nanoseconds included, so a time
// taken with Modified can be put back exactly.
void SetModified(const QString& path, const struct timespec& when) {
  const struct timespec times[2] = {when, when};
  ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

struct timespec Modified(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_mtim;
}

// Each way someone else can have written the file since it was read, down to the bytes alone.
TEST_F(DataFileTest, AFileChangedOnDiskSinceItWasReadIsReplacedOnlyAfterAYes) {
  // Each change leaves a different trace: another size, other bytes only, another time only, or a
  // different file with equal bytes and time. A check that drops one of these comparisons fails
  // the matching case.
  const struct {
    const char* name;
    std::function<void(const QString&)> change;
  } cases[] = {
      {"another copy saved more rows", [](const QString& path) { WriteBytes(path, Rows(3)); }},
      {"same size and time, other bytes",
       [](const QString& path) {
         const struct timespec was = Modified(path);
         // The same length as the loaded file, with only the first byte changed, "0.0" to "9.0".
         // The time is taken before the write because writing moves it.
         QByteArray other = Rows(2);
         other[0] = '9';
         WriteBytes(path, other);
         SetModified(path, was);
       }},
      {"only its time",
       [](const QString& path) {
         struct timespec was = Modified(path);
         // The time goes back a minute, not forward, so a check that only looks for a newer file
         // would miss it.
         was.tv_sec -= 60;
         SetModified(path, was);
       }},
      {"a copy of itself put in its place",
       [](const QString& path) {
         const struct timespec was = Modified(path);
         QFile::copy(path, path + ".new");
         SetModified(path + ".new", was);
         // QFile::rename doesn't overwrite an existing file, so the old one has to go first.
         QFile::remove(path);
         QFile::rename(path + ".new", path);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("shared.dat", Rows(2));
    UseFile("shared.dat");
    Load();
    context_.table.rows[0].Set(0, "mine");
    context_.unsaved_changes = true;
    c.change(InFolder("shared.dat"));
    // Read after the change, so it holds the other writer's version: No must leave it in place,
    // and Yes must move it to the backup.
    const QByteArray theirs = ReadFile("shared.dat");
    host_.questions.clear();

    host_.answers = {Answer::kNo};
    EXPECT_FALSE(SaveEventFile(context_));
    ASSERT_EQ(host_.questions.size(), 1u);
    EXPECT_EQ(host_.questions[0].title, "Data File Changed");
    EXPECT_TRUE(host_.questions[0].text.startsWith("The data file " + InFolder("shared.dat") +
                                                   " was changed on disk after Pendulix read it"));
    EXPECT_EQ(host_.questions[0].buttons, Buttons::kYesNo);
    EXPECT_FALSE(host_.questions[0].default_first);
    EXPECT_EQ(ReadFile("shared.dat"), theirs);
    EXPECT_TRUE(context_.unsaved_changes);

    host_.answers = {Answer::kYes};
    EXPECT_TRUE(SaveEventFile(context_));
    EXPECT_TRUE(ReadFile("shared.dat").startsWith("mine\r\n"));
    EXPECT_EQ(ReadFile("shared.dat.bak"), theirs);
    // What this program wrote itself is no change.
    EXPECT_TRUE(SaveEventFile(context_));
    // The last save asks nothing, so a successful write has to renew what the program remembers
    // about the file, not only the load.
    EXPECT_EQ(host_.questions.size(), 2u);
  }
}

// The absence of a file at load time counts as a state too, so a file found there at save time is
// a change. No answers are scripted, and the host then answers No to both questions.
TEST_F(DataFileTest, AFileThatAppearsAfterABlankStartIsNotReplacedUnasked) {
  UseFile("Event.dat");
  Load();  // missing: No to looking for another gives a blank table
  ASSERT_EQ(host_.questions.size(), 1u);
  WriteFile("Event.dat", Rows(1));  // another copy saved first
  EXPECT_FALSE(SaveEventFile(context_));
  ASSERT_EQ(host_.questions.size(), 2u);
  EXPECT_EQ(host_.questions[1].title, "Data File Changed");
  EXPECT_EQ(ReadFile("Event.dat"), Rows(1));
}

// Only a final ".dat" is taken off, in either case, and the copy ends in lower-case ".dat". In
// "/d/e.dat.x/plain" the folder's ".dat" must stay, so the stamp goes after "plain". The first
// attempt has no number; the third adds "-3". Date and time parts are padded, so 18:05:09 becomes
// 180509.
TEST_F(DataFileTest, TheUnsavedCopyIsNamedBesideTheFileWithTheTime) {
  const QDateTime at(QDate(2026, 12, 25), QTime(18, 5, 9));
  const struct {
    const char* path;
    int attempt;
    const char* copy;
  } cases[] = {
      {"/d/Event.dat", 1, "/d/Event.unsaved-20261225-180509.dat"},
      {"/d/WORK.DAT", 1, "/d/WORK.unsaved-20261225-180509.dat"},
      {"/d/e.dat.x/plain", 1, "/d/e.dat.x/plain.unsaved-20261225-180509.dat"},
      {"/d/Event.dat", 3, "/d/Event.unsaved-20261225-180509-3.dat"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnsavedCopyPath(c.path, at, c.attempt), c.copy) << c.path;
  }
}

TEST_F(DataFileTest, RandomBytesLoadAsRowsAndAFolderCountsAsMissing) {
  QByteArray noise;
  // A fixed seed gives the same bytes on every run, so a failure can be repeated. The unsigned
  // product wraps by definition, and the top byte is used because the low bits of such a generator
  // repeat quickly.
  quint32 x = 12345;
  for (int i = 0; i < 5000; ++i) {
    x = x * 1103515245u + 12345u;
    noise += static_cast<char>(x >> 24);
  }
  WriteFile("noise.dat", noise);
  UseFile("noise.dat");
  Load();
  EXPECT_GE(context_.table.Count(), 1);
  // A repaired day rule has at least one code character and the seven of "*-01001", which makes
  // eight.
  for (const Row& row : context_.table.rows) EXPECT_EQ(row[kSlotDayRule].size() >= 8, true);

  QDir().mkpath(InFolder("dir_.dat"));
  UseFile("dir_.dat");
  host_.answers = {Answer::kNo};
  Load();
  // The count also shows that loading the noise asked nothing; the one question comes from the
  // folder, which is treated as a missing file and not as a read error.
  EXPECT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(context_.table.Count(), 41);
}

TEST_F(DataFileTest, RoundTripKeepsEverySlotAndDropsLineBreaks) {
  context_.table.rows.assign(2, Row{});
  for (int r = 0; r < 2; ++r)
    for (int s = 0; s < kSlotCount; ++s)
      context_.table.rows[r].Set(s, QString("v%1-%2").arg(r).arg(s));
  // These four slots get values that the repair leaves alone, or the reloaded rows would differ
  // from the saved ones for a reason unrelated to saving.
  for (Row& row : context_.table.rows) {
    row.Set(kSlotDayRule, "3*+05015");
    row.Set(kSlotDateRule, "12-24-1998*+01201");
    row.Set(kSlotEnable, "On");
    row.Set(kSlotType, "Alarm");
  }
  // A break written inside a slot would be read as a line end and push every later slot down by
  // one.
  context_.table.rows[0].Set(0, "two\r\nlines\nand\rmore");
  context_.table.rows[1].Set(4, QString("<ML>1") + QChar(0xA4) + "2" + QChar(0xA4));
  context_.table.rows[1].Set(16, QString::fromUtf8("caf\u00e9 \u20ac"));
  RefreshRowCount(context_);
  const std::vector<Row> saved = context_.table.rows;
  UseFile("round.dat");
  context_.unsaved_changes = true;
  ASSERT_TRUE(SaveEventFile(context_));
  EXPECT_FALSE(context_.unsaved_changes);
  EXPECT_EQ(context_.table.rows[0][0], "two\r\nlines\nand\rmore");  // the table keeps its value

  QByteArray bytes = ReadFile("round.dat");
  // Two rows of thirty slots make 60 line ends; a break left inside a text would raise the count.
  EXPECT_EQ(bytes.count("\r\n"), 60);
  EXPECT_TRUE(bytes.startsWith("twolinesandmore\r\n"));
  // Windows-1252 when everything fits: the euro sign is byte 0x80, the separator 0xA4.
  EXPECT_TRUE(bytes.contains("caf\xe9 \x80"));
  // The literal is split because a hex escape takes in every hex digit after it, so "\xa42" would
  // not mean the separator followed by a 2.
  EXPECT_TRUE(
      bytes.contains("<ML>1\xa4"
                     "2\xa4"));

  Load();
  ASSERT_EQ(context_.table.Count(), 2);
  EXPECT_EQ(context_.table.rows[0][0], "twolinesandmore");
  for (int s = 1; s < kSlotCount; ++s) {
    EXPECT_EQ(context_.table.rows[1][s], saved[1][s]) << "slot " << s;
  }
  EXPECT_EQ(context_.table.rows[1][4], QString("<ML>1") + QChar(0xA4) + "2" + QChar(0xA4));
  EXPECT_EQ(context_.table.rows[1][16], QString::fromUtf8("caf\u00e9 \u20ac"));
}

// Equal texts of a loaded file are held once, by every slot that has them: on a long table that
// is most of the memory the rows take.
TEST_F(DataFileTest, EqualTextsOfALoadedFileAreHeldOnce) {
  QByteArray bytes;
  for (int r = 0; r < 3; ++r) {
    for (int s = 0; s < kSlotCount; ++s) {
      bytes += s == kSlotDescription ? "Item " + QByteArray::number(r)
               : s == kSlotEnable    ? QByteArray("On")
               : s == kSlotType      ? QByteArray("Event")
               : s == kSlotHour      ? QByteArray("08")
                                     : QByteArray();
      bytes += "\r\n";
    }
  }
  WriteFile("equal.dat", bytes);
  UseFile("equal.dat");
  Load();
  ASSERT_EQ(context_.table.Count(), 3);
  const std::vector<Row>& rows = context_.table.rows;
  // The day rule is empty in the file and filled in by the repair, so repaired values have to
  // share one text as well.
  for (int slot : {int(kSlotEnable), int(kSlotType), int(kSlotHour), int(kSlotDayRule)}) {
    EXPECT_EQ(rows[0][slot], rows[2][slot]) << "slot " << slot;
    // Separate copies would pass a comparison by value, so SameAs is what shows that the text is
    // held once.
    EXPECT_TRUE(rows[0].Shared(slot).SameAs(rows[1].Shared(slot))) << "slot " << slot;
    EXPECT_TRUE(rows[0].Shared(slot).SameAs(rows[2].Shared(slot))) << "slot " << slot;
  }
  EXPECT_EQ(rows[2][kSlotDescription], QStringLiteral("Item 2"));
  EXPECT_EQ(rows[1][kSlotDayRule], kNeutralDayRule);
}

// A letter such as ł has no byte in Windows-1252. The file begins with the text itself, without a
// byte order mark, so the reload has to recognise UTF-8 from the content.
TEST_F(DataFileTest, CharactersOutsideWindows1252AreSavedAsUtf8) {
  context_.table.rows.assign(1, Row{});
  context_.table.rows[0].Set(0, QString::fromUtf8("Zaż\u00f3łć ключ"));
  UseFile("u.dat");
  ASSERT_TRUE(SaveEventFile(context_));
  EXPECT_TRUE(ReadFile("u.dat").startsWith(QString::fromUtf8("Zaż\u00f3łć ключ\r\n").toUtf8()));
  Load();
  EXPECT_EQ(context_.table.rows[0][0], QString::fromUtf8("Zaż\u00f3łć ключ"));
}

// Nothing is loaded first; the thirty line ends are the single row of the table the test starts
// with.
TEST_F(DataFileTest, EmptyPathAndNameSaveEventDatInTheProgramFolder) {
  ASSERT_TRUE(SaveEventFile(context_));
  EXPECT_EQ(ReadFile("Event.dat").count("\r\n"), 30);
}

// Three failed saves in a row on one context, and none may clear the unsaved flag or touch the old
// bytes.
TEST_F(DataFileTest, FailedSaveKeepsTheOldFileAndTheFlag) {
  WriteFile("keep.dat", Rows(3));
  const QByteArray before = ReadFile("keep.dat");
  UseFile("keep.dat");
  Load();
  context_.table.rows[0].Set(0, "changed");
  context_.unsaved_changes = true;

  // Interrupted half-way (a full disk, a crash).
  FailNextAtomicWriteForTesting();
  EXPECT_FALSE(SaveEventFile(context_));
  EXPECT_EQ(ReadFile("keep.dat"), before);
  EXPECT_TRUE(context_.unsaved_changes);
  ASSERT_FALSE(host_.errors.isEmpty());
  EXPECT_TRUE(host_.errors.back().startsWith(" Error #61 Disk full"));
  EXPECT_TRUE(host_.errors.back().endsWith(" In Sub SaveEventFile"));
  EXPECT_EQ(context_.settings.error_message, host_.errors.back());

  // Refused: the user made the file read-only.
  ::chmod(QFile::encodeName(InFolder("keep.dat")).constData(), 0444);
  // Renaming over a file needs write permission on the folder only, so the save has to look at the
  // file's own mode to refuse here.
  EXPECT_FALSE(SaveEventFile(context_));
  EXPECT_EQ(ReadFile("keep.dat"), before);
  EXPECT_TRUE(host_.errors.back().startsWith(" Error #70 Permission denied"));
  ::chmod(QFile::encodeName(InFolder("keep.dat")).constData(), 0644);

  // A folder that does not exist.
  context_.settings.data_file_path = InFolder("no/such/folder");
  EXPECT_FALSE(SaveEventFile(context_));
  EXPECT_TRUE(host_.errors.back().startsWith(" Error #76 Path not found"));
  EXPECT_TRUE(context_.unsaved_changes);
  EXPECT_TRUE(QDir(dir_.path()).entryList({"*.tmp-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// The new table is one row against three on disk, so a backup made from the new content, or made
// after the write, would show at once.
TEST_F(DataFileTest, EverySaveKeepsTheReplacedFileAsBak) {
  WriteFile("b.dat", Rows(3));
  const QByteArray before = ReadFile("b.dat");
  UseFile("b.dat");
  Load();
  context_.table.rows.assign(1, MakeClearedRow());
  RefreshRowCount(context_);
  ASSERT_TRUE(SaveEventFile(context_));
  EXPECT_EQ(ReadFile("b.dat.bak"), before);
  EXPECT_EQ(ReadFile("b.dat").count("\r\n"), 30);
}

// The argument is changed in place as well as returned, which the second look at b checks. An
// empty path becomes "/", the root folder, not the current one.
TEST(EnsureTrailingSlash, AppendsOnlyWhenMissing) {
  QString a = "";
  QString b = "/home/x";
  QString c = "/home/x/";
  EXPECT_EQ(EnsureTrailingSlash(a), "/");
  EXPECT_EQ(EnsureTrailingSlash(b), "/home/x/");
  EXPECT_EQ(b, "/home/x/");
  EXPECT_EQ(EnsureTrailingSlash(c), "/home/x/");
}

}  // namespace
}  // namespace pendulix::testing
