// Every window Pendulix opens, read as a screen reader and a keyboard user meet it: each visible
// control that takes the focus has an accessible name (a drop-down by its caption, not by the
// entry it shows), and Tab reaches every one of them. A new window joins the table.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "protect/protection_row.h"
#include "store/multi_row.h"
#include "store/row_words.h"
#include "support/core_fixture.h"
#include "ui/dialogs/keystroke_editor.h"
#include "ui/dialogs/keystroke_reference.h"
#include "ui/dialogs/path_chooser_dialog.h"
#include "ui/dialogs/timer_options.h"
#include "ui/dialogs/window_picker.h"
#include "ui/editors/alarm_editor.h"
#include "ui/editors/event_editor.h"
#include "ui/editors/event_picker.h"
#include "ui/editors/multi_editor.h"
#include "ui/editors/task_editor.h"
#include "ui/editors/time_editor.h"
#include "ui/forms/accessible_combo_box.h"
#include "ui/main_window/main_window.h"
#include "ui/manual/manual_window.h"
#include "ui/protect/password_dialog.h"
#include "ui/protect/password_messages_dialog.h"
#include "ui/protect/password_options_dialog.h"
#include "ui/protect/set_password_dialog.h"
#include "ui/ui_host.h"
#include "ui/windows/alarm_window.h"
#include "ui/windows/log_viewer.h"
#include "ui/windows/next_runs_window.h"
#include "ui/windows/queue_window.h"

namespace pendulix::testing {
namespace {

QStringList g_criticals;

// A table row or a name that Qt or our forms could not bind is said with qCritical.
void RecordCritical(QtMsgType type, const QMessageLogContext& where, const QString& text) {
  if (type == QtCriticalMsg) g_criticals << text;
  Q_UNUSED(where);
}

using Make = std::function<std::unique_ptr<QWidget>(Context&)>;

struct WindowCase {
  const char* name;
  QString type;                                // the edit buffer's item type, for the editors
  std::vector<std::pair<int, QString>> slots;  // more of the edit buffer
  Make make;
};

template <typename T>
Make Editor() {
  return [](Context& c) { return std::make_unique<T>(c, nullptr); };
}

const std::vector<WindowCase>& Windows() {
  static const std::vector<WindowCase> kWindows = {
      {"main window", {}, {}, [](Context& c) { return std::make_unique<MainWindow>(c); }},
      {"event editor", kTypeEvent, {}, Editor<EventEditor>()},
      {"alarm editor", kTypeAlarm, {}, Editor<AlarmEditor>()},
      {"task editor, exit", kTypeTask, {{kSlotTaskFunction, kTaskExitWin}}, Editor<TaskEditor>()},
      {"task editor, keys", kTypeTask, {{kSlotTaskFunction, kTaskSendKey}}, Editor<TaskEditor>()},
      {"task editor, settings", kTypeTask, {{kSlotTaskFunction, QString()}}, Editor<TaskEditor>()},
      {"multi editor, titles", kTypeMulti, {}, Editor<MultiEditor>()},
      {"multi editor, amounts",
       kTypeMulti,
       {{kSlotStartKind, QStringLiteral("3")}, {kSlotCancelKind, QStringLiteral("4")}},
       Editor<MultiEditor>()},
      {"time editor, by day", kTypeEvent, {}, Editor<TimeEditor>()},
      {"time editor, by date", kTypeAlarm, {{kSlotMode, kModeByDate}}, Editor<TimeEditor>()},
      {"event picker", {}, {}, Editor<EventPicker>()},
      {"window picker",
       {},
       {},
       [](Context& c) { return std::make_unique<WindowPicker>(c, QString(), nullptr); }},
      {"keystroke editor",
       {},
       {},
       [](Context& c) { return std::make_unique<KeystrokeEditor>(c, QStringLiteral("~")); }},
      {"keystroke reference",
       {},
       {},
       [](Context&) { return std::make_unique<KeystrokeReference>(); }},
      {"keycode examples", {}, {}, [](Context&) { return std::make_unique<KeycodeExamples>(); }},
      {"path chooser, program",
       {},
       {},
       [](Context& c) {
         return std::make_unique<PathChooserDialog>(c, QStringLiteral("SP"), c.program_folder,
                                                    QString());
       }},
      {"path chooser, save",
       {},
       {},
       [](Context& c) {
         return std::make_unique<PathChooserDialog>(c, QStringLiteral("FS"), c.program_folder,
                                                    QStringLiteral("Event.dat"));
       }},
      {"timer options",
       {},
       {},
       [](Context& c) { return std::make_unique<TimerOptionsDialog>(c, nullptr); }},
      {"password", {}, {}, [](Context& c) { return std::make_unique<PasswordDialog>(c, nullptr); }},
      {"set password",
       {},
       {},
       [](Context& c) { return std::make_unique<SetPasswordDialog>(c, nullptr); }},
      {"password options",
       {},
       {},
       [](Context& c) { return std::make_unique<PasswordOptionsDialog>(c, nullptr); }},
      {"password messages",
       {},
       {},
       [](Context& c) { return std::make_unique<PasswordMessagesDialog>(c, nullptr); }},
      {"log viewer", {}, {}, Editor<LogViewer>()},
      {"queue window", {}, {}, [](Context& c) { return std::make_unique<QueueWindow>(c); }},
      {"next runs", {}, {}, [](Context& c) { return std::make_unique<NextRunsWindow>(c); }},
      {"alarm window", kTypeAlarm, {}, Editor<AlarmWindow>()},
      {"manual", {}, {}, [](Context&) { return std::make_unique<ManualWindow>(); }},
      {"question",
       {},
       {},
       [](Context&) {
         return std::unique_ptr<QWidget>(
             MakeQuestionBox({QStringLiteral("Save changes?"), QStringLiteral("Pendulix"),
                              Buttons::kYesNoCancel, Icon::kQuestion},
                             nullptr));
       }},
  };
  return kWindows;
}

// The part of a control that takes the focus for it (a list's typing box, a text's viewport)
// is no control of its own; a list's sort header is.
bool InsideAnotherControl(const QWidget* widget, const QWidget* window) {
  for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
    if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up)) {
      return true;
    }
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
      if (area->viewport() == widget || area->viewport()->isAncestorOf(widget)) return true;
    }
  }
  return false;
}

