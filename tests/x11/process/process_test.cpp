#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "desktop/fake/fake_process_services.h"
#include "desktop/linux/linux_process_services.h"
#include "desktop/x11/x11_show_command.h"
#include "desktop/x11/x11_window_services.h"
#include "x11/process/window_probe_support.h"

namespace pendulix {
namespace {

using testing::IsManaged;
using testing::IsViewable;
using testing::kShowProbe;
using testing::Property;
using testing::ReportValues;
using testing::WaitUntil;
using testing::WindowNamed;

void WriteFile(const QString& path, const QByteArray& text,
               QFileDevice::Permissions permissions = QFileDevice::ReadOwner |
                                                      QFileDevice::WriteOwner) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
  file.close();
  file.setPermissions(permissions);
}

constexpr QFileDevice::Permissions kExecutable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Ends a launched program through a handle and waits until it has gone.
void EndLaunched(LinuxProcessServices& services, qint64 pid) {
  const ProcessHandle handle = services.OpenProcess(pid);
  if (handle == 0) return;
  services.Terminate(handle);
  EXPECT_TRUE(WaitUntil([&] { return services.ExitCode(handle) != kStillActive; }));
  services.CloseHandle(handle);
}

TEST(LinuxProcessServicesLaunch, RefusesWhatCannotRunWithItsErrorNumber) {
  QTemporaryDir dir;
  const QString root = dir.path() + QLatin1Char('/');
  WriteFile(root + "notes.txt", "plain text\n");
  WriteFile(root + "garbage.bin", "\x01\x02\x03 not a program", kExecutable);
  ASSERT_TRUE(QDir(root).mkdir("folder"));
  struct Case {
    const char* what;
    QString program;
    QString working_folder;
    int error;
  };
  const Case cases[] = {
      {"missing program", root + "absent", {}, kErrorFileNotFound},
      {"bare name not on the search path", "pendulix-no-such-program", {}, kErrorFileNotFound},
      {"program in a missing folder", root + "nowhere/prog", {}, kErrorPathNotFound},
      {"file without execute permission", root + "notes.txt", {}, kErrorPathFileAccess},
      {"a folder", root + "folder", {}, kErrorPathFileAccess},
      {"executable of no known format", root + "garbage.bin", {}, kErrorPathFileAccess},
      {"missing working folder", "/bin/true", root + "nowhere", kErrorPathNotFound},
  };
  LinuxProcessServices services;
  for (const Case& c : cases) {
    const LaunchResult result = services.Launch(c.program, {}, c.working_folder, kShowNormal);
    EXPECT_EQ(result.error, c.error) << c.what;
    EXPECT_EQ(result.pid, 0) << c.what;
  }
  const LaunchResult on_path = services.Launch("true", {}, {}, kShowNormal);
  EXPECT_EQ(on_path.error, 0);
  EXPECT_GT(on_path.pid, 0);
}

TEST(LinuxProcessServicesLaunch, GivesTheWorkingFolderAndTheWordsWithoutAShell) {
  QTemporaryDir dir;
  const QString folder = QFileInfo(dir.path()).canonicalFilePath();
  LinuxProcessServices services;
  // A shell would expand $HOME, end the command at ";" and make a pipe of "|".
  const LaunchResult result = services.Launch(
      kShowProbe, R"("Folder probe" report.txt "two words" $HOME;x|y)", folder, kShowNormal);
  ASSERT_EQ(result.error, 0);
  const QString report = folder + "/report.txt";
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(report); })) << "no report in the folder";
  EXPECT_EQ(ReportValues(report, "cwd"), QStringList{folder});
  EXPECT_EQ(ReportValues(report, "pid"), QStringList{QString::number(result.pid)});
  EXPECT_EQ(ReportValues(report, "arg"),
            (QStringList{"Folder probe", "report.txt", "two words", "$HOME;x|y"}));
  EndLaunched(services, result.pid);
}

