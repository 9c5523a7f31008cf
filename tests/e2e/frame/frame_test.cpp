// The built program, started for real under the test X server with its own program folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "support/data_file_row.h"
#include "support/pendulix_process.h"
#include "support/private_x_server.h"
#include "support/window_state.h"

namespace pendulix::testing {
namespace {

const QString kMainTitle = "Pendulix";

QByteArray Rows(int n) {
  QByteArray out;
  for (int r = 0; r < n; ++r) {
    out += DataFileRow({
        {kSlotDescription, QStringLiteral("Item %1").arg(r)},
        {kSlotDayRule, "3"},  // short day rule: repaired on load
        {kSlotEnable, "on"},  // not exactly "On": repaired to "Off"
        {kSlotType, "Alarm"},
    });
  }
  return out;
}

QMap<QString, QString> Snapshot(const QString& folder) {
  QMap<QString, QString> files;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
    QFile f(info.filePath());
    f.open(QIODevice::ReadOnly);
    files[info.fileName()] = QString::fromLatin1(f.readAll().toHex());
  }
  return files;
}

TEST(Frame, ShowsItsWindowAndSavesEverythingOnSigterm) {
  PendulixProcess p;
  p.WriteFile("work.dat", Rows(2));
  p.WriteFile("pendulix.ini",
              "; kept\n[pendulix]\nStopHelp=True\nDataFilePath=" + p.Folder().toUtf8() +
                  "\nDataFileName=work.dat\nKeepLog=1\nCheckFreq=5000\n[other]\nx=1\n");
  p.Start();
  ASSERT_TRUE(p.WaitForWindow(kMainTitle)) << "no main window";
  p.Signal(SIGTERM);
  ASSERT_TRUE(p.WaitForExit());
  EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.ExitCode(), 0);

  const QString ini = QString::fromUtf8(p.ReadFile("pendulix.ini"));
  for (const char* key :
       {"WindowStyle=", "DataFilePath=", "DataFileName=work.dat", "ErrorMessage=", "EditFontName=",
        "EditFontSize=", "PwdMessage1=", "PwdMessage2=", "KeyTranslate=0", "KeepLog=-1",
        "CheckFreq=1000", "YieldToOthers=0", "EventSort=3"}) {
    EXPECT_TRUE(ini.contains(key)) << key << "\n" << ini.toStdString();
  }
  EXPECT_EQ(ini.count("StopHelp=True"), 1);
  EXPECT_TRUE(ini.startsWith("; kept\n[pendulix]\n"));
  EXPECT_TRUE(ini.contains("[other]\nx=1\n"));

  // Nothing was changed: the data file is left as it was, repairs of the load included.
  EXPECT_EQ(p.ReadFile("work.dat"), Rows(2));
  EXPECT_FALSE(QFile::exists(p.File("work.dat.bak")));
}

TEST(Frame, HangupAndInterruptSaveToo) {
  for (int sig : {SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    PendulixProcess p;
    p.WriteFile("Event.dat", Rows(1));
    p.Start();
    ASSERT_TRUE(p.WaitForWindow(kMainTitle));
    p.Signal(sig);
    ASSERT_TRUE(p.WaitForExit());
    EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(p.ReadFile("pendulix.ini").contains("EventSort=3"));
    EXPECT_EQ(p.ReadFile("Event.dat"), Rows(1));
  }
}

// A display number no server answers on.
QString FreeDisplay(int from) {
  for (int n = from; n < from + 30; ++n) {
    QFile lock(QString("/tmp/.X%1-lock").arg(n));
    // A lock whose server is gone is taken over by the next server.
    const bool taken =
        lock.open(QIODevice::ReadOnly) && ::kill(lock.readAll().trimmed().toInt(), 0) == 0;
    if (!taken && !QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n))) {
      return QString(":%1").arg(n);
    }
  }
  return {};
}