// The visible controls of `window` that Tab can give the focus to.
std::vector<QWidget*> FocusableControls(QWidget* window) {
  std::vector<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(window) || !w->isEnabled()) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() != nullptr) continue;
    if (InsideAnotherControl(w, window)) continue;
    controls.push_back(w);
  }
  return controls;
}

QString Describe(const QWidget* w) {
  return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

// Exclusive option buttons are one stop: reaching one of a group reaches the group.
const QObject* StopOf(const QWidget* w) {
  if (auto* option = qobject_cast<const QRadioButton*>(w); option && option->autoExclusive()) {
    return option->parentWidget();
  }
  return w;
}

class EveryWindowTest : public CoreFixture {
 protected:
  EveryWindowTest() {
    UseNamedComboBoxes();
    context_.protection = DefaultProtectionRow();
    Row alarm = MakeAddedRow();
    alarm.Set(kSlotType, kTypeAlarm);
    alarm.Set(kSlotDescription, QStringLiteral("Tea"));
    alarm.Set(kSlotMessage, QStringLiteral("The tea is ready"));
    context_.table.rows = {alarm, MakeAddedRow()};
    context_.table.last_row_index = 0;
  }

  // Shows the window as the program does, active, with the focus where it opens.
  std::unique_ptr<QWidget> Open(const WindowCase& c) {
    context_.edit_buffer = MakeAddedRow();
    if (!c.type.isEmpty()) context_.edit_buffer.Set(kSlotType, c.type);
    for (const auto& [slot, value] : c.slots) context_.edit_buffer.Set(slot, value);
    std::unique_ptr<QWidget> window = c.make(context_);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }
};

TEST_F(EveryWindowTest, EachFocusableControlHasANameAndDropDownsAreNamedByTheirCaption) {
  for (const WindowCase& c : Windows()) {
    SCOPED_TRACE(c.name);
    g_criticals.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordCritical);
    std::unique_ptr<QWidget> window = Open(c);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_criticals.isEmpty()) << g_criticals.join(u'\n').toStdString();

    const std::vector<QWidget*> controls = FocusableControls(window.get());
    EXPECT_FALSE(controls.empty());
    for (QWidget* control : controls) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
      ASSERT_NE(iface, nullptr) << Describe(control).toStdString();
      const QString name = iface->text(QAccessible::Name);
      EXPECT_FALSE(name.trimmed().isEmpty()) << Describe(control).toStdString();
      if (auto* list = qobject_cast<QComboBox*>(control)) {
        // The entry shown is the value, not the name.
        EXPECT_EQ(name, list->accessibleName()) << Describe(control).toStdString();
        EXPECT_EQ(iface->text(QAccessible::Value),
                  list->isEditable() ? list->lineEdit()->text() : list->currentText())
            << Describe(control).toStdString();
      }
    }
  }
}

// The named panel a control sits in, which a screen reader says as the focus enters it.
QString PanelOf(const QWidget* control, const QWidget* window) {
  for (const QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
    if (!up->accessibleName().isEmpty()) return up->accessibleName();
  }
  return QString();
}

// No two controls of one panel share a name: a screen reader could not tell them apart.
TEST_F(EveryWindowTest, NoTwoControlsOfAPanelShareAName) {
  for (const WindowCase& c : Windows()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> window = Open(c);
    std::map<QString, QString> seen;
    for (QWidget* control : FocusableControls(window.get())) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
      if (iface == nullptr) continue;
      // The hour, minute and second of a run time share their caption and say their part in
      // their description.
      const QString name = PanelOf(control, window.get()) + u'/' + iface->text(QAccessible::Name) +
                           u'/' + iface->text(QAccessible::Description);
      const auto [at, fresh] = seen.emplace(name, Describe(control));
      EXPECT_TRUE(fresh) << name.toStdString() << ": " << at->second.toStdString() << " and "
                         << Describe(control).toStdString();
    }
  }
}

TEST_F(EveryWindowTest, TabReachesEveryControl) {
  for (const WindowCase& c : Windows()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> window = Open(c);
    const std::vector<QWidget*> controls = FocusableControls(window.get());
    std::set<const QObject*> reached;
    if (QWidget* focus = QApplication::focusWidget()) reached.insert(StopOf(focus));
    for (size_t i = 0; i < controls.size() * 2 + 4; ++i) {
      QWidget* focus = QApplication::focusWidget();
      if (focus == nullptr) focus = window.get();
      QTest::keyClick(focus, Qt::Key_Tab);
      if (QWidget* now = QApplication::focusWidget()) {
        reached.insert(StopOf(now));
        // The typing box of a list has the focus for it.
        for (QWidget* up = now->parentWidget(); up; up = up->parentWidget()) reached.insert(up);
      }
      if (!window->isVisible()) break;  // a control closed it
    }
    EXPECT_TRUE(window->isVisible());
    for (QWidget* control : controls) {
      EXPECT_TRUE(reached.count(StopOf(control)) > 0) << Describe(control).toStdString();
    }
  }
}

}  // namespace
}  // namespace pendulix::testing