// Each show command, as the window manager and other programs see the new window.
TEST(LinuxProcessServicesLaunch, AppliesTheShowCommandToTheFirstWindow) {
  // A window of ours holds the focus before each launch, for the command that must not take it.
  QWidget front;
  front.setWindowTitle("Pendulix process test front");
  front.resize(200, 100);
  front.show();
  const quint64 front_id = front.winId();

  auto has_state = [](quint64 window, const char* state) {
    return Property(window, "_NET_WM_STATE").contains(QLatin1String(state));
  };
  struct Case {
    int show;
    const char* what;
    std::function<bool(quint64)> holds;
  };
  const Case cases[] = {
      {kShowNormal, "normal",
       [&](quint64 w) {
         return IsManaged(w) && IsViewable(w) && !has_state(w, "_NET_WM_STATE_HIDDEN") &&
                !has_state(w, "_NET_WM_STATE_MAXIMIZED") && testing::ActiveWindow() == w;
       }},
      {kShowMinimized, "minimized",
       [&](quint64 w) { return has_state(w, "_NET_WM_STATE_HIDDEN"); }},
      {kShowMaximized, "maximized",
       [&](quint64 w) {
         return IsViewable(w) && has_state(w, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                has_state(w, "_NET_WM_STATE_MAXIMIZED_HORZ") && testing::ActiveWindow() == w;
       }},
      {kShowMinimizedNoActivate, "minimized without activation",
       [&](quint64 w) {
         return has_state(w, "_NET_WM_STATE_HIDDEN") && testing::ActiveWindow() == front_id;
       }},
      // Hidden: withdrawn after the window manager had taken it on (which left its allowed
      // actions on the window), not merely not yet shown.
      {kShowHidden, "hidden",
       [&](quint64 w) {
         return !IsManaged(w) && !IsViewable(w) &&
                Property(w, "_NET_WM_ALLOWED_ACTIONS").contains("_NET_WM_ACTION");
       }},
  };
  LinuxProcessServices services;
  X11WindowServices windows;
  X11ShowCommand show_command(windows, services);
  services.SetShowCommandHook(
      [&show_command](qint64 pid, int show) { show_command.ApplyWhenMapped(pid, show); });
  for (const Case& c : cases) {
    front.activateWindow();
    front.raise();
    ASSERT_TRUE(WaitUntil([&] { return testing::ActiveWindow() == front_id; })) << c.what;
    const QString title = QStringLiteral("Show probe %1").arg(c.show);
    const LaunchResult result = services.Launch(kShowProbe, '"' + title + '"', {}, c.show);
    ASSERT_EQ(result.error, 0) << c.what;
    quint64 window = 0;
    EXPECT_TRUE(WaitUntil([&] { return (window = WindowNamed(title)) != 0; })) << c.what;
    EXPECT_TRUE(WaitUntil([&] { return window != 0 && c.holds(window); }))
        << c.what << ": _NET_WM_STATE " << Property(window, "_NET_WM_STATE").toStdString();
    EndLaunched(services, result.pid);
  }
}

// A program may take long to show its first window (a large one, a busy machine): the show
// command still reaches it, as late as it comes, while the program runs.
TEST(LinuxProcessServicesLaunch, AppliesTheShowCommandToAWindowThatAppearsLate) {
  LinuxProcessServices services;
  X11WindowServices windows;
  X11ShowCommand show_command(windows, services);
  services.SetShowCommandHook(
      [&show_command](qint64 pid, int show) { show_command.ApplyWhenMapped(pid, show); });
  // Later than the first seconds, which are watched closely.
  qputenv("SHOW_PROBE_DELAY_MS", "6000");
  const QString title = QStringLiteral("Show probe late");
  const LaunchResult result = services.Launch(kShowProbe, '"' + title + '"', {}, kShowMinimized);
  qunsetenv("SHOW_PROBE_DELAY_MS");
  ASSERT_EQ(result.error, 0);
  quint64 window = 0;
  EXPECT_TRUE(WaitUntil([&] { return (window = WindowNamed(title)) != 0; }, 20000));
  EXPECT_TRUE(WaitUntil([&] {
    return window != 0 && Property(window, "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN");
  })) << "_NET_WM_STATE "
      << Property(window, "_NET_WM_STATE").toStdString();
  EndLaunched(services, result.pid);
}

// A launcher script that starts the real program in the background and ends at once: the
// program's window, shown after the launcher has gone, still gets the show command, and the
// program counts as the launched one (by its group) until it ends.
TEST(LinuxProcessServicesLaunch, FollowsAProgramThatItsEndedLauncherLeftBehind) {
  QTemporaryDir dir;
  const QString folder = QFileInfo(dir.path()).canonicalFilePath();
  const QString title = QStringLiteral("Show probe left behind");
  WriteFile(folder + "/launcher",
            "#!/bin/sh\n'" + kShowProbe.toUtf8() + "' '" + title.toUtf8() + "' &\n", kExecutable);
  LinuxProcessServices services;
  X11WindowServices windows;
  X11ShowCommand show_command(windows, services);
  services.SetShowCommandHook(
      [&show_command](qint64 pid, int show) { show_command.ApplyWhenMapped(pid, show); });
  qputenv("SHOW_PROBE_DELAY_MS", "1500");
  const LaunchResult result = services.Launch(folder + "/launcher", {}, folder, kShowMinimized);
  qunsetenv("SHOW_PROBE_DELAY_MS");
  ASSERT_EQ(result.error, 0);
  const ProcessHandle handle = services.OpenProcess(result.pid);
  ASSERT_NE(handle, 0u);
  ASSERT_TRUE(WaitUntil([&] { return services.ExitCode(handle) != kStillActive; }));
  EXPECT_TRUE(services.GroupRuns(handle)) << "the program it started still runs";

  quint64 window = 0;
  ASSERT_TRUE(WaitUntil([&] { return (window = WindowNamed(title)) != 0; }, 20000));
  const qint64 owner = windows.ProcessId(window);
  EXPECT_NE(services.ParentProcess(owner), result.pid) << "passed to another parent";
  EXPECT_EQ(services.ProcessGroup(owner), result.pid);
  EXPECT_TRUE(WaitUntil([&] {
    return Property(window, "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN");
  })) << "_NET_WM_STATE "
      << Property(window, "_NET_WM_STATE").toStdString();

  services.Terminate(handle);
  EXPECT_TRUE(WaitUntil([&] { return !services.GroupRuns(handle); })) << "its group was ended";
  EXPECT_TRUE(WaitUntil([&] { return WindowNamed(title) == 0; }));
  services.CloseHandle(handle);
}

TEST(LinuxProcessServicesLaunch, TakesARelativeProgramFromTheWorkingFolder) {
  QTemporaryDir dir;
  const QString folder = QFileInfo(dir.path()).canonicalFilePath();
  ASSERT_TRUE(QDir(folder).mkdir("bin"));
  WriteFile(folder + "/bin/tool", "#!/bin/sh\npwd > ran.txt\n", kExecutable);
  LinuxProcessServices services;
  const LaunchResult result = services.Launch("bin/tool", {}, folder, kShowNormal);
  ASSERT_EQ(result.error, 0);
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo(folder + "/ran.txt").size() > 0; }));
  QFile ran(folder + "/ran.txt");
  ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
  EXPECT_EQ(ran.readAll().trimmed(), QFile::encodeName(folder));
  // The same name without a working folder is looked for in ours, where it is not.
  EXPECT_EQ(services.Launch("bin/tool", {}, {}, kShowNormal).error, kErrorPathNotFound);
}