TEST(Frame, SavesEverythingWhenTheDisplayGoesAway) {
  // The second time the settings cannot be written: the report is made while the program ends,
  // and it must reach standard error whole.
  for (bool settings_writable : {true, false}) {
    SCOPED_TRACE(settings_writable);
    // A display of its own, so that killing it takes nothing else down. Pendulix is its only
    // client, so the server resets whenever the last connection closes, as a bare server does.
    PrivateXServer xvfb({"-screen", "0", "1024x768x24"});
    const QString display = xvfb.Display();
    ASSERT_FALSE(display.isEmpty());

    PendulixProcess p;
    p.Environment().insert("DISPLAY", display);
    p.WriteFile("Event.dat", Rows(2));
    if (!settings_writable) {
      p.WriteFile("pendulix.ini", "[pendulix]\nEventSort=2\n");
      ::chmod(QFile::encodeName(p.File("pendulix.ini")).constData(), 0444);
    }
    p.Start();
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(p.File("pendulix.lock")); }))
        << "running: " << p.Running() << " exit code: " << p.ExitCode() << "\n"
        << p.StandardError().toStdString();
    // Its window on that display shows that it has reached its main loop (there is no window
    // manager there to ask).
    ASSERT_TRUE(WaitUntil([&] {
      return !Output("xdotool", {"search", "--onlyvisible", "--name", "^" + kMainTitle + "$"},
                     display)
                  .isEmpty();
    }));
    ASSERT_TRUE(p.Running());
    xvfb.Stop();  // the server goes away and takes every connection with it
    ASSERT_TRUE(p.WaitForExit(10000));
    EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.ReadFile("Event.dat"), Rows(2));
    const QString errors = p.StandardError();
    EXPECT_TRUE(errors.contains("The X11 connection broke")) << errors.toStdString();
    if (settings_writable) {
      EXPECT_TRUE(p.ReadFile("pendulix.ini").contains("EventSort=3"));
      EXPECT_FALSE(errors.contains("ERROR: AddressSanitizer")) << errors.toStdString();
    } else {
      EXPECT_TRUE(errors.contains("pendulix: Error #70 Permission denied (" +
                                  p.File("pendulix.ini") + ") In Sub WriteSetup"))
          << errors.toStdString();
      EXPECT_FALSE(errors.contains("ERROR: AddressSanitizer")) << errors.toStdString();
    }
  }
}

// A file the program could not read, or that is no data file, or that is reached through a
// link, is exactly as it was after the program started and stopped twice without an edit.
TEST(Frame, DataFilesAreUnchangedAfterStartAndStop) {
  QTemporaryDir elsewhere;
  // The length comes from the literal, so the NUL inside it is kept and nothing past it is read.
  static constexpr char kGame[] = "SAVE\0\x01\x02\x03level=7\n\xff\xfe";
  const QByteArray game(kGame, sizeof kGame - 1);
  const QString real = elsewhere.path() + "/real.dat";
  {
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Rows(3));
  }
  const struct {
    const char* what;
    QByteArray bytes;
    int mode;
    bool link;
    bool on_command_line;
  } cases[] = {
      {"unreadable", Rows(2), 0200, false, false},
      {"no data file", game, 0644, false, true},
      {"symlinked", {}, 0644, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PendulixProcess p;
    if (c.link) {
      ASSERT_TRUE(QFile::link(real, p.File("Event.dat")));
    } else {
      p.WriteFile("Event.dat", c.bytes);
      ::chmod(QFile::encodeName(p.File("Event.dat")).constData(), c.mode);
    }
    for (int run = 0; run < 2; ++run) {
      p.Start(c.on_command_line ? QStringList{p.File("Event.dat")} : QStringList{});
      ASSERT_TRUE(p.WaitForWindow(kMainTitle));
      p.Signal(SIGTERM);
      ASSERT_TRUE(p.WaitForExit());
      EXPECT_EQ(p.ExitCode(), 0);
    }
    ::chmod(QFile::encodeName(p.File("Event.dat")).constData(), 0644);
    EXPECT_EQ(p.ReadFile("Event.dat"), c.link ? Rows(3) : c.bytes);
    EXPECT_EQ(QFileInfo(p.File("Event.dat")).isSymLink(), c.link);
    EXPECT_FALSE(QFile::exists(p.File("Event.dat.bak")));
  }
}

