// dialog_gallery_app FORM: shows frmEdit, frmOther, frmTime, frmTasks, frmKeyEdit, frmKeyRef or
// frmKeyExmpl on a sample Event, with a few made-up windows on the desktop for the picker.
#include <QApplication>
#include <QTimer>

#include "desktop/fake/fake_process_services.h"
#include "desktop/fake/fake_window_services.h"
#include "store/context.h"
#include "support/test_host.h"
#include "ui/dialogs/keystroke_editor.h"
#include "ui/dialogs/keystroke_reference.h"
#include "ui/dialogs/window_picker.h"
#include "ui/editors/event_editor.h"
#include "ui/editors/task_editor.h"
#include "ui/editors/time_editor.h"

using namespace pendulix;

// Fills the context's edit buffer with one sample Event, then makes the single dialog that the
// first argument names and runs the Qt event loop on it. The editors reach the sample through the
// context, while the picker and the keystroke editor are also handed one value from it. The sample
// is therefore complete before the form is chosen.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Without an argument the form is frmEdit. A misspelt name is not rejected either: it falls
  // through to the last branch and opens the same event editor.
  const QString form = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("frmEdit");
  TestClock clock;
  testing::TestHost host(clock);
  FakeWindowServices windows;
  FakeProcessServices processes;
  for (const char* title : {"Terminal", "Inbox - Mail", "notes.txt - Editor"}) {
    windows.SetProgramFile(windows.AddWindow(QString::fromLatin1(title), 1),
                           QStringLiteral("/usr/bin/app"));
  }
  Desktop desktop{windows, processes};
  Context context(clock, host, desktop);
  // A reference, not a copy: each Set below writes into the context's own buffer.
  Row& row = context.edit_buffer;
  // Replaces the whole row, so it has to come before the Set calls or it would wipe them out.
  row = MakeAddedRow();
  row.Set(kSlotDescription, QStringLiteral("Morning mail"));
  row.Set(kSlotProgramFolder, QStringLiteral("/usr/bin/"));
  row.Set(kSlotProgramFile, QStringLiteral("thunderbird"));
  row.Set(kSlotParameters, QStringLiteral("-compose"));
  row.Set(kSlotKeys, QStringLiteral("%FO,inbox~,{DOWN 3},"));
  row.Set(kSlotCloseTitle, QStringLiteral("Inbox - Mail"));
  row.Set(kSlotExitKeys, QStringLiteral("~"));
  row.Set(kSlotReloadFile, QStringLiteral("thunderbird"));
  row.Set(kSlotReloadFolder, QStringLiteral("/usr/bin/"));
  row.Set(kSlotWorkingFolder, QStringLiteral("/home/user/"));
  row.Set(kSlotDayRule, QStringLiteral("8*+05015"));
  row.Set(kSlotDateRule, QStringLiteral("12-24-2026*+02303"));
  row.Set(kSlotMode, QStringLiteral("By Day"));
  row.Set(kSlotHour, QStringLiteral("08"));
  row.Set(kSlotMinute, QStringLiteral("30"));
  row.Set(kSlotMaxLength, QStringLiteral("15"));
  row.Set(kSlotConfirm, QStringLiteral("T"));

  // Declared after app and context, so it is destroyed before both; a widget must not outlive the
  // QApplication.
  std::unique_ptr<QDialog> dialog;
  if (form == QStringLiteral("frmTime")) {
    dialog = MakeTimeEditor(context, nullptr);
    dialog->setWindowTitle(QStringLiteral("When to run this Event"));
  } else if (form == QStringLiteral("frmOther")) {
    // Only this form turns the sample into a task, and does so before the editor is made.
    row.Set(kSlotType, kTypeTask);
    row.Set(kSlotTaskFunction, QStringLiteral("ExitWin"));
    row.Set(kSlotTaskArgument, QStringLiteral("Shut Down Windows"));
    dialog = MakeTaskEditor(context, nullptr);
  } else if (form == QStringLiteral("frmTasks")) {
    // The title passed is "Inbox - Mail", the same as one of the three windows added above.
    dialog = std::make_unique<WindowPicker>(context, row[kSlotCloseTitle]);
  } else if (form == QStringLiteral("frmKeyEdit")) {
    dialog = std::make_unique<KeystrokeEditor>(context, row[kSlotKeys]);
  } else if (form == QStringLiteral("frmKeyRef")) {
    dialog = std::make_unique<KeystrokeReference>();
  } else if (form == QStringLiteral("frmKeyExmpl")) {
    dialog = std::make_unique<KeycodeExamples>();
  } else {
    dialog = MakeEventEditor(context, nullptr);
  }
  // show() returns at once; the loop below keeps the dialog alive and, by Qt's default, ends when
  // the last window closes.
  dialog->show();
  return app.exec();
}
