// The start and cancel conditions of a Multi item: what each kind tests and the exact text it
// writes to the log.
#include <functional>

#include "run/multi_list.h"
#include "unit/run/multi_list/multi_fixture.h"

namespace pendulix::testing {
namespace {

using Arrange = std::function<void(MultiFixture&)>;

// One start condition and its outcome. The text is the middle of the log line, between "Condition
// " and the run label; runs tells whether the list goes on to its member.
struct StartCase {
  // Also used as the test's name suffix, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  Arrange arrange;
  QString text;  // the condition text of the log line
  bool runs;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// MultiFixture already brings the test base class, so only the parameter interface is added, not
// TestWithParam.
class StartConditionTest : public MultiFixture, public ::testing::WithParamInterface<StartCase> {};

// Slot helpers for the cases.
Arrange Start(int kind, std::function<void(MultiFixture&, Row&)> more) {
  // Captures by value, because the returned function is kept in a table and runs long after this
  // call has ended. The kind is written before the case's own step, which can therefore still
  // change it.
  return [kind, more](MultiFixture& f) {
    f.Multi().Set(kSlotStartKind, QString::number(kind));
    more(f, f.Multi());
  };
}
// Adds a limit and a comparison selector to Start, leaving the case to set only the reading. The
// two char pointers are captured as pointers, so pass string literals. Selector "1" means at most;
// "0", an empty text and "2" all give at least.
Arrange Amount(int kind, const char* amount, const char* selector,
               std::function<void(MultiFixture&)> more) {
  return Start(kind, [amount, selector, more](MultiFixture& f, Row& row) {
    row.Set(kSlotStartAmount, QString::fromLatin1(amount));
    row.Set(kSlotStartCompare, QString::fromLatin1(selector));
    more(f);
  });
}
// Replaces both readings at once, in bytes. A megabyte is a million bytes here: 16'000'000 is
// logged as 16.00 MB and satisfies "at least 16".
void Memory(MultiFixture& f, quint64 physical, quint64 virtual_bytes) {
  f.processes_.memory = {physical, virtual_bytes};
}

// Trailing spaces in the texts matter: the label starts with a space, so "running " leaves two
// before "(Morning)" and "running" leaves one. Memory readings are logged with two decimals,
// 23'456'789 as 23.46 MB, and disk readings as whole numbers, 6'000'000'500'000 as 6000001Meg. A
// disk query without a result counts as 0.
const StartCase kStartCases[] = {
    {"WindowExactTitle",
     Start(kStartWindowExists,
           [](MultiFixture& f, Row& row) {
             f.windows_.AddWindow(QStringLiteral("Backup"), 1);
             row.Set(kSlotStartTitle, QStringLiteral("Backup"));
           }),
     QStringLiteral("window (Backup) found, running "), true},
    {"WindowTitlePart",
     Start(kStartWindowExists,
           [](MultiFixture& f, Row& row) {
             // The wanted title need only occur somewhere in the window's title.
             f.windows_.AddWindow(QStringLiteral("Untitled - Notepad"), 1);
             row.Set(kSlotStartTitle, QStringLiteral("Notepad"));
           }),
     QStringLiteral("window (Notepad) found, running "), true},
    {"WindowPartIsCaseSensitive",
     Start(kStartWindowExists,
           [](MultiFixture& f, Row& row) {
             // The same window as in the case before; only the case of the first letter differs,
             // and that is enough to miss.
             f.windows_.AddWindow(QStringLiteral("Untitled - Notepad"), 1);
             row.Set(kSlotStartTitle, QStringLiteral("notepad"));
           }),
     QStringLiteral("window (notepad) not found, exiting "), false},
    {"WindowEmptyIsUnspecified",
     Start(kStartWindowExists,
           [](MultiFixture& f, Row&) { f.windows_.AddWindow(QStringLiteral("Any"), 1); }),
     QStringLiteral("window unspecified, exiting "), false},
    {"WindowBackslashIsUnspecified",
     Start(kStartWindowExists,
           [](MultiFixture& f, Row& row) {
             // The open window's title does hold a backslash, so a plain search would find it. A
             // title slot of a lone backslash counts as empty instead.
             f.windows_.AddWindow(QStringLiteral("a\\b"), 1);
             row.Set(kSlotStartTitle, QStringLiteral("\\"));
           }),
     QStringLiteral("window unspecified, exiting "), false},
    {"FileFoundWhateverItsCase",
     Start(kStartFileExists,
           [](MultiFixture& f, Row& row) {
             // The name on disk and the name in the slot differ in case. The log repeats the
             // slot's spelling, not the disk's.
             f.WriteFile(QStringLiteral("Report.TXT"), "x");
             row.Set(kSlotStartFolder, f.Folder());
             row.Set(kSlotStartFile, QStringLiteral("report.txt"));
           }),
     QStringLiteral("file (report.txt) found, running"), true},
    {"FileMissing",
     Start(kStartFileExists,
           [](MultiFixture& f, Row& row) {
             row.Set(kSlotStartFolder, f.Folder());
             row.Set(kSlotStartFile, QStringLiteral("gone.txt"));
           }),
     QStringLiteral("file (gone.txt) not found, exiting "), false},
    {"FileUnspecified",
     Start(kStartFileExists,
           [](MultiFixture&, Row& row) { row.Set(kSlotStartFolder, QStringLiteral("/")); }),
     QStringLiteral("file unspecified, exiting "), false},
    {"FileWildcardMatchesNothing",
     Start(kStartFileExists,
           [](MultiFixture& f, Row& row) {
             // Both a file that the pattern would match and a faked path spelled with the star are
             // present, and the condition still reports not found.
             f.WriteFile(QStringLiteral("a.txt"), "x");
             f.processes_.AddFile(f.Folder() + QStringLiteral("*.txt"));
             row.Set(kSlotStartFolder, f.Folder());
             row.Set(kSlotStartFile, QStringLiteral("*.txt"));
           }),
     QStringLiteral("file (*.txt) not found, exiting "), false},
    {"FileContainsText",
     Start(kStartFileContains,
           [](MultiFixture& f, Row& row) {
             // The field after the comma has blanks and quotes around it and reads as All Done, so
             // "Done" is found as part of a field.
             f.WriteFile(QStringLiteral("status.csv"), "Backup,  \"All Done\"\r\nnext\r\n");
             row.Set(kSlotStartFolder, f.Folder());
             row.Set(kSlotStartFile, QStringLiteral("status.csv"));
             row.Set(kSlotStartText, QStringLiteral("Done"));
           }),
     QStringLiteral("text (Done) found in file (status.csv), running"), true},
    {"FileLacksText",
     Start(kStartFileContains,
           [](MultiFixture& f, Row& row) {
             f.WriteFile(QStringLiteral("status.csv"), "Backup,Failed\r\n");
             row.Set(kSlotStartFolder, f.Folder());
             row.Set(kSlotStartFile, QStringLiteral("status.csv"));
             row.Set(kSlotStartText, QStringLiteral("Done"));
           }),
     QStringLiteral("text (Done) not found in file (status.csv), exiting"), false},
    {"TextWithCommaNeverMatchesAcrossFields",
     Start(kStartFileContains,
           [](MultiFixture& f, Row& row) {
             // The file holds these very characters in this order, but they are read as two fields
             // and each is searched by itself.
             f.WriteFile(QStringLiteral("status.csv"), "Backup,Done\r\n");
             row.Set(kSlotStartFolder, f.Folder());
             row.Set(kSlotStartFile, QStringLiteral("status.csv"));
             row.Set(kSlotStartText, QStringLiteral("Backup,Done"));
           }),
     QStringLiteral("text (Backup,Done) not found in file (status.csv), exiting"), false},
    {"TextFileMissing",
     Start(kStartFileContains,
           [](MultiFixture& f, Row& row) {
             // No file is written, so the log has the line for a missing file and not the one for
             // missing text.
             row.Set(kSlotStartFolder, f.Folder());
             row.Set(kSlotStartFile, QStringLiteral("status.csv"));
             row.Set(kSlotStartText, QStringLiteral("Done"));
           }),
     QStringLiteral("file (status.csv) not found, exiting "), false},
    {"TextFileThatCannotBeOpened",
     Start(kStartFileContains,
           [](MultiFixture& f, Row& row) {
             // The fake process layer reports the file as present while the disk has none. That
             // passes the existence test and makes the opening fail, which is logged as text not
             // found.
             f.processes_.AddFile(f.Folder() + QStringLiteral("locked.csv"));  // not on disk
             row.Set(kSlotStartFolder, f.Folder());
             row.Set(kSlotStartFile, QStringLiteral("locked.csv"));
             // Empty text matches in any file that has content, so the false outcome here comes
             // from the failed opening alone.
             row.Set(kSlotStartText, QString());
           }),
     QStringLiteral("text () not found in file (locked.csv), exiting"), false},
    {"PhysicalAtLeast",
     Amount(kStartPhysMemory, "16", "0", [](MultiFixture& f) { Memory(f, 23'456'789, 0); }),
     QStringLiteral("physical memory >= 16 MB True (23.46 MB), running "), true},
    {"PhysicalAtLeastEqual",
     Amount(kStartPhysMemory, "16", "", [](MultiFixture& f) { Memory(f, 16'000'000, 0); }),
     QStringLiteral("physical memory >= 16 MB True (16.00 MB), running "), true},
    {"PhysicalAtMost",
     Amount(kStartPhysMemory, "16", "1", [](MultiFixture& f) { Memory(f, 23'456'789, 0); }),
     QStringLiteral("physical memory <= 16 MB False (23.46 MB), exiting "), false},
    {"OtherSelectorIsAtLeast",
     Amount(kStartPhysMemory, "16", "2", [](MultiFixture& f) { Memory(f, 1'000'000, 0); }),
     QStringLiteral("physical memory >= 16 MB False (1.00 MB), exiting "), false},
    {"VirtualBeyond32Bits",
     Amount(kStartVirtMemory, "4000", "0", [](MultiFixture& f) { Memory(f, 0, 5'000'000'000ull); }),
     QStringLiteral("Virual memory >= 4000 MB True (5000.00MB), running "), true},
    {"VirtualAtMost",
     Amount(kStartVirtMemory, "256", "1", [](MultiFixture& f) { Memory(f, 0, 255'994'000); }),
     QStringLiteral("Virual memory <= 256 MB True (255.99MB), running "), true},
    {"DiskAtMost",
     Amount(kStartDiskSpace, "100", "1",
            [](MultiFixture& f) { f.processes_.disk_free = 523'400'000ull; }),
     QStringLiteral("disk free space <= 100Meg False (523Meg), exiting "), false},
    {"DiskRoundedAndWide",
     Amount(kStartDiskSpace, "10000", "0",
            [](MultiFixture& f) { f.processes_.disk_free = 6'000'000'500'000ull; }),
     QStringLiteral("disk free space >= 10000Meg True (6000001Meg), running "), true},
    {"DiskQueryFailsAsZero",
     Amount(kStartDiskSpace, "1", "0",
            [](MultiFixture& f) { f.processes_.disk_free = std::nullopt; }),
     QStringLiteral("disk free space >= 1Meg False (0Meg), exiting "), false},
};

// Runs the list once per case and checks both the log wording and whether the member was reached.
TEST_P(StartConditionTest, TextAndOutcome) {
  // Switches the start condition on. It comes before the case's own set-up, which could still
  // override it.
  Multi().Set(kSlotStartOn, QStringLiteral("T"));
  GetParam().arrange(*this);
  DoMultiList(context_);
  const QStringList expected = {kStartLine,
                                QStringLiteral("Condition ") + GetParam().text + kLabel};
  // Only the start line and the condition line are compared; what the run logs after them is left
  // to the tests of the list itself.
  EXPECT_EQ(Logged().mid(0, 2), expected);
  // The fixture lists a single member, the Alarm in row 1, so one alarm shown means that the list
  // ran.
  EXPECT_EQ(host_.alarms_shown, GetParam().runs ? 1 : 0);
}

// Turns each case's name into the last part of its test name, as in
// Kinds/StartConditionTest.TextAndOutcome/FileMissing.
INSTANTIATE_TEST_SUITE_P(Kinds, StartConditionTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Needs no outcome flag, since an empty text already says that the list runs on and logs no
// condition.
struct CancelCase {
  const char* name;
  Arrange arrange;
  QString text;  // empty: the list is not cancelled
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelConditionTest : public MultiFixture,
                            public ::testing::WithParamInterface<CancelCase> {};

// The counterpart of Start for the cancel slots, with the same delayed run. The kind is a plain
// int so that a case can pass one that matches no condition, such as 7.
Arrange Cancel(int kind, std::function<void(MultiFixture&, Row&)> more) {
  return [kind, more](MultiFixture& f) {
    f.Multi().Set(kSlotCancelKind, QString::number(kind));
    more(f, f.Multi());
  };
}
// The limit states what must hold for the list to go on, so the log shows the opposite sign: "at
// least 8" cancels at 5'000'000 bytes with "< 8 MB". A reading equal to the limit does not cancel,
// while 8'000'001 against "at most 8" does, so the reading is not rounded before the comparison.
Arrange CancelAmount(int kind, const char* amount, const char* selector,
                     std::function<void(MultiFixture&)> more) {
  return Cancel(kind, [amount, selector, more](MultiFixture& f, Row& row) {
    row.Set(kSlotCancelAmount, QString::fromLatin1(amount));
    row.Set(kSlotCancelCompare, QString::fromLatin1(selector));
    more(f);
  });
}
// The leading space is part of the message and accounts for the two spaces after "Event Error:" in
// the expected text. The unknown-kind and switched-off cases store it too, to show that it is then
// ignored.
const QString kStoredError = QStringLiteral(" Error #53 File not found In Sub DoEvent");

// Unlike a start condition, a cancel condition that is unspecified or not met leaves no line in
// the log. The text includes its own brackets where the log has them; the file-contains text has
// none around the whole.
const CancelCase kCancelCases[] = {
    {"EventErrorStored",
     Cancel(kCancelEventError,
            [](MultiFixture& f, Row&) { f.context_.settings.error_message = kStoredError; }),
     QStringLiteral("(Event Error:  Error #53 File not found In Sub DoEvent)")},
    {"EventErrorNone", Cancel(kCancelEventError, [](MultiFixture&, Row&) {}), QString()},
    {"WindowTitlePart",
     Cancel(kCancelWindowExists,
            [](MultiFixture& f, Row& row) {
              f.windows_.AddWindow(QStringLiteral("Backup running"), 1);
              row.Set(kSlotCancelTitle, QStringLiteral("Backup"));
            }),
     QStringLiteral("(Window: Backup)")},
    {"WindowAbsent",
     Cancel(kCancelWindowExists,
            [](MultiFixture&, Row& row) { row.Set(kSlotCancelTitle, QStringLiteral("Backup")); }),
     QString()},
    {"WindowUnspecifiedNeverCancels",
     Cancel(kCancelWindowExists,
            [](MultiFixture& f, Row&) { f.windows_.AddWindow(QStringLiteral("Any"), 1); }),
     QString()},
    {"FileExists",
     Cancel(kCancelFileExists,
            [](MultiFixture& f, Row& row) {
              // The file is empty, since this kind asks only whether it exists. Its name matches
              // in any case, and the log keeps the slot's spelling.
              f.WriteFile(QStringLiteral("stop.flag"), "");
              row.Set(kSlotCancelFolder, f.Folder());
              row.Set(kSlotCancelFile, QStringLiteral("STOP.FLAG"));
            }),
     QStringLiteral("(File: STOP.FLAG)")},
    {"FileMissing",
     Cancel(kCancelFileExists,
            [](MultiFixture& f, Row& row) {
              row.Set(kSlotCancelFolder, f.Folder());
              row.Set(kSlotCancelFile, QStringLiteral("stop.flag"));
            }),
     QString()},
    {"FileUnspecifiedNeverCancels",
     Cancel(kCancelFileExists,
            [](MultiFixture&, Row& row) { row.Set(kSlotCancelFolder, QStringLiteral("/")); }),
     QString()},
    {"FileContainsText",
     Cancel(kCancelFileContains,
            [](MultiFixture& f, Row& row) {
              // The blank after the comma is skipped, so the second field reads as STOP.
              f.WriteFile(QStringLiteral("control.txt"), "state, STOP\n");
              row.Set(kSlotCancelFolder, f.Folder());
              row.Set(kSlotCancelFile, QStringLiteral("control.txt"));
              row.Set(kSlotCancelText, QStringLiteral("STOP"));
            }),
     QStringLiteral("text (STOP) found in file (control.txt)")},
    {"FileLacksText",
     Cancel(kCancelFileContains,
            [](MultiFixture& f, Row& row) {
              // The same file but for the case of the word, which the text search respects.
              f.WriteFile(QStringLiteral("control.txt"), "state, stop\n");
              row.Set(kSlotCancelFolder, f.Folder());
              row.Set(kSlotCancelFile, QStringLiteral("control.txt"));
              row.Set(kSlotCancelText, QStringLiteral("STOP"));
            }),
     QString()},
    {"FileThatCannotBeOpened",
     Cancel(kCancelFileContains,
            [](MultiFixture& f, Row& row) {
              // Present to the fake process layer but not on disk, so opening fails. The search
              // text stays unset, and even that does not count as found, so the list goes on.
              f.processes_.AddFile(f.Folder() + QStringLiteral("control.txt"));  // not on disk
              row.Set(kSlotCancelFolder, f.Folder());
              row.Set(kSlotCancelFile, QStringLiteral("control.txt"));
            }),
     QString()},
    {"PhysicalBelowAtLeast",
     CancelAmount(kCancelPhysMemory, "8", "0", [](MultiFixture& f) { Memory(f, 5'000'000, 0); }),
     QStringLiteral("(physical memory < 8 MB)")},
    {"PhysicalEqualToAtLeast",
     CancelAmount(kCancelPhysMemory, "8", "0", [](MultiFixture& f) { Memory(f, 8'000'000, 0); }),
     QString()},
    {"PhysicalAboveAtLeast",
     CancelAmount(kCancelPhysMemory, "128", "0",
                  [](MultiFixture& f) { Memory(f, 200'000'000, 0); }),
     QString()},
    {"PhysicalAboveAtMost",
     CancelAmount(kCancelPhysMemory, "8", "1", [](MultiFixture& f) { Memory(f, 8'000'001, 0); }),
     QStringLiteral("(physical memory > 8 MB)")},
    {"VirtualBelowAtLeast",
     CancelAmount(kCancelVirtMemory, "8", "0",
                  [](MultiFixture& f) { Memory(f, 900'000'000, 5'000'000); }),
     QStringLiteral("(virtual memory < 8 MB)")},
    {"VirtualAboveAtMostBeyond32Bits",
     CancelAmount(kCancelVirtMemory, "256", "1",
                  [](MultiFixture& f) { Memory(f, 0, 5'000'000'000ull); }),
     QStringLiteral("(virtual memory > 256 MB)")},
    {"DiskBelowAtLeast",
     CancelAmount(kCancelDiskSpace, "1000", "0",
                  [](MultiFixture& f) { f.processes_.disk_free = 523'000'000ull; }),
     QStringLiteral("(Disk space < 1000Meg)")},
    {"DiskAboveAtMost",
     CancelAmount(kCancelDiskSpace, "100", "1",
                  [](MultiFixture& f) { f.processes_.disk_free = 523'000'000ull; }),
     QStringLiteral("(Disk space > 100Meg)")},
    {"DiskQueryFailsAsZero",
     CancelAmount(kCancelDiskSpace, "1", "0",
                  [](MultiFixture& f) { f.processes_.disk_free = std::nullopt; }),
     QStringLiteral("(Disk space < 1Meg)")},
    {"UnknownKindNeverCancels",
     Cancel(7, [](MultiFixture& f, Row&) { f.context_.settings.error_message = kStoredError; }),
     QString()},
    {"SwitchedOff",
     Cancel(kCancelEventError,
            [](MultiFixture& f, Row& row) {
              // Undoes the switch that the test body set just before. The stored error would
              // otherwise cancel the list, as in the EventErrorStored case.
              row.Set(kSlotCancelOn, kCancelConditionOff);
              f.context_.settings.error_message = kStoredError;
            }),
     QString()},
};

// The cancel condition is tested before the first member too.
TEST_P(CancelConditionTest, TextAndOutcome) {
  // Must come before the case's set-up, because the SwitchedOff case turns it off again there.
  Multi().Set(kSlotCancelOn, kCancelConditionOn);
  GetParam().arrange(*this);
  DoMultiList(context_);
  if (GetParam().text.isEmpty()) {
    // The whole log is compared, so a condition line written for a condition that was not met
    // would fail here.
    EXPECT_EQ(Logged(), QStringList({kStartLine, QString()}));
    EXPECT_EQ(host_.alarms_shown, 1);
  } else {
    // The first empty string closes the cancellation group; the second is the blank line that ends
    // the run, as it does when nothing is cancelled.
    EXPECT_EQ(Logged(),
              QStringList({kStartLine,
                           QStringLiteral("Cancellation condition ") + GetParam().text +
                               QStringLiteral(" detected, Multi-event execution cancelled."),
                           QString(), QString()}));
    // No alarm at all shows that the condition was tested ahead of the first member, not just
    // between members.
    EXPECT_EQ(host_.alarms_shown, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CancelConditionTest, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The field-by-field search of "File Contains", straight on files.
struct SearchCase {
  const char* name;
  // Raw bytes rather than a QString, because some cases depend on the encoding and on the exact
  // line ends in the file.
  QByteArray content;
  QString text;
  bool found;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// FileHoldsText needs only a path and a text, so the Multi fixture with its fakes is not used.
class FileSearchTest : public ::testing::TestWithParam<SearchCase> {};

// Commas and line ends separate fields unless they stand inside quotes, and text between a closing
// quote and the next comma is dropped. The byte E9 before a comma is not valid UTF-8 and is read
// as Windows-1252, while C3 A9 is read as UTF-8; both give the same letter. Empty text is found in
// a file of three blanks but not in a file of no bytes.
const SearchCase kSearchCases[] = {
    {"InsideAField", "alpha,the beta part,gamma\r\n", QStringLiteral("beta"), true},
    {"CaseSensitive", "alpha,BETA\r\n", QStringLiteral("beta"), false},
    {"OnALaterLine", "a,b\r\nc,d\r\ne,needle\r\n", QStringLiteral("needle"), true},
    {"LinuxAndOldMacLineEnds", "a\nb\rlast field", QStringLiteral("last field"), true},
    {"NotAcrossALineEnd", "left\r\nright\r\n", QStringLiteral("tri"), false},
    {"NotAcrossAComma", "one,two", QStringLiteral("one,two"), false},
    {"LeadingBlanksSkipped", "a,   \tpadded", QStringLiteral(" padded"), false},
    {"QuotesRemoved", "\"quoted\",x", QStringLiteral("\"quoted"), false},
    {"QuotedFieldKeepsItsComma", "\"last, first\",x", QStringLiteral("last, first"), true},
    {"QuotedFieldRunsOverALineEnd", "\"two\r\nlines\",x", QStringLiteral("\nlines"), true},
    {"AfterTheClosingQuoteIsNoField", "\"a\"tail,b", QStringLiteral("tail"), false},
    {"Windows1252Text", "Caf\xe9,ok", QStringLiteral("Caf\u00e9"), true},
    {"Utf8Text", "Caf\xc3\xa9,ok", QStringLiteral("Caf\u00e9"), true},
    {"EmptyTextInAnyNonEmptyFile", "   ", QString(), true},
    {"EmptyTextInAnEmptyFile", "", QString(), false},
};

TEST_P(FileSearchTest, Finds) {
  // Each case gets its own folder, which is deleted with its content when the test body ends.
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/f.csv");
  QFile file(path);
  // Stops the case if the file can't be made; otherwise the cases that expect false could pass
  // without a file.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(GetParam().content);
  // Writes out the buffered bytes. FileHoldsText opens the path for itself and might otherwise see
  // an empty file.
  file.close();
  EXPECT_EQ(FileHoldsText(path, GetParam().text), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Fields, FileSearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Searches for empty text, which any file with content would satisfy, so false can only come from
// the file being absent.
TEST(FileSearch, MissingFileHoldsNothing) {
  EXPECT_FALSE(FileHoldsText(QStringLiteral("/nonexistent/pendulix/none.csv"), QString()));
}

}  // namespace
}  // namespace pendulix::testing
