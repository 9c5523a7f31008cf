/*
 * Opens documents and program files through LinuxProcessServices and checks the answer code, the
 * started program's working folder and arguments, and its window's state. The suite setup
 * registers a probe window for one file type inside private XDG folders; when that fails, the
 * tests skip. The probe reports into its working folder, so a test waits for the report, reads it
 * and ends the probe by the pid found there. Probe windows share one title, so each must be gone
 * before the next test.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "desktop/linux/linux_process_services.h"
#include "desktop/x11/x11_show_command.h"
#include "desktop/x11/x11_window_services.h"
#include "x11/process/window_probe_support.h"

namespace pendulix {
namespace {

using testing::kShowProbe;
using testing::Property;
using testing::ReportValues;
using testing::WaitUntil;
using testing::WindowNamed;

// Contains a space, so the Exec line below quotes it to keep it one argument.
constexpr char kProbeTitle[] = "Document probe";

// Makes the parent folders first, and is true only if every byte was taken, so that calls can be
// chained with &&.
bool Write(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A private desktop: a file type "*.pxprobe" opened by the probe window, and a type "*.pxnone"
// that no program is registered for. The folders come from the test's environment.
class OpenDocumentTest : public ::testing::Test {
 protected:
  // Leaves ready_ false and touches nothing unless XDG_DATA_HOME starts with the private root,
  // because the next step deletes that root with all its contents.
  static void SetUpTestSuite() {
    const QString root = qEnvironmentVariable("PENDULIX_PRIVATE_XDG");
    if (root.isEmpty() || !qEnvironmentVariable("XDG_DATA_HOME").startsWith(root)) return;
    QDir(root).removeRecursively();
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    QDir().mkpath(qEnvironmentVariable("XDG_DATA_DIRS"));
    // The chain stops at the first step that fails. The type definitions must be written before
    // update-mime-database reads them. Only the probe type then gets a desktop entry and a default
    // program; "*.pxnone" stays a known type without one, which the answer 31 below depends on.
    ready_ =
        Write(data + "/mime/packages/pendulix-test.xml",
              R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-pendulix-probe">
    <comment>Probe document</comment><glob pattern="*.pxprobe"/>
  </mime-type>
  <mime-type type="application/x-pendulix-none">
    <comment>Unclaimed document</comment><glob pattern="*.pxnone"/>
  </mime-type>
</mime-info>
)") && QProcess::execute("update-mime-database", {data + "/mime"}) == 0 &&
        Write(data + "/applications/pendulix-probe.desktop",
              "[Desktop Entry]\nType=Application\nName=Pendulix probe\nNoDisplay=true\n"
              "MimeType=application/x-pendulix-probe;\nExec=" +
                  QFile::encodeName(kShowProbe) + " \"" + kProbeTitle + "\" report.txt %f\n") &&
        Write(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list",
              "[Default Applications]\napplication/x-pendulix-probe=pendulix-probe.desktop\n");
  }

  void SetUp() override {
    services_.SetShowCommandHook(
        [this](qint64 pid, int show) { show_command_.ApplyWhenMapped(pid, show); });
    // Without private folders this would change the user's own file associations.
    if (!ready_) GTEST_SKIP() << "needs the private XDG folders that ctest sets";
  }

  static inline bool ready_ = false;
  QTemporaryDir dir_;
  LinuxProcessServices services_;
  X11WindowServices windows_;
  // Declared after the two members it is built from, since members are constructed in order of
  // declaration.
  X11ShowCommand show_command_{windows_, services_};
};

TEST_F(OpenDocumentTest, StartsTheRegisteredProgramWithTheFileInTheWorkingFolder) {
  const QString document = dir_.path() + "/Letter.pxprobe";
  ASSERT_TRUE(Write(document, "a probe document\n"));
  // Canonical, because the folder is compared as text with the one the probe reports, and a
  // symbolic link in the temporary path would make them differ. It is not the document's own
  // folder, so a program started there by mistake would show.
  const QString folder = QFileInfo(dir_.path()).canonicalFilePath() + "/work";
  ASSERT_TRUE(QDir().mkpath(folder));

  // As with ShellExecute, an answer above 32 means success; refusals are small error codes.
  EXPECT_GT(services_.OpenDocument(document, folder, kShowMaximized), 32);

  const QString report = folder + "/report.txt";
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(report); })) << "no report in the folder";
  EXPECT_EQ(ReportValues(report, "cwd"), QStringList{folder});
  EXPECT_EQ(ReportValues(report, "arg"), (QStringList{kProbeTitle, "report.txt", document}));
  quint64 window = 0;
  EXPECT_TRUE(WaitUntil([&] { return (window = WindowNamed(kProbeTitle)) != 0; }));
  EXPECT_TRUE(WaitUntil([&] {
    return Property(window, "_NET_WM_STATE").contains("_NET_WM_STATE_MAXIMIZED_HORZ");
  })) << "the show command did not reach the window";
  kill(ReportValues(report, "pid").value(0).toInt(), SIGTERM);
  EXPECT_TRUE(WaitUntil([&] { return WindowNamed(kProbeTitle) == 0; }));
}

TEST_F(OpenDocumentTest, StartsAProgramFileItself) {
  const QString script = dir_.path() + "/tool.sh";
  ASSERT_TRUE(Write(script, "#!/bin/sh\npwd > ran.txt\n"));
  // A newly written file is not executable; without this bit the script could not be started as a
  // program.
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString folder = QFileInfo(dir_.path()).canonicalFilePath();

  EXPECT_GT(services_.OpenDocument(script, folder, kShowNormal), 32);
  const QString ran = folder + "/ran.txt";
  // The shell creates ran.txt before pwd writes into it, so waiting for mere existence could read
  // an empty file.
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo(ran).size() > 0; }));
  QFile output(ran);
  ASSERT_TRUE(output.open(QIODevice::ReadOnly));
  EXPECT_EQ(output.readAll().trimmed(), QFile::encodeName(folder));
}

// A document named without its folder is the one in the working folder, not in ours.
TEST_F(OpenDocumentTest, TakesARelativeDocumentFromTheWorkingFolder) {
  const QString folder = QFileInfo(dir_.path()).canonicalFilePath();
  ASSERT_TRUE(Write(folder + "/Notes.pxprobe", "a probe document\n"));
  // If both folders were the same, a name wrongly resolved against our own folder would pass
  // unnoticed.
  ASSERT_NE(QDir::currentPath(), folder);
  EXPECT_GT(services_.OpenDocument("Notes.pxprobe", folder, kShowNormal), 32);
  const QString report = folder + "/report.txt";
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(report); })) << "no report in the folder";
  EXPECT_EQ(ReportValues(report, "arg"),
            (QStringList{kProbeTitle, "report.txt", folder + "/Notes.pxprobe"}));
  kill(ReportValues(report, "pid").value(0).toInt(), SIGTERM);
  EXPECT_TRUE(WaitUntil([&] { return WindowNamed(kProbeTitle) == 0; }));
}

TEST_F(OpenDocumentTest, AnswersWhyADocumentCannotBeOpened) {
  const QString unclaimed = dir_.path() + "/Data.pxnone";
  ASSERT_TRUE(Write(unclaimed, "nobody opens this\n"));
  const QString document = dir_.path() + "/Letter.pxprobe";
  ASSERT_TRUE(Write(document, "a probe document\n"));
  struct Case {
    const char* what;
    QString file;
    QString folder;
    int result;
  };
  // 2 stands for a missing file, 3 for a missing folder and 31 for a type without a program.
  // Letter.pxprobe exists in dir_, yet gives 3 with the folder "nowhere": a missing working folder
  // is refused even when the document is there. An empty folder is no error in itself, as the
  // unclaimed file still gets as far as 31.
  const Case cases[] = {
      {"missing file", dir_.path() + "/Absent.pxprobe", {}, 2},
      {"file in a missing folder", dir_.path() + "/nowhere/Letter.pxprobe", {}, 3},
      {"no file at all", {}, {}, 2},
      {"no registered program", unclaimed, {}, 31},
      {"missing working folder", document, dir_.path() + "/nowhere", 3},
      {"relative name missing in the working folder", "Absent.pxprobe", dir_.path(), 2},
      {"relative name in a missing working folder", "Letter.pxprobe", dir_.path() + "/nowhere", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(services_.OpenDocument(c.file, c.folder, kShowNormal), c.result) << c.what;
  }
  EXPECT_EQ(WindowNamed(kProbeTitle), 0u) << "a refused document started its program";
}

}  // namespace
}  // namespace pendulix
