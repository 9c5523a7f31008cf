// Every dialog of ours states its window functions in full: the Motif hints that the window
// manager reads, read from outside with xprop on the real dialogs under Xvfb with openbox.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/x11/x11_window_services.h"
#include "run/task_run.h"
#include "store/event_table.h"
#include "support/core_world.h"
#include "support/print_qstring.h"
#include "support/wait_until.h"
#include "ui/dialogs/keystroke_editor.h"
#include "ui/dialogs/keystroke_reference.h"
#include "ui/dialogs/timer_options.h"
#include "ui/dialogs/window_picker.h"
#include "ui/editors/alarm_editor.h"
#include "ui/editors/event_editor.h"
#include "ui/editors/event_picker.h"
#include "ui/editors/multi_editor.h"
#include "ui/editors/task_editor.h"
#include "ui/editors/time_editor.h"
#include "ui/forms/window_functions.h"
#include "ui/twips.h"
#include "ui/windows/log_viewer.h"
#include "ui/windows/queue_window.h"

namespace pendulix {
namespace {

using testing::WaitUntil;

// The Motif hints' fields and bits.
constexpr unsigned kResizeFunction = 0x2;
constexpr unsigned kMinimizeFunction = 0x8;
constexpr unsigned kMaximizeFunction = 0x10;
constexpr unsigned kCloseFunction = 0x20;
constexpr unsigned kMinimizeDecoration = 0x20;
constexpr unsigned kMaximizeDecoration = 0x40;

// Flags, functions and decorations as xprop prints them ("0x3, 0x24, 0x1a, 0x0, 0x0"); empty
// when the window has no such hints.
std::vector<unsigned> MotifHints(WId window) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(window), QStringLiteral("_MOTIF_WM_HINTS")});
  xprop.waitForFinished(10000);
  const QString text = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  if (!text.contains(QLatin1Char('='))) return {};
  std::vector<unsigned> fields;
  for (const QString& field :
       text.mid(text.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(','))) {
    fields.push_back(field.trimmed().toUInt(nullptr, 16));
  }
  return fields;
}

struct Dialog {
  const char* form;
  bool closes;  // offers a close box (the dialog's Cancel); else moving only
  std::function<std::unique_ptr<QDialog>(Context&)> make;
};

class X11DialogFunctions : public ::testing::Test {
 protected:
  X11DialogFunctions() {
    Row event = MakeAddedRow();
    event.Set(kSlotDescription, QStringLiteral("Morning mail"));
    Row alarm = MakeAddedRow();
    alarm.Set(kSlotType, kTypeAlarm);
    Row task = MakeAddedRow();
    task.Set(kSlotType, kTypeTask);
    task.Set(kSlotTaskFunction, kTaskExitWin);
    Row multi = MakeAddedRow();
    multi.Set(kSlotType, kTypeMulti);
    world_.context_.table.rows = {event, alarm, task, multi};
  }

  // The buffer holds the row the editor is for.
  std::function<std::unique_ptr<QDialog>(Context&)> Editor(
      int row, std::unique_ptr<QDialog> (*make)(Context&, QWidget*)) {
    return [row, make](Context& c) {
      c.edit_buffer = c.table.rows[row];
      return make(c, nullptr);
    };
  }

  testing::CoreWorld world_;
};

