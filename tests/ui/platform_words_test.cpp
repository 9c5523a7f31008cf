// Every text a Linux user reads in Pendulix says what is true on Linux: no caption, list entry,
// menu item, tooltip or help sentence of any window speaks of Windows, DOS, the BIOS or the
// Control Panel. The words stored in data files and written to the log are not shown here.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "main_window/main_window_fixture.h"
#include "store/row_words.h"
#include "support/print_qstring.h"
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
#include "ui/help/help_sentence.h"
#include "ui/protect/password_dialog.h"
#include "ui/protect/password_messages_dialog.h"
#include "ui/protect/password_options_dialog.h"
#include "ui/protect/set_password_dialog.h"
#include "ui/windows/log_viewer.h"
#include "ui/windows/queue_window.h"

namespace pendulix::testing {
namespace {

// "Windows-1252" names an encoding, not the platform.
// The platform is "Windows" with its capital; the lower-case word is any program's windows.
const QRegularExpression kOtherPlatform(
    QStringLiteral("\\bWindows\\b(?!-1252)|\\bDOS\\b|\\b[Bb][Ii][Oo][Ss]\\b|[Cc]ontrol [Pp]anel"));

class PlatformWordsTest : public MainWindowTest {
 protected:
  // Every text `window` shows, and every help its controls give to the mouse and the keyboard.
  void Collect(QWidget* window, const QString& where) {
    Add(where, window->windowTitle());
    for (QWidget* w : window->findChildren<QWidget*>()) {
      Add(where, w->toolTip());
      Add(where, w->accessibleName());
      Add(where, w->accessibleDescription());
      if (auto* label = qobject_cast<QLabel*>(w)) Add(where, label->text());
      if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(where, button->text());
      if (auto* group = qobject_cast<QGroupBox*>(w)) Add(where, group->title());
      if (auto* list = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < list->count(); ++i) Add(where, list->itemText(i));
      }
    }
    for (QAction* action : window->findChildren<QAction*>()) {
      Add(where, action->text());
      Add(where, action->statusTip());
      Add(where, action->toolTip());
    }
    // The help of every control: the mouse over it, then the focus on it.
    const qsizetype before = host_.status.size();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      // An entering: a control without mouse tracking is sent no moves.
      QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
      QCoreApplication::sendEvent(w, &enter);
      if (w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::TabFocusReason);
      QTest::keyRelease(w, Qt::Key_Down);  // a list's entry explains itself on a key release
      if (auto* main = qobject_cast<MainWindow*>(window)) {
        Add(where, main->findChild<QLabel*>(QStringLiteral("Label2"))->text());
      }
    }
    for (qsizetype i = before; i < host_.status.size(); ++i) Add(where, host_.status[i]);
  }

  void Add(const QString& where, const QString& text) {
    if (!text.isEmpty()) texts_.push_back({where, text});
  }

  void ExpectNoOtherPlatform() {
    ASSERT_GT(texts_.size(), 200u);  // the walk reached the windows' texts
    for (const auto& [where, text] : texts_) {
      EXPECT_FALSE(kOtherPlatform.match(text).hasMatch())
          << where.toStdString() << ": " << text.toStdString();
    }
  }

  void Show(QWidget* window) {
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  }

  std::vector<std::pair<QString, QString>> texts_;
};

TEST_F(PlatformWordsTest, NoWindowSpeaksOfAnotherPlatform) {
  Row task = MakeAddedRow();
  task.Set(kSlotType, kTypeTask);
  task.Set(kSlotTaskFunction, kTaskExitWin);
  task.Set(kSlotTaskArgument, kExitShutDown);
  Row alarm = MakeAddedRow();
  alarm.Set(kSlotType, kTypeAlarm);
  Row multi = MakeAddedRow();
  multi.Set(kSlotType, kTypeMulti);
  SetRows({MakeAddedRow(), alarm, task, multi});
  auto main = Load();
  Collect(main.get(), QStringLiteral("frmEvent"));
  for (QMenu* menu : main->findChildren<QMenu*>()) {
    for (QAction* action : menu->actions()) Add(QStringLiteral("menu"), action->text());
  }

  using Make = std::function<std::unique_ptr<QWidget>()>;
  Context& c = context_;
  QWidget* owner = main.get();
  const auto editor = [&c, owner](int row, std::unique_ptr<QDialog> (*make)(Context&, QWidget*)) {
    return [&c, owner, row, make]() -> std::unique_ptr<QWidget> {
      c.edit_buffer = c.table.rows[row];
      return make(c, owner);
    };
  };
  const std::pair<const char*, Make> windows[] = {
      {"frmEdit", editor(0, MakeEventEditor)},
      {"frmAlarm", editor(1, MakeAlarmEditor)},
      {"frmOther", editor(2, MakeTaskEditor)},
      {"frmMacro", editor(3, MakeMultiEditor)},
      {"frmTime", editor(2, MakeTimeEditor)},
      {"frmTimer", [&] { return std::make_unique<TimerOptionsDialog>(c, owner); }},
      {"frmTasks", [&] { return std::make_unique<WindowPicker>(c, QString(), owner); }},
      {"frmKeyEdit", [&] { return std::make_unique<KeystrokeEditor>(c, QString("a"), owner); }},
      {"frmKeyRef", [&] { return std::make_unique<KeystrokeReference>(owner); }},
      {"frmKeyExmpl", [&] { return std::make_unique<KeycodeExamples>(owner); }},
      {"frmEList", [&] { return std::make_unique<EventPicker>(c, owner); }},
      {"frmLog", [&] { return std::make_unique<LogViewer>(c, owner); }},
      {"frmQue", [&] { return std::make_unique<QueueWindow>(c, owner); }},
      {"frmPath",
       [&] {
         return std::make_unique<PathChooserDialog>(c, QStringLiteral("WF"), c.program_folder,
                                                    QString(), owner);
       }},
      {"frmGetPwd", [&] { return std::make_unique<PasswordDialog>(c, owner); }},
      {"frmPwdOpt", [&] { return std::make_unique<PasswordOptionsDialog>(c, owner); }},
      {"frmSetPwd", [&] { return std::make_unique<SetPasswordDialog>(c, owner); }},
      {"frmPwdMsg", [&] { return std::make_unique<PasswordMessagesDialog>(c, owner); }},
  };
  for (const auto& [name, make] : windows) {
    std::unique_ptr<QWidget> window = make();
    if (auto* dialog = qobject_cast<QDialog*>(window.get())) dialog->setModal(false);
    Show(window.get());
    Collect(window.get(), QString::fromLatin1(name));
    // The task editor's lists, captions and help follow its function: each of the three.
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
      option->click();
      Collect(window.get(), QString::fromLatin1(name) + QLatin1Char(' ') + option->text());
    }
    window->hide();
  }

  // Every help sentence, in every dialog that has one.
  for (const char* code : {"T1", "T2", "T3", "T4", "T5", "C1", "B1", "B2", "L5", "OK", "EX"}) {
    for (const char* word : {"Event", "Alarm", "Task", "Multi-Event", "Time"}) {
      Add(QStringLiteral("help %1 %2").arg(code, word),
          HelpSentence(QString::fromLatin1(code), QString::fromLatin1(word)));
    }
  }
  ExpectNoOtherPlatform();
}

}  // namespace
}  // namespace pendulix::testing