// A launched program leads a process group of its own: ending it ends what it started, and
// never reaches us. Its end is collected by us, with its exit code.
TEST(LinuxProcessServicesLaunch, EndsTheProgramWithWhatItStartedAndCollectsIt) {
  QTemporaryDir dir;
  const QString folder = QFileInfo(dir.path()).canonicalFilePath();
  LinuxProcessServices services;
  const LaunchResult launcher = services.Launch(
      "/bin/sh", R"(-c "sleep 300 & echo $! > child.txt; wait")", folder, kShowNormal);
  ASSERT_EQ(launcher.error, 0);
  EXPECT_EQ(getpgid(static_cast<pid_t>(launcher.pid)), launcher.pid);
  EXPECT_NE(getpgid(static_cast<pid_t>(launcher.pid)), getpgrp());
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo(folder + "/child.txt").size() > 0; }));
  QFile child_file(folder + "/child.txt");
  ASSERT_TRUE(child_file.open(QIODevice::ReadOnly));
  const pid_t child = child_file.readAll().trimmed().toInt();
  ASSERT_GT(child, 0);

  const ProcessHandle handle = services.OpenProcess(launcher.pid);
  ASSERT_NE(handle, 0u);
  services.Terminate(handle);
  EXPECT_TRUE(WaitUntil([&] { return kill(child, 0) != 0; })) << "what it started still runs";
  ASSERT_TRUE(WaitUntil([&] { return services.ExitCode(handle) != kStillActive; }));
  EXPECT_EQ(services.ExitCode(handle), 128 + SIGTERM);
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(launcher.pid)))
      << "left behind as a zombie";
  services.CloseHandle(handle);

  // A program that ends by itself is collected too, and its code is still known to a handle.
  const LaunchResult quick = services.Launch("/bin/sh", R"(-c "exit 7")", {}, kShowNormal);
  ASSERT_EQ(quick.error, 0);
  const ProcessHandle quick_handle = services.OpenProcess(quick.pid);
  ASSERT_NE(quick_handle, 0u);
  ASSERT_TRUE(WaitUntil([&] { return services.ExitCode(quick_handle) != kStillActive; }));
  EXPECT_EQ(services.ExitCode(quick_handle), 7);
  EXPECT_TRUE(
      WaitUntil([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(quick.pid)); }));
  services.CloseHandle(quick_handle);
}