TEST_F(X11DialogFunctions, EveryDialogOffersMovingAndClosingOnlyAndResizingWhereItsSizeIsFree) {
  X11WindowServices services;
  ASSERT_TRUE(services.IsConnected()) << "needs an X display";
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr) << "needs Qt on X11";
  services.SetToolkitDisplay(x11->display());
  WindowFunctionsKeeper keeper(services);

  const Dialog dialogs[] = {
      {"frmEdit", true, Editor(0, MakeEventEditor)},
      {"frmAlarm", true, Editor(1, MakeAlarmEditor)},
      {"frmOther", true, Editor(2, MakeTaskEditor)},
      {"frmMacro", true, Editor(3, MakeMultiEditor)},
      {"frmTime", true, Editor(0, MakeTimeEditor)},
      {"frmTimer", true,
       [](Context& c) { return std::make_unique<TimerOptionsDialog>(c, nullptr); }},
      {"frmTasks", true,
       [](Context& c) { return std::make_unique<WindowPicker>(c, QStringLiteral("Terminal")); }},
      {"frmKeyEdit", true,
       [](Context& c) { return std::make_unique<KeystrokeEditor>(c, QStringLiteral("abc~")); }},
      {"frmEList", true, [](Context& c) { return std::make_unique<EventPicker>(c); }},
      {"frmLog", true, [](Context& c) { return std::make_unique<LogViewer>(c); }},
      {"frmQue", true, [](Context& c) { return std::make_unique<QueueWindow>(c); }},
      {"frmKeyRef", false, [](Context&) { return std::make_unique<KeystrokeReference>(); }},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.form);
    std::unique_ptr<QDialog> dialog = d.make(world_.context_);
    ASSERT_TRUE(dialog);
    dialog->setModal(false);  // one after another, none waiting for the last
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const WId id = dialog->windowHandle()->winId();
    std::vector<unsigned> hints;
    ASSERT_TRUE(WaitUntil([&] {
      hints = MotifHints(id);
      return hints.size() == 5 && hints[0] == 0x3;  // functions and decorations both stated
    })) << d.form;
    const unsigned functions = hints[1];
    const unsigned decorations = hints[2];
    EXPECT_EQ(functions & kMinimizeFunction, 0u) << std::hex << functions;
    EXPECT_EQ(functions & kMaximizeFunction, 0u) << std::hex << functions;
    EXPECT_EQ(decorations & (kMinimizeDecoration | kMaximizeDecoration), 0u)
        << std::hex << decorations;
    EXPECT_EQ((functions & kCloseFunction) != 0, d.closes) << std::hex << functions;
    const bool free_size = dialog->minimumSize() != dialog->maximumSize();
    EXPECT_EQ((functions & kResizeFunction) != 0, free_size) << std::hex << functions;
    dialog->hide();
  }
}

// The frame's left and top edges of a shown window of ours, from the frame extents the window
// manager puts on it; nothing while it has put none.
std::optional<QPoint> FrameTopLeft(const QWidget& window) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(window.windowHandle()->winId()),
               QStringLiteral("_NET_FRAME_EXTENTS")});
  xprop.waitForFinished(10000);
  const QString text = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  if (!text.contains(QLatin1Char('='))) return std::nullopt;
  const QStringList extents = text.mid(text.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(','));
  if (extents.size() != 4) return std::nullopt;
  const int left = extents[0].trimmed().toInt();
  const int top = extents[2].trimmed().toInt();
  if (top <= 0) return std::nullopt;
  return window.geometry().topLeft() - QPoint(left, top);
}

// The keystroke editor's window frame sits 250 twips left of its caller's frame and 1250 twips
// below its top, as the window manager frames both.
TEST_F(X11DialogFunctions, TheKeystrokeEditorOpensAtItsPlaceBelowItsCallersFrame) {
  X11WindowServices services;
  ASSERT_TRUE(services.IsConnected()) << "needs an X display";
  world_.context_.edit_buffer = world_.context_.table.rows[0];
  std::unique_ptr<QDialog> caller = MakeEventEditor(world_.context_, nullptr);
  caller->setModal(false);
  caller->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(caller.get()));
  std::optional<QPoint> caller_frame;
  ASSERT_TRUE(WaitUntil([&] { return (caller_frame = FrameTopLeft(*caller)).has_value(); }));
  KeystrokeEditor editor(world_.context_, QStringLiteral("abc"), caller.get());
  editor.setModal(false);
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  const QPoint expected =
      *caller_frame + QPoint(-TwipsToPixels(250, &editor), TwipsToPixels(1250, &editor));
  std::optional<QPoint> frame;
  EXPECT_TRUE(WaitUntil([&] {
    frame = FrameTopLeft(editor);
    return frame && (*frame - expected).manhattanLength() <= 2;
  })) << (frame ? frame->y() : -1)
      << " not " << expected.y();
}

}  // namespace
}  // namespace pendulix
