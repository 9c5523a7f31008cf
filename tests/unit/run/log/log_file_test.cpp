/*
 * Checks the log on real files in the fixture's folder: appending groups of lines, reading them
 * back for display, moving an oversized log aside and clearing it. The tests prepare the files,
 * make the call, then compare the bytes on disk and the questions the fake host recorded. A folder
 * where a file belongs makes reading, writing or moving fail. Opening the view purges first and
 * reads second, so the outcome of the purge decides what is shown. Questions pile up in the host,
 * so loops clear them before each case.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "run/log.h"
#include "unit/run/log/log_fixture.h"

namespace pendulix {
namespace {

using LogFile = testing::LogFixture;
using testing::ReadBytes;
using testing::WriteBytes;

TEST_F(LogFile, LivesInTheProgramFolder) {
  EXPECT_EQ(LogFilePath(context_), dir_.path() + "/pendulix.log");
  EXPECT_EQ(OldLogFilePath(context_), dir_.path() + "/Eventlog.old");
}

TEST_F(LogFile, SwitchOffWritesNothingAndLeavesAnOldFileAlone) {
  SetLogging(context_, false);
  EXPECT_EQ(context_.settings.keep_log, 0);
  EXPECT_FALSE(AppendLog(context_, {kLogUnableToExitWindows}));
  EXPECT_FALSE(QFileInfo::exists(LogPath()));

  WriteBytes(LogPath(), "kept\r\n");
  EXPECT_FALSE(AppendLog(context_, EndLogGroup()));
  EXPECT_EQ(ReadBytes(LogPath()), "kept\r\n");

  SetLogging(context_, true);
  // On is stored as -1, not 1, so code that reads the setting should not compare it with 1.
  EXPECT_EQ(context_.settings.keep_log, -1);
}

TEST_F(LogFile, GroupsAreAppendedInOrderWithCrLf) {
  WriteBytes(LogPath(), "earlier\r\n");
  EXPECT_TRUE(AppendLog(context_, QueueGroup(clock_, " (Backup)", ClosedProgramLine("top"))));
  EXPECT_TRUE(AppendLog(context_, {kLogEndEvent}));
  // The queue's group brings its own blank line at the end, which is why two line ends stand
  // before "End Event".
  EXPECT_EQ(ReadBytes(LogPath()),
            "earlier\r\n12/21/26 at 14:03:07 (Backup)\r\nClosed top\r\n\r\nEnd Event\r\n");
}

TEST_F(LogFile, FirstAppendCreatesTheFile) {
  ASSERT_FALSE(QFileInfo::exists(LogPath()));
  EXPECT_TRUE(AppendLog(context_, {"one"}));
  EXPECT_EQ(ReadBytes(LogPath()), "one\r\n");
}

TEST_F(LogFile, WritesUtf8) {
  EXPECT_TRUE(AppendLog(context_, {QStringLiteral("Send: caf\u00e9 \u2013 \u65e5\u672c to x")}));
  EXPECT_EQ(ReadBytes(LogPath()),
            QByteArray("Send: caf\xc3\xa9 \xe2\x80\x93 \xe6\x97\xa5\xe6\x9c\xac"
                       " to x\r\n"));
}

// The file is never held open between groups: nothing of this process points at it afterwards.
TEST_F(LogFile, NotHeldOpenAfterAnAppend) {
  ASSERT_TRUE(AppendLog(context_, {"one", "two"}));
  // The links in /proc/self/fd name resolved paths, so the log's path is resolved too. This needs
  // an existing file, as canonicalFilePath() is empty otherwise; hence the ASSERT on the append.
  const QString target = QFileInfo(LogPath()).canonicalFilePath();
  QDir fds(QStringLiteral("/proc/self/fd"));
  // QDir::System is needed to list descriptors that lead to no regular file, such as sockets and
  // pipes.
  for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
    EXPECT_NE(fd.symLinkTarget(), target) << fd.fileName().toStdString();
  }
}

TEST_F(LogFile, AFailedAppendIsQuiet) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("pendulix.log"));  // not a file we can append to
  EXPECT_FALSE(AppendLog(context_, {"lost"}));
  // The log path follows program_folder, so the second append aims at a folder that does not
  // exist, and must fail just as quietly.
  context_.program_folder = dir_.path() + "/gone/";
  EXPECT_FALSE(AppendLog(context_, {"lost"}));
  EXPECT_TRUE(host_.questions.empty());
  EXPECT_TRUE(host_.errors.empty());
}

TEST_F(LogFile, PurgeOnlyAboveFortyThousandBytes) {
  struct Case {
    qsizetype size;
    bool old_exists;
    bool purged;
  };
  // The limit itself is still allowed: 40000 bytes stay, 40001 are moved.
  const Case cases[] = {
      {40000, false, false},
      {40001, false, true},
      {40001, true, true},  // the older generation is replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // A purge in the case before leaves an old log behind, which would spoil the cases that expect
    // none at the start.
    QFile::remove(OldLogPath());
    host_.questions.clear();
    const QByteArray content(c.size, 'x');
    WriteBytes(LogPath(), content);
    if (c.old_exists) WriteBytes(OldLogPath(), "older generation\r\n");

    QString view = OpenLogView(context_);

    if (c.purged) {
      EXPECT_EQ(ReadBytes(OldLogPath()), content);
      EXPECT_TRUE(QFileInfo(LogPath()).isFile());
      // After the move a new, empty log stands in its place, so the view that is read next is
      // empty.
      EXPECT_EQ(QFileInfo(LogPath()).size(), 0);
      EXPECT_EQ(view, "");
      ASSERT_EQ(host_.questions.size(), 1u);
      EXPECT_EQ(host_.questions[0].title, kPurgeTitle);
      EXPECT_EQ(host_.questions[0].text, kPurgeMessage);
      EXPECT_EQ(host_.questions[0].icon, Icon::kExclamation);
      EXPECT_EQ(host_.questions[0].buttons, Buttons::kOk);
    } else {
      EXPECT_FALSE(QFileInfo::exists(OldLogPath()));
      EXPECT_EQ(ReadBytes(LogPath()), content);
      // The content has no line end, so it counts as one line and gets a single break in front.
      EXPECT_EQ(view, "\n" + QString(content));
      EXPECT_TRUE(host_.questions.empty());
    }
  }
}

// The purge message comes before the purge: the log is still whole while it is shown.
TEST_F(LogFile, PurgeMessageComesBeforeThePurge) {
  const QByteArray content(40001, 'x');
  WriteBytes(LogPath(), content);
  bool whole_when_told = false;
  // The hook runs while the message is being shown, so it sees the files as they are at that
  // moment. It only records the result, which is checked once the call has returned.
  host_.on_ask = [&] {
    whole_when_told = ReadBytes(LogPath()) == content && !QFileInfo::exists(OldLogPath());
  };
  EXPECT_EQ(PurgeLogIfTooLarge(context_), PurgeOutcome::kPurged);
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].text, kPurgeMessage);
  EXPECT_TRUE(whole_when_told) << "the message came after the purge";
  EXPECT_EQ(ReadBytes(OldLogPath()), content);
}

// A purge that cannot move the old generation away says so after its message, and leaves the
// current log where it is.
TEST_F(LogFile, FailedPurgeKeepsTheLogAndSaysSo) {
  // A folder with something in it can be neither deleted as a file nor replaced by a rename, so
  // the old generation cannot be moved out of the way.
  ASSERT_TRUE(QDir(dir_.path()).mkpath("Eventlog.old/inside"));
  const QByteArray content(40001, 'x');
  WriteBytes(LogPath(), content);

  EXPECT_EQ(PurgeLogIfTooLarge(context_), PurgeOutcome::kFailed);
  EXPECT_EQ(ReadBytes(LogPath()), content);
  // The usual purge message comes first, before the outcome is known; the second one, under the
  // application's title, reports the failure.
  ASSERT_EQ(host_.questions.size(), 2u);
  EXPECT_EQ(host_.questions[0].text, kPurgeMessage);
  EXPECT_NE(host_.questions[1].text, kPurgeMessage);
  EXPECT_FALSE(host_.questions[1].text.isEmpty());
  EXPECT_EQ(host_.questions[1].title, context_.application_title);

  host_.questions.clear();
  // The log is still over the limit, so opening the view tries the purge again. When that fails
  // the view stays empty, although the log still has its 40001 bytes.
  EXPECT_EQ(OpenLogView(context_), "");
}

TEST_F(LogFile, ViewPutsABreakBeforeEveryLineAndKeepsItsText) {
  struct Case {
    QByteArray file;
    QString view;
  };
  // The break goes in front of a line and the line's own end is dropped, so "a\r\nb\r\n" becomes
  // "\na\nb" with nothing after the b. An empty file has no lines and gives no break, while a lone
  // line end is one empty line and gives one. In the last case the byte E9 before a CR is not
  // valid UTF-8, yet must come out as the same letter.
  const Case cases[] = {
      {"", ""},
      {"\r\n", "\n"},
      {"a\r\nb\r\n", "\na\nb"},
      {"Condition text (\"x,y\")  (Backup)\r\n", "\nCondition text (\"x,y\")  (Backup)"},
      {"unix\nends\n", "\nunix\nends"},
      {"caf\xc3\xa9\r\n", QStringLiteral("\ncaf\u00e9")},
      {"caf\xe9\r\n", QStringLiteral("\ncaf\u00e9")},  // an old Windows-1252 log
  };
  for (const Case& c : cases) {
    WriteBytes(LogPath(), c.file);
    EXPECT_EQ(ReadLogView(context_), c.view) << c.file.toStdString();
  }
  // Reading again gives the file once, not twice.
  EXPECT_EQ(ReadLogView(context_), ReadLogView(context_));
  EXPECT_TRUE(host_.questions.empty());
}

TEST_F(LogFile, UnreadableLogGivesAnEmptyViewAndAMessage) {
  // Unlike a failed append, a failed read is reported, because the user asked to see the log.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("pendulix.log"));
  EXPECT_EQ(ReadLogView(context_), "");
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_FALSE(host_.questions[0].text.isEmpty());
}

TEST_F(LogFile, ClearAsksAndEmptiesOnlyOnYes) {
  struct Case {
    bool exists;
    Answer answer;
    bool cleared;
    QString told;
  };
  // With no file there is nothing to confirm: the user is told so, and even a waiting Yes must not
  // count as cleared.
  const Case cases[] = {
      {false, Answer::kYes, false, kLogFileMissingMessage},
      {true, Answer::kNo, false, kEraseLogQuestion},
      {true, Answer::kYes, true, kEraseLogQuestion},
  };
  for (const Case& c : cases) {
    QFile::remove(LogPath());
    if (c.exists) WriteBytes(LogPath(), "line\r\n");
    host_.questions.clear();
    // Assigning the list, rather than adding to it, drops an answer that the case before may not
    // have used.
    host_.answers = {c.answer};

    EXPECT_EQ(ClearLog(context_), c.cleared);

    ASSERT_EQ(host_.questions.size(), 1u);
    EXPECT_EQ(host_.questions[0].text, c.told);
    if (c.exists) {
      EXPECT_EQ(host_.questions[0].title, kEraseLogTitle);
      EXPECT_EQ(host_.questions[0].buttons, Buttons::kYesNo);
      // No is the preselected button, so confirming without reading does not erase the log.
      EXPECT_FALSE(host_.questions[0].default_first);
      EXPECT_EQ(ReadBytes(LogPath()), c.cleared ? "" : "line\r\n");
    } else {
      EXPECT_FALSE(QFileInfo::exists(LogPath()));
    }
  }
}

}  // namespace
}  // namespace pendulix