// Two copies of the program, each with its own program folder, edit one data file: copy A adds
// two rows and saves, copy B, which read the file before that, adds one. B's Save asks before
// replacing A's rows (Return takes the default, No); B's end of session cannot ask and puts its
// rows beside the file. Both copies' rows are on disk afterwards.
TEST(Frame, TwoCopiesOnOneDataFileLoseNoRows) {
  QTemporaryDir shared;
  const QString data = shared.path() + "/shared.dat";
  {
    QFile f(data);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Rows(1));
  }
  auto row_count = [](const QByteArray& bytes) { return bytes.count("\r\n") / 30; };
  auto read = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  auto key = [](const QString& keys) { Output("xdotool", {"key", keys}); };
  PendulixProcess a, b;
  for (PendulixProcess* p : {&a, &b}) {
    p->WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\nDataFilePath=" + shared.path().toUtf8() +
                                     "\nDataFileName=shared.dat\n");
    p->Start();
    ASSERT_TRUE(p->WaitForWindow(kMainTitle));
  }

  ASSERT_TRUE(Activate(a.Windows(kMainTitle).value(0)));
  key("shift+Insert");
  key("shift+Insert");
  key("ctrl+s");
  ASSERT_TRUE(WaitUntil([&] { return row_count(read(data)) == 3; }));
  a.Signal(SIGTERM);
  ASSERT_TRUE(a.WaitForExit());
  const QByteArray a_rows = read(data);

  ASSERT_TRUE(Activate(b.Windows(kMainTitle).value(0)));
  key("shift+Insert");
  key("ctrl+s");
  ASSERT_TRUE(WaitUntil([] { return HasWindow("Data File Changed"); }, 30000));
  ASSERT_TRUE(Activate(SearchWindows({"--name", "^Data File Changed$"}).trimmed()));
  key("Return");
  ASSERT_TRUE(WaitUntil([] { return !HasWindow("Data File Changed"); }));
  EXPECT_EQ(read(data), a_rows);
  b.Signal(SIGTERM);
  ASSERT_TRUE(b.WaitForExit());
  EXPECT_EQ(b.ExitCode(), 0);

  EXPECT_EQ(read(data), a_rows);
  const QStringList copies =
      QDir(shared.path()).entryList({"shared.unsaved-????????-??????.dat"}, QDir::Files);
  ASSERT_EQ(copies.size(), 1) << QDir(shared.path()).entryList().join(' ').toStdString();
  const QString copy = shared.path() + "/" + copies[0];
  EXPECT_EQ(row_count(read(copy)), 2);
  EXPECT_TRUE(read(copy).contains("New Event\r\n"));

  const QString said = "The changes were saved beside the data file, to " + copy + ": " + data +
                       " was changed on disk after Pendulix read it";
  EXPECT_TRUE(b.StandardError().contains("pendulix: " + said));
  EXPECT_TRUE(QString::fromUtf8(b.ReadFile("pendulix.log")).contains(said));
  // The next start shows it on the error line.
  EXPECT_TRUE(QString::fromUtf8(b.ReadFile("pendulix.ini")).contains("ErrorMessage=" + said));
}

TEST(Frame, TheEndOfTheSessionDuringTheFirstQuestionIsAnOrdinaryEnd) {
  PendulixProcess p;
  p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=gone.dat\n");
  p.Start();
  ASSERT_TRUE(p.WaitForWindow("Missing or Invalid Event Data File!"));
  p.Signal(SIGTERM);
  ASSERT_TRUE(p.WaitForExit());
  EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.ExitCode(), 0);
  // Not an answer to the question: the settings keep the file they named.
  EXPECT_TRUE(p.ReadFile("pendulix.ini").contains("DataFileName=gone.dat"));
}

// Only "another Pendulix runs here" ends quietly; what stops a start is said.
TEST(Frame, StartUpProblemsAreSaidWithANonZeroStatus) {
  QTemporaryDir folder;
  const QString not_a_folder = folder.path() + "/file";
  QFile(not_a_folder).open(QIODevice::WriteOnly);
  const QString display = FreeDisplay(77);
  ASSERT_FALSE(display.isEmpty());
  const struct {
    const char* variable;
    QString value;
    QString said;
  } cases[] = {
      {"DISPLAY", display, "pendulix: cannot open display " + display + "\n"},
      {"DISPLAY", "", "pendulix: cannot open display (DISPLAY is not set)"},
      {"XDG_DATA_HOME", not_a_folder,
       "pendulix: cannot create the program folder " + not_a_folder + "/pendulix: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    PendulixProcess p;
    p.Environment().insert(c.variable, c.value);
    p.Start();
    ASSERT_TRUE(p.WaitForExit());
    EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.ExitCode(), 0);
    const QString errors = p.StandardError();
    EXPECT_TRUE(errors.contains(c.said)) << errors.toStdString();
  }
}