// A program that outlives SIGTERM (this shell only notes it) is ended by Kill, with its group.
// It says it is ready only once its first child runs, so that the signal reaches both.
TEST(LinuxProcessServicesLaunch, KillEndsAProgramThatOutlivesTheRequest) {
  QTemporaryDir dir;
  const QString folder = QFileInfo(dir.path()).canonicalFilePath();
  LinuxProcessServices services;
  const LaunchResult stubborn = services.Launch(
      "/bin/sh",
      R"(-c "trap 'echo > got.txt' TERM; sleep 300 & echo > ready.txt; wait; sleep 300")", folder,
      kShowNormal);
  ASSERT_EQ(stubborn.error, 0);
  const ProcessHandle handle = services.OpenProcess(stubborn.pid);
  ASSERT_NE(handle, 0u);
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(folder + "/ready.txt"); }));
  services.Terminate(handle);
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(folder + "/got.txt"); }));
  EXPECT_EQ(services.ExitCode(handle), kStillActive);
  services.Kill(handle);
  ASSERT_TRUE(WaitUntil([&] { return services.ExitCode(handle) != kStillActive; }));
  EXPECT_EQ(services.ExitCode(handle), 128 + SIGKILL);
  services.CloseHandle(handle);
}

// Every handle test runs with a pidfd and with the start-time check that older kernels need.
class LinuxProcessServicesHandles : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(PidfdOrStartTime, LinuxProcessServicesHandles, ::testing::Bool());

TEST_P(LinuxProcessServicesHandles, TellARunningProcessFromAnEndedOne) {
  LinuxProcessServices services(GetParam());
  const LaunchResult result = services.Launch("/bin/sleep", "30", {}, kShowNormal);
  ASSERT_EQ(result.error, 0);
  const ProcessHandle handle = services.OpenProcess(result.pid);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(services.ExitCode(handle), kStillActive);
  services.Terminate(handle);
  ASSERT_TRUE(WaitUntil([&] { return services.ExitCode(handle) != kStillActive; }));
  EXPECT_NE(services.ExitCode(handle), kStillActive) << "an ended process came back";
  services.Terminate(handle);  // nothing left to end: harmless
  services.CloseHandle(handle);
  EXPECT_EQ(services.ExitCode(handle), 0) << "a closed handle";
}

// A child of ours that has ended stays a zombie until it is collected; kill(pid, 0) still finds
// it, but it must count as ended, with its exit code.
TEST_P(LinuxProcessServicesHandles, SeeAnEndedChildAndItsExitCode) {
  LinuxProcessServices services(GetParam());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(3);
  const ProcessHandle handle = services.OpenProcess(child);
  ASSERT_NE(handle, 0u);
  EXPECT_TRUE(WaitUntil([&] { return services.ExitCode(handle) != kStillActive; }));
  EXPECT_EQ(services.ExitCode(handle), 3);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child) << "the status was taken from its parent";
  EXPECT_EQ(services.ExitCode(handle), 3) << "after the child was collected";
  services.CloseHandle(handle);
}

// A process of another parent that has ended but was not collected yet (a zombie) must count as
// ended as well, with the exit code it left.
TEST_P(LinuxProcessServicesHandles, SeeAnEndedProcessOfAnotherParent) {
  LinuxProcessServices services(GetParam());
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t parent = fork();
  ASSERT_GE(parent, 0);
  if (parent == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) _exit(5);
    (void)!write(pipe_ends[1], &grandchild, sizeof grandchild);
    pause();  // never collects it; ended by the test
    _exit(0);
  }
  pid_t grandchild = 0;
  ASSERT_EQ(read(pipe_ends[0], &grandchild, sizeof grandchild), ssize_t(sizeof grandchild));
  close(pipe_ends[0]);
  close(pipe_ends[1]);
  const ProcessHandle handle = services.OpenProcess(grandchild);
  EXPECT_NE(handle, 0u);
  EXPECT_TRUE(WaitUntil([&] { return services.ExitCode(handle) != kStillActive; }));
  EXPECT_EQ(services.ExitCode(handle), 5);
  services.CloseHandle(handle);
  kill(parent, SIGKILL);
  waitpid(parent, nullptr, 0);
}

