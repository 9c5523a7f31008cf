/*
 * Tests how the program's ini file is read into Settings and written back. A typical case puts raw
 * bytes into pendulix.ini, lets GetSetup fill context_.settings from them, and then checks the
 * fields, the reports gathered in host_.errors, or the text that WriteSetup leaves behind.
 * Spelling, line ends and unrelated lines are part of what is checked, so several cases compare
 * the file as text. Tables that run many inputs through one context mostly reset the settings
 * before each read, so that no row passes on a value left by the row before.
 */
#include "store/settings_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "support/core_fixture.h"

namespace pendulix::testing {
namespace {

class SettingsTest : public CoreFixture {
 protected:
  void Ini(const QByteArray& text) { WriteFile("pendulix.ini", text); }
  QString IniText() { return QString::fromUtf8(ReadFile("pendulix.ini")); }
};

// With no file to read, GetSetup gives the defaults and reports no error. The expected text also
// fixes the order of the keys and the plain \n line ends of a newly made file.
TEST_F(SettingsTest, MissingFileGivesDefaultsAndTheFirstWriteCreatesEveryKeyButStopHelp) {
  GetSetup(context_);
  const Settings& s = context_.settings;
  EXPECT_EQ(s.check_freq, 250);
  EXPECT_EQ(s.yield_to_others, 0);
  EXPECT_EQ(s.event_sort, 3);
  EXPECT_EQ(s.keep_log, 0);
  EXPECT_EQ(s.key_translate, 0);
  EXPECT_TRUE(s.window_style.isEmpty() && s.data_file_name.isEmpty() && s.stop_help.isEmpty());
  EXPECT_TRUE(host_.errors.isEmpty());

  ASSERT_TRUE(WriteSetup(context_));
  EXPECT_EQ(IniText(),
            "[pendulix]\nWindowStyle=\nDataFilePath=\nDataFileName=\nErrorMessage=\n"
            "EditFontName=\nEditFontSize=\nPwdMessage1=\nPwdMessage2=\nKeyTranslate=0\n"
            "KeepLog=0\nCheckFreq=250\nYieldToOthers=0\nEventSort=3\nRunMissed=0\n"
            "Notify=False\n");

  // While a data file from the command line is in use, its path and name must not become the
  // stored ones, so neither key is added. The file is emptied first because the write above
  // already put both keys there.
  context_.command_line_data_file = "x.dat";
  Ini("");
  ASSERT_TRUE(WriteSetup(context_));
  EXPECT_FALSE(IniText().contains("DataFile"));
}

// A FIFO would hold the start for good (its open waits for a writer) and a huge file would be
// read whole: both are refused at once, the defaults hold, and the file is not written over.
TEST_F(SettingsTest, AFifoOrAHugeSettingsFileIsRefusedAtOnceAndLeftAsItIs) {
  const QString path = context_.SettingsFile();
  const QByteArray native = QFile::encodeName(path);
  struct Case {
    const char* name;
    std::function<void()> make;
    QString report;
    // Looks at the file's type or size without opening it: opening the FIFO for reading would
    // block the test, as nothing writes to it.
    std::function<bool()> kept;
  };
  const Case cases[] = {
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(native.constData(), 0600), 0); },
       " Error #75 Not a regular file (" + path + ") In Sub GetSetup",
       [&] {
         struct stat st {};
         return ::lstat(native.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
       }},
      {"3 GB of holes",
       [&] {
         QFile huge(path);
         ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
         // The shift gives 3221225472 bytes and needs 64 bits, as it overflows a 32-bit int.
         // Setting the length writes no data, so the test stays quick.
         ASSERT_TRUE(huge.resize(qint64(3) << 30));
       },
       " Error #75 File too long to be ours, not read (" + path + ") In Sub GetSetup",
       [&] { return QFileInfo(path).size() == (qint64(3) << 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before make(): mkfifo fails on a path that exists, and opening the first case's
    // FIFO for writing would wait for a reader.
    QFile::remove(path);
    c.make();
    host_.errors.clear();
    context_.settings = Settings{};
    GetSetup(context_);
    EXPECT_EQ(context_.settings.check_freq, 250);
    EXPECT_EQ(context_.settings.event_sort, 3);
    ASSERT_EQ(host_.errors.size(), 1);
    EXPECT_EQ(host_.errors[0], c.report);
    EXPECT_FALSE(WriteSetup(context_));
    EXPECT_TRUE(c.kept());
  }
  QFile::remove(path);
}

// Paused is read in any case and written once it was ever switched, so that the file of a user
// who never paused stays as it was.
TEST_F(SettingsTest, PausedIsKeptOnceSwitched) {
  Ini("[pendulix]\nPaused=true\n");
  GetSetup(context_);
  EXPECT_TRUE(context_.settings.scheduling_paused());
  context_.settings.SetSchedulingPaused(false);
  ASSERT_TRUE(WriteSetup(context_));
  EXPECT_TRUE(IniText().contains("\nPaused=False\n"));
  GetSetup(context_);
  EXPECT_FALSE(context_.settings.scheduling_paused());
  // Only the word switches the pause on. Numbers do not count here, unlike for KeepLog and
  // KeyTranslate, where 1 or -1 is taken as set.
  for (const char* value : {"", "1", "-1", "yes"}) {
    Ini(QByteArray("[pendulix]\nPaused=") + value + "\n");
    GetSetup(context_);
    EXPECT_FALSE(context_.settings.scheduling_paused()) << value;
  }
}

// The default of 250 is for a missing key only; a key that is present is converted and then held
// within 100 to 1000. So 50 rises to 100, 5000 drops to 1000, 300ms stops at the m, and an empty
// value or abc ends at the lower bound. 99999999999 does not fit an int: it ends at 100 too, but
// with a report.
TEST_F(SettingsTest, NumbersAreReadFromTheirLeadingDigitsAndClamped) {
  struct Case {
    const char* line;
    int check_freq;
  } cases[] = {
      {"CheckFreq=50", 100},    {"CheckFreq=5000", 1000},       {"CheckFreq=", 100},
      {"CheckFreq=300ms", 300}, {"CheckFreq=abc", 100},         {"CheckFreq = 400 ", 400},
      {"checkfreq=500", 500},   {"CheckFreq=99999999999", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Ini(QByteArray("[Pendulix]\n") + c.line + "\n");
    context_.settings = Settings{};
    GetSetup(context_);
    EXPECT_EQ(context_.settings.check_freq, c.check_freq);
  }
  // The overflow was reported, naming the routine.
  ASSERT_FALSE(host_.errors.isEmpty());
  // The reports are not cleared between rows, so the overflowing row has to stay last in the table
  // for back() to find its report.
  EXPECT_EQ(host_.errors.back(), " Error #6 Overflow In Sub GetSetup");
}

// RunMissed is hours within a week; anything else catches nothing up. Notify is on for "True"
// alone, in any case, and written back as the word.
TEST_F(SettingsTest, RunMissedOutsideAWeekIsNoneAndNotifyIsTrueOrFalse) {
  struct Case {
    const char* lines;
    // Out of range means 0 here, not the nearest bound as with CheckFreq: 168 (7 * 24) is kept,
    // while 169 and -2 both become 0.
    int run_missed;
    int notify;
    const char* written;
  } cases[] = {
      {"", 0, 0, "RunMissed=0\nNotify=False\n"},
      {"RunMissed=1\nNotify=True", 1, 1, "RunMissed=1\nNotify=True\n"},
      {"RunMissed=168\nNotify=true ", 168, 1, "RunMissed=168\nNotify=True\n"},
      {"RunMissed=169\nNotify=-1", 0, 0, "RunMissed=0\nNotify=False\n"},
      {"RunMissed=-2\nNotify=yes", 0, 0, "RunMissed=0\nNotify=False\n"},
      {"RunMissed=12h\nNotify=False", 12, 0, "RunMissed=12\nNotify=False\n"},
      {"RunMissed=abc\nNotify=", 0, 0, "RunMissed=0\nNotify=False\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Ini(QByteArray("[pendulix]\n") + c.lines + "\n");
    context_.settings = Settings{};
    GetSetup(context_);
    EXPECT_EQ(context_.settings.run_missed, c.run_missed);
    EXPECT_EQ(context_.settings.notify, c.notify);
    ASSERT_TRUE(WriteSetup(context_));
    for (const QString& line : QString::fromLatin1(c.written).split('\n', Qt::SkipEmptyParts)) {
      // The line ends on both sides make this a match of the whole line. Without them
      // "RunMissed=1" would also be found in "RunMissed=168".
      EXPECT_TRUE(IniText().contains("\n" + line + "\n")) << IniText().toStdString();
    }
  }
  EXPECT_TRUE(host_.errors.isEmpty());
}

// An empty EventSort reads as 0, though a missing one would give 3; CheckFreq is absent from this
// file and so keeps its default.
TEST_F(SettingsTest, PresentButEmptyKeysAreEmptyNotDefault) {
  Ini("[pendulix]\nEventSort=\nYieldToOthers=\n");
  GetSetup(context_);
  EXPECT_EQ(context_.settings.event_sort, 0);
  EXPECT_EQ(context_.settings.check_freq, 250);
}

TEST_F(SettingsTest, FlagsAreWrittenAsMinusOne) {
  Ini("[pendulix]\nKeepLog=1\nKeyTranslate=-1\n");
  GetSetup(context_);
  EXPECT_NE(context_.settings.keep_log, 0);
  EXPECT_NE(context_.settings.key_translate, 0);
  ASSERT_TRUE(WriteSetup(context_));
  EXPECT_TRUE(IniText().contains("KeepLog=-1\n"));
  EXPECT_TRUE(IniText().contains("KeyTranslate=-1\n"));
}

// Lengths count UTF-16 units. In the last value 126 letters are followed by two characters of two
// units each, 130 in all, so a cut at 127 keeps half of a pair. That half must become the
// replacement character, since a lone surrogate has no valid UTF-8 form.
TEST_F(SettingsTest, LongValuesAreCutTo127Characters) {
  Ini("[pendulix]\nErrorMessage=" + QByteArray(200, 'e') +
      "\nPwdMessage1=" + QByteArray(10 * 1024 * 1024, 'x') +
      "\nPwdMessage2=" + QByteArray(126, 'm') + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n");
  GetSetup(context_);
  EXPECT_EQ(context_.settings.error_message, QString(127, 'e'));
  EXPECT_EQ(context_.settings.pwd_message1.size(), 127);
  // The cut falls inside a character: what is left of it can be written and read back.
  const QString cut = QString(126, 'm') + QChar(QChar::ReplacementCharacter);
  EXPECT_EQ(context_.settings.pwd_message2, cut);
  WriteSetup(context_);
  GetSetup(context_);
  EXPECT_EQ(context_.settings.pwd_message2, cut);
}

// A key belongs to its section: KeepLog=7 under [other] stays, while keeplog under [PENDULIX] is
// changed in place and keeps its own spelling. Comments, the line without an equals sign and the
// \r\n ends stay as well.
TEST_F(SettingsTest, WritingKeepsEveryOtherLineAndStopHelp) {
  Ini("; my settings\r\n[other]\r\nKeepLog=7\r\n\r\n[PENDULIX]\r\nStopHelp=TRUE\r\n"
      "keeplog=1\r\n# note\r\ngarbage line without equals\r\n\r\n[last]\r\nx=1\r\n");
  GetSetup(context_);
  EXPECT_EQ(context_.settings.stop_help, "TRUE");
  EXPECT_EQ(context_.settings.keep_log, 1);
  context_.settings.keep_log = 0;
  context_.settings.error_message = " Error #5 Something In Sub Main";
  ASSERT_TRUE(WriteSetup(context_));
  const QString text = IniText();
  EXPECT_TRUE(
      text.startsWith("; my settings\r\n[other]\r\nKeepLog=7\r\n\r\n[PENDULIX]\r\n"
                      "StopHelp=TRUE\r\nkeeplog=0\r\n# note\r\n"
                      "garbage line without equals\r\n"));
  // Keys the section lacked are added at its end, before the blank line that parts it from [last],
  // and with the file's own \r\n ends.
  EXPECT_TRUE(text.endsWith("EventSort=3\r\nRunMissed=0\r\nNotify=False\r\n\r\n[last]\r\nx=1\r\n"))
      << text.toStdString();
  EXPECT_EQ(text.count("StopHelp"), 1);

  // An error report's leading space survives the trip through the file.
  context_.settings = Settings{};
  GetSetup(context_);
  EXPECT_EQ(context_.settings.error_message, " Error #5 Something In Sub Main");
  EXPECT_EQ(context_.settings.stop_help, "TRUE");
}

TEST_F(SettingsTest, AFailedWriteIsReported) {
  // The folder does not exist, so the file cannot be created there. Only the end of the report is
  // compared, as the reason before it may differ between systems.
  context_.program_folder = InFolder("missing/");
  EXPECT_FALSE(WriteSetup(context_));
  ASSERT_FALSE(host_.errors.isEmpty());
  EXPECT_TRUE(host_.errors.back().endsWith(" In Sub WriteSetup"));
}

}  // namespace
}  // namespace pendulix::testing
