// The status line: what each control of the main window says, by mouse and by keyboard.
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>

#include "main_window_fixture.h"
#include "support/print_qstring.h"
#include "ui/editors/alarm_editor.h"
#include "ui/editors/event_editor.h"
#include "ui/editors/multi_editor.h"
#include "ui/editors/task_editor.h"
#include "ui/editors/time_editor.h"
#include "ui/forms/centre_form.h"
#include "ui/forms/dialog_setup.h"
#include "ui/main_window/list/event_list_model.h"
#include "ui/main_window/main_window_names.h"
#include "ui/main_window/toolbar/picture_bar.h"

namespace pendulix::testing {
namespace {

class MainHelpTest : public MainWindowTest {
 protected:
  // Reads the label afresh at each call, so a test can compare the text before and after an input.
  QString Status(MainWindow& w) { return Label(w, "Label2")->text(); }
};

struct HelpCase {
  const char* control;
  bool by_focus;  // false: by the mouse
  const char* help;
};

TEST_F(MainHelpTest, EveryControlExplainsItself) {
  auto w = Load();
  const HelpCase cases[] = {
      {names::kEditButton, true, "Select to edit the currently highlighted event."},
      {names::kRunNowButton, false, "Select to run the highlighted event immediately."},
      {names::kExitButton, true, "Exit Application."},
      {names::kOpenPicture, false, "Open an event data file."},
      {names::kSavePicture, false, "Save changes to the current event data file."},
      {names::kCopyPicture, false,
       "Create a copy of the selected event.  This copies every event parameter, and stores it "
       "in an internal buffer.  You cannot paste this data to the clipboard."},
      {names::kPastePicture, false,
       "Paste all parameters of the last copied event into the currently selected event."},
      {names::kClearPicture, false,
       "Clear the selected event.  This resets all parameters to initial (blank) values."},
      {names::kHelpPicture, false, "Open the Pendulix Help file."},
      {"lblActivity", false,
       "This area display's brief status messages when events are being run, or cued for "
       "termination.  If this area is blank, Pendulix is idle.  Right-click for event que "
       "options."},
      {"Label2", false,
       "This box shows brief help on areas you move the mouse over or TAB to.  The last line "
       "shows user and program errors (in red).  Any error message shown here will remain (even "
       "if Pendulix is closed) until you double click to remove it."},
      {"lblFileNameCaption", false,
       "Name of the current event data file.  An event data file is stores of all the settings "
       "for the events shown above.  Any number of event data files can be created."},
      {"lblDateTimeCaption", false,
       "Current system time, as set in the \"Date & Time\" panel of the desktop's settings."},
  };
  for (const HelpCase& c : cases) {
    auto* control = w->findChild<QWidget*>(QLatin1String(c.control));
    // An ASSERT, because the control is dereferenced next; a wrong object name ends the test here
    // and prints that name.
    ASSERT_TRUE(control) << c.control;
    // Qt sends no focus event to a widget that already has the focus. Parking it on the list first
    // makes the setFocus below a real change, even for a button that was focused from the start.
    if (c.by_focus) w->ListView()->setFocus(Qt::TabFocusReason);
    // A marker text, so that a control which sends no help fails with "before" instead of passing
    // on what an earlier case left in the line.
    w->SetStatusLine(QStringLiteral("before"));
    if (c.by_focus) {
      control->setFocus(Qt::TabFocusReason);
    } else {
      QTest::mouseMove(control, control->rect().center());
    }
    EXPECT_EQ(Status(*w), QString::fromUtf8(c.help)) << c.control;
  }
  // The pictures take no focus; their help comes with the mouse only.
  EXPECT_EQ(w->findChild<ToolbarPicture*>(names::kCopyPicture)->focusPolicy(), Qt::NoFocus);

  // The bare window background empties the line.
  QWidget* client = w->centralWidget();
  // Two pixels in from the bottom right corner, a spot that has to stay free of child widgets: one
  // lying there would get the mouse move in place of the background.
  QTest::mouseMove(client, QPoint(client->width() - 2, client->height() - 2));
  EXPECT_EQ(Status(*w), QString());
}

// The header buttons took no focus, so their keyboard help never showed.
TEST_F(MainHelpTest, HeaderButtonsAreReachedWithTabAndPressedWithSpace) {
  auto w = Load();
  // A fixed starting point for the Tab presses, so their number does not depend on where the focus
  // was after loading.
  w->findChild<QPushButton*>(names::kExitButton)->setFocus(Qt::TabFocusReason);
  QHeaderView* header = w->ListView()->horizontalHeader();
  // At most five presses, so a header that Tab cannot reach fails at the ASSERT below and does not
  // loop for ever. The key goes to whichever widget has the focus now, since it moves with each
  // press.
  for (int i = 0; i < 5 && !header->hasFocus(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_TRUE(header->hasFocus());
  // By keyboard the text begins "Press here"; the same header under the mouse says "Click here".
  EXPECT_EQ(Status(*w), "Press here to sort list by Number");
  QTest::keyClick(header, Qt::Key_Right);
  EXPECT_EQ(Status(*w), "Press here to sort list by Title");
  QTest::keyClick(header, Qt::Key_Right);
  EXPECT_EQ(Status(*w), "Press here to sort list by Scheduled time");
  // Right was pressed twice, from Number over Title to Scheduled time. One Left goes back to
  // Title, so Space sorts by title and stores kSortDescription.
  QTest::keyClick(header, Qt::Key_Left);
  QTest::keyClick(header, Qt::Key_Space);
  EXPECT_EQ(context_.settings.event_sort, kSortDescription);
  // The numbers are those of the events in their new order: event 3, "Gamma", comes last.
  EXPECT_EQ(Numbers(*w->ListModel()), QStringList({"1", "2", "0", "4", "3"}));
  EXPECT_TRUE(w->ListView()->hasFocus());  // the column under it takes the focus
  // Arrow keys in the list still move the selection, not the header.
  const int line = w->ListView()->currentIndex().row();
  // The line is read after the sort and compared with its successor, so the check holds wherever
  // the sort left the selection, as long as a line follows it.
  QTest::keyClick(w->ListView(), Qt::Key_Down);
  EXPECT_EQ(w->ListView()->currentIndex().row(), line + 1);
}

// Each editor's controls explain themselves in the main window's help lines, so an editor opens
// where it leaves them in sight.
TEST_F(MainHelpTest, EditorsOpenClearOfTheHelpLines) {
  // The type word goes into the edit buffer and the function next to it builds the editor for that
  // type, so the two must match.
  const std::pair<const char*, std::unique_ptr<QDialog> (*)(Context&, QWidget*)> editors[] = {
      {"Event", MakeEventEditor}, {"Alarm", MakeAlarmEditor}, {"Task", MakeTaskEditor},
      {"Multi", MakeMultiEditor}, {"Time", MakeTimeEditor},
  };
  auto w = Load();
  CentreForm(w.get());  // where the program puts it
  const QWidget* lines = w->findChild<QWidget*>(kHelpLinesName);
  ASSERT_TRUE(lines);
  // The label area knows its place only relative to its parent, while frameGeometry of a dialog is
  // in screen coordinates. Both have to be in the same system before they can be intersected.
  const QRect help(lines->mapToGlobal(QPoint(0, 0)), lines->size());
  for (const auto& [type, make] : editors) {
    SCOPED_TRACE(type);
    // The buffer is filled before the editor is made: a full event from row 0 with just its type
    // replaced, so all editors start from the same data.
    context_.edit_buffer = context_.table.rows[0];
    context_.edit_buffer.Set(kSlotType, QString::fromLatin1(type));
    // The main window is the parent, but the unique_ptr destroys the editor at the end of each
    // pass, before the window goes.
    std::unique_ptr<QDialog> editor = make(context_, w.get());
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    // Lets events still queued after the exposure run, so that a late move is over before the
    // geometry is read.
    QTest::qWait(0);
    EXPECT_FALSE(editor->frameGeometry().intersects(help))
        << editor->frameGeometry().bottom() << " over " << help.top();
    // Keeps an editor from clearing the help lines by sliding partly off the screen.
    EXPECT_TRUE(editor->screen()->availableGeometry().contains(editor->frameGeometry()));
    editor->hide();
  }
}

}  // namespace
}  // namespace pendulix::testing
