/*
 * Supplies window and process services that do nothing, so that code needing both can run without
 * a real desktop. Only the pointer has state: MovePointer changes the position that
 * PointerPosition returns next and adds it to a list the test can read. The remaining calls do
 * nothing or return zero, false or an empty value.
 */
#pragma once

#include <vector>

#include "desktop/desktop.h"

namespace pendulix::testing {

// Just enough desktop for the due check: a pointer area, a pointer position and a record of
// where the pointer was moved. Everything else does nothing.
class PointerOnlyWindows : public WindowServices {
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
  // The position is taken as given and not held within the clip area, so a move beyond the edge
  // stays visible to the test.
  void MovePointer(const QPoint& position) override {
    pointer = position;
    moves.push_back(position);
  }
  int SendKeys(const QString&) override { return 0; }

  // Left, top, width and height: the last point inside is 1023, 767.
  QRect clip{0, 0, 1024, 768};
  QPoint pointer{100, 100};
  std::vector<QPoint> moves;
};

// No process handle other than 0 is given out, so Terminate and CloseHandle have nothing to act
// on.
class NoProcesses : public ProcessServices {
 public:
  LaunchResult Launch(const QString&, const QString&, const QString&, int) override { return {}; }
  int OpenDocument(const QString&, const QString&, int) override { return 0; }
  ProcessHandle OpenProcess(qint64) override { return 0; }
  int ExitCode(ProcessHandle) override { return 0; }
  void Terminate(ProcessHandle) override {}
  void CloseHandle(ProcessHandle) override {}
  bool EndSession(int) override { return false; }
  void PlaySound(const QString&) override {}
  void StopSound() override {}
  void Beep() override {}
  MemoryStatus Memory() override { return {}; }
  // No value, as opposed to 0, which would read as a full disk.
  std::optional<quint64> DiskFree(const QString&) override { return std::nullopt; }
  void Sleep(int) override {}
  QString FileLookup(const QString&) override { return {}; }
};

}  // namespace pendulix::testing
