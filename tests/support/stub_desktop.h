#pragma once

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "desktop/desktop.h"

namespace pendulix::testing {

// The smallest desktop, for tests whose code needs a Context but hardly the desktop: no windows,
// a pointer that can be placed and whose moves are recorded, recorded sleeps, launches that find
// nothing, and a file lookup on the real file system (case-insensitive like the real one).
class StubWindows : public WindowServices {
 public:
  std::vector<WindowHandle> TopLevelWindows() override { return {}; }
  WindowHandle FindWindow(const QString&) override { return 0; }
  WindowHandle FirstWindow() override { return 0; }
  WindowHandle NextWindow(WindowHandle) override { return 0; }
  WindowHandle Owner(WindowHandle) override { return 0; }
  QString Title(WindowHandle) override { return {}; }
  WindowHandle ForegroundWindow() override { return 0; }
  qint64 ProcessId(WindowHandle) override { return 0; }
  QString ProgramFile(WindowHandle) override { return {}; }
  bool Exists(WindowHandle) override { return false; }
  bool IsMinimized(WindowHandle) override { return false; }
  void Restore(WindowHandle) override {}
  bool SetForeground(WindowHandle) override { return false; }
  void Show(WindowHandle, bool) override {}
  bool RequestClose(WindowHandle) override { return false; }
  bool CancelMode(WindowHandle) override { return false; }
  void SetAlwaysOnTop(WindowHandle, bool) override {}
  void Flash(WindowHandle) override {}
  QRect PointerClip() override { return clip; }
  QPoint PointerPosition() override { return pointer; }
  void MovePointer(const QPoint& p) override {
    pointer = p;
    moves.push_back(p);
  }
  int SendKeys(const QString&) override { return 0; }

  QRect clip{0, 0, 1280, 1024};  // empty: no display to move the pointer on
  QPoint pointer{100, 100};
  std::vector<QPoint> moves;
};

class StubProcesses : public ProcessServices {
 public:
  LaunchResult Launch(const QString&, const QString&, const QString&, int) override {
    return {0, kErrorFileNotFound};
  }
  int OpenDocument(const QString&, const QString&, int) override { return 2; }
  ProcessHandle OpenProcess(qint64) override { return 0; }
  int ExitCode(ProcessHandle) override { return 0; }
  void Terminate(ProcessHandle) override {}
  void CloseHandle(ProcessHandle) override {}
  bool EndSession(int) override { return false; }
  void PlaySound(const QString&) override {}
  void StopSound() override {}
  void Beep() override {}
  MemoryStatus Memory() override { return {}; }
  std::optional<quint64> DiskFree(const QString&) override { return std::nullopt; }
  void Sleep(int ms) override { sleeps.push_back(ms); }
  std::vector<int> sleeps;
  QString FileLookup(const QString& full_name) override {
    QFileInfo info(full_name);
    if (info.isFile()) return info.fileName();
    const QString name = info.fileName();
    for (const QString& entry : QDir(info.path()).entryList(QDir::Files)) {
      if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    }
    return {};
  }
};

struct StubDesktop {
  StubWindows windows;
  StubProcesses processes;
  Desktop desktop{windows, processes};
};

}  // namespace pendulix::testing