TEST_P(LinuxProcessServicesHandles, OpenNoProcessThatIsNotThere) {
  LinuxProcessServices services(GetParam());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  for (const qint64 pid : {qint64{0}, qint64{-1}, qint64{child}, qint64{1} << 40}) {
    EXPECT_EQ(services.OpenProcess(pid), 0u) << pid;
  }
}

// The real lookup on disk and the fake's over the same files must agree.
TEST(FileLookup, FindsOrdinaryFilesWithoutRegardToCaseLikeTheFake) {
  QTemporaryDir dir;
  const QString root = dir.path() + QLatin1Char('/');
  FakeProcessServices fake;
  for (const char* name : {"Report.TXT", "a.txt", "A.txt", ".Hidden"}) {
    WriteFile(root + name, "x");
    fake.AddFile(root + name);
  }
  ASSERT_TRUE(QDir(root).mkdir("Sub.txt"));
  struct Case {
    QString full_name;
    QString found;
  };
  const Case cases[] = {
      {root + "Report.TXT", "Report.TXT"},
      {root + "report.txt", "Report.TXT"},
      {root + "A.txt", "A.txt"},
      {root + "a.txt", "a.txt"},
      {root + ".hidden", ".Hidden"},
      {root + "sub.txt", ""},
      {root + "Sub.txt", ""},
      {root + "missing.txt", ""},
      {root + "nowhere/report.txt", ""},
      {root, ""},
      {root + "Report.*", ""},
      {"", ""},
  };
  LinuxProcessServices real;
  for (const Case& c : cases) {
    EXPECT_EQ(real.FileLookup(c.full_name), c.found) << "real: " << c.full_name.toStdString();
    EXPECT_EQ(fake.FileLookup(c.full_name), c.found) << "fake: " << c.full_name.toStdString();
  }
}

TEST(MemoryAndDisk, ParseTheKernelsFiguresInBytes) {
  struct Case {
    const char* what;
    QByteArray meminfo;
    quint64 physical;
    quint64 virtual_available;
  };
  const Case cases[] = {
      {"usual", "MemTotal: 2000 kB\nMemFree:  100 kB\nMemAvailable:  1000 kB\nSwapFree: 500 kB\n",
       1000ull * 1024, 1500ull * 1024},
      {"no swap line", "MemAvailable: 8 kB\n", 8192, 8192},
      {"kernel without MemAvailable",
       "MemFree: 1 kB\nBuffers: 2 kB\nCached: 3 kB\nSwapFree: 4 kB\n", 6ull * 1024, 10ull * 1024},
      {"beyond 32 bits", "MemAvailable: 67108864 kB\nSwapFree: 67108864 kB\n", 64ull << 30,
       128ull << 30},
      {"empty", "", 0, 0},
      {"damaged lines", "MemAvailable: lots\n: 5 kB\nSwapFree 9 kB\n", 0, 0},
  };
  for (const Case& c : cases) {
    const MemoryStatus status = ParseMemInfo(c.meminfo);
    EXPECT_EQ(status.physical_available, c.physical) << c.what;
    EXPECT_EQ(status.virtual_available, c.virtual_available) << c.what;
  }
}

TEST(MemoryAndDisk, ReportPlausibleFigures) {
  LinuxProcessServices services;
  const MemoryStatus memory = services.Memory();
  const quint64 ram = quint64(sysconf(_SC_PHYS_PAGES)) * quint64(sysconf(_SC_PAGESIZE));
  EXPECT_GT(memory.physical_available, 0u);
  EXPECT_LE(memory.physical_available, ram);
  EXPECT_GE(memory.virtual_available, memory.physical_available);

  QTemporaryDir dir;
  const std::optional<quint64> free_bytes = services.DiskFree(dir.path());
  ASSERT_TRUE(free_bytes.has_value());
  const quint64 expected = QStorageInfo(dir.path()).bytesAvailable();
  const quint64 slack = 64ull << 20;  // other programs write meanwhile
  EXPECT_LT(*free_bytes > expected ? *free_bytes - expected : expected - *free_bytes, slack);
  const std::optional<quint64> not_yet_made = services.DiskFree(dir.path() + "/new/folder");
  ASSERT_TRUE(not_yet_made.has_value()) << "a folder to be made lies on its parent's volume";
  EXPECT_LT(*not_yet_made > expected ? *not_yet_made - expected : expected - *not_yet_made, slack);
  EXPECT_FALSE(services.DiskFree("").has_value());
}