TEST(Frame, ASecondInstanceEndsAtOnceWithoutAWindow) {
  PendulixProcess first;
  first.WriteFile("Event.dat", Rows(1));
  first.Start();
  ASSERT_TRUE(first.WaitForWindow(kMainTitle));

  PendulixProcess second;  // same program folder
  second.Environment() = first.Environment();
  second.Start();
  ASSERT_TRUE(second.WaitForExit(5000)) << "the second instance kept running";
  EXPECT_EQ(second.ExitCode(), 0);
  EXPECT_TRUE(first.Running());
  EXPECT_EQ(first.Windows(kMainTitle).size(), 1);
  first.Signal(SIGTERM);
  EXPECT_TRUE(first.WaitForExit());
}

TEST(Frame, X0EndsWithoutWritingAnyFile) {
  PendulixProcess p;
  p.WriteFile("Event.dat", Rows(3));
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  const auto before = Snapshot(p.Folder());
  p.Start({"/X0"});
  ASSERT_TRUE(p.WaitForExit(10000));
  EXPECT_EQ(p.ExitCode(), 0);
  EXPECT_EQ(Snapshot(p.Folder()), before);
}

TEST(Frame, HelpAndVersionPrintAndEnd) {
  for (const char* arg : {"--help", "--version"}) {
    PendulixProcess p;
    p.Start({arg});
    ASSERT_TRUE(p.WaitForExit(5000));
    EXPECT_EQ(p.ExitCode(), 0);
    const QString out = p.StandardOutput();
    EXPECT_TRUE(
        out.contains(QString(arg) == "--help" ? "Usage: pendulix" : "Pendulix " PENDULIX_VERSION))
        << out.toStdString();
  }
}

// Damaged files and strange command lines: the program comes up (an error report at worst) and
// ends normally when asked to.
TEST(Frame, BadInputNeverStopsTheProgram) {
  QByteArray noise;
  quint32 x = 99;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    noise += static_cast<char>(x >> 24);
  }
  QByteArray lines59 = Rows(2);
  lines59.chop(2);
  lines59 = lines59.left(lines59.lastIndexOf("\r\n") + 2);
  struct Case {
    const char* name;
    QByteArray data;
    QByteArray ini;
    QStringList args;
  } cases[] = {
      {"random bytes", noise, "", {}},
      {"empty file", "", "", {}},
      {"59 lines", lines59, "", {}},
      {"garbage ini", Rows(1), "[pendulix\n=\n==x\n[]\nCheckFreq=-99999999999999\n\0\xff\n", {}},
      {"huge ini value",
       Rows(1),
       "[pendulix]\nErrorMessage=" + QByteArray(10 << 20, 'x') + "\n",
       {}},
      {"/R alone", Rows(1), "", {"/R"}},
      {"/R with a space", Rows(1), "", {"/R 3"}},
      {"/R and junk", Rows(1), "", {"/R3,x,,-1,99999999999"}},
      {"many args", Rows(1), "", {"a", "b.DAT.txt", "/Q", "//R", "--weird", "", " "}},
      {"relative dat", Rows(1), "", {"sub/../Event.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PendulixProcess p;
    p.WriteFile("Event.dat", c.data);
    if (!c.ini.isEmpty()) p.WriteFile("pendulix.ini", c.ini);
    p.Start(c.args);
    ASSERT_TRUE(p.WaitForWindow(kMainTitle)) << "no main window";
    EXPECT_TRUE(p.Running());
    p.Signal(SIGTERM);
    ASSERT_TRUE(p.WaitForExit());
    EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.ExitCode(), 0);
  }
}

TEST(Frame, ExitSwitchVariantsEndTheProgram) {
  for (QStringList args : {QStringList{"/x"}, QStringList{"/Xabc"}, QStringList{"/X99999"},
                           QStringList{"/X1", "/R"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    PendulixProcess p;
    p.WriteFile("Event.dat", Rows(1));
    p.Start(args);
    ASSERT_TRUE(p.WaitForExit(15000));
    EXPECT_EQ(p.ExitCode(), 0);
    EXPECT_FALSE(QFile::exists(p.File("pendulix.ini")));
  }
}

}  // namespace
}  // namespace pendulix::testing