// There may be no sound device at all: playing, refusing a second sound, stopping and beeping
// must then do nothing, never fail.
TEST(Sound, FailsSoftly) {
  QTemporaryDir dir;
  // A short silent mono 8 kHz 8-bit wave.
  QByteArray wave = "RIFF";
  const QByteArray samples(800, '\x80');
  auto le32 = [](quint32 v) {
    const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(bytes, 4);
  };
  wave += le32(36 + samples.size()) + "WAVEfmt " + le32(16) + QByteArray("\x01\x00\x01\x00", 4) +
          le32(8000) + le32(8000) + QByteArray("\x01\x00\x08\x00", 4) + "data" +
          le32(samples.size()) + samples;
  WriteFile(dir.path() + "/tick.wav", wave);
  LinuxProcessServices services;
  services.PlaySound(dir.path() + "/tick.wav");
  services.PlaySound(dir.path() + "/tick.wav");
  QCoreApplication::processEvents();
  services.StopSound();
  services.PlaySound(dir.path() + "/missing.wav");
  QCoreApplication::processEvents();
  services.PlaySound("");
  services.Beep();
  services.StopSound();
  SUCCEED();
}

// The fake stands in for the real services in the runners' tests: its processes must live and
// end the way its users script them.
TEST(FakeProcessServices, ProcessesLiveAsScripted) {
  FakeProcessServices fake;
  fake.AddProgram("/bin/short", 2);
  fake.AddProgram("/bin/long");
  fake.FailProgram("/bin/locked", kErrorPathFileAccess);

  EXPECT_EQ(fake.Launch("/bin/absent", "", "", kShowNormal).error, kErrorFileNotFound);
  EXPECT_EQ(fake.Launch("/bin/locked", "", "", kShowNormal).error, kErrorPathFileAccess);
  const LaunchResult short_run = fake.Launch("/bin/short", "-x", "/tmp/", kShowMaximized);
  ASSERT_EQ(short_run.error, 0);
  const ProcessHandle short_handle = fake.OpenProcess(short_run.pid);
  EXPECT_EQ(fake.ExitCode(short_handle), kStillActive);
  EXPECT_EQ(fake.ExitCode(short_handle), kStillActive);
  EXPECT_EQ(fake.ExitCode(short_handle), 0) << "ends after two looks";
  EXPECT_EQ(fake.OpenProcess(short_run.pid), 0u) << "an ended process cannot be opened";

  const LaunchResult long_run = fake.Launch("/bin/long", "", "", kShowNormal);
  const ProcessHandle long_handle = fake.OpenProcess(long_run.pid);
  EXPECT_NE(long_run.pid, short_run.pid);
  EXPECT_EQ(fake.ExitCode(long_handle), kStillActive);
  fake.Terminate(long_handle);
  EXPECT_EQ(fake.ExitCode(long_handle), 0);
  EXPECT_EQ(fake.terminated, std::vector<qint64>{long_run.pid});
  fake.CloseHandle(short_handle);
  fake.CloseHandle(long_handle);
  EXPECT_EQ(fake.open_handles(), 0);

  ASSERT_EQ(fake.launches.size(), 4u);
  EXPECT_EQ(fake.launches[2].parameters, "-x");
  EXPECT_EQ(fake.launches[2].working_folder, "/tmp/");
  EXPECT_EQ(fake.launches[2].show, kShowMaximized);
}

TEST(FakeProcessServices, PlaysOneSoundAtATime) {
  FakeProcessServices fake;
  fake.PlaySound("/w/a.wav");
  fake.PlaySound("/w/b.wav");  // refused: a.wav still plays
  fake.FinishSound();
  fake.PlaySound("/w/c.wav");
  fake.PlaySound("");
  fake.Beep();
  EXPECT_EQ(fake.sound_events, (QStringList{"Play /w/a.wav", "Play /w/c.wav", "Stop", "Beep"}));
  EXPECT_TRUE(fake.playing.isEmpty());
}

}  // namespace
}  // namespace pendulix
