/*
 * Tests the list of open windows and the picker dialog that offers it, both running against a fake
 * desktop. Build sets up the windows with their stacking order, owners and program files.
 * BuildWindowList turns them into lines, and WindowPicker or PickWindow lets a line be chosen. The
 * program file of the chosen line travels through context_.picked_program_file, which stays set
 * after the dialog is gone, so the tests check it along with the returned value.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "desktop/fake/fake_process_services.h"
#include "desktop/fake/fake_window_services.h"
#include "store/context.h"
#include "support/core_fixture.h"
#include "support/modal.h"
#include "support/print_qstring.h"
#include "ui/dialogs/window_list.h"
#include "ui/dialogs/window_picker.h"

namespace pendulix {

// Gives readable output when a comparison of lines fails. GoogleTest finds it through the
// namespace of its argument, so it must stay outside the unnamed namespace below.
void PrintTo(const WindowLine& line, std::ostream* os) {
  *os << '{' << line.title.toStdString() << ", " << line.program_file.toStdString() << '}';
}

namespace {

using testing::CoreFixture;
using testing::OnNextModal;

// One window of a desktop to build, listed topmost first; `owner` is the index of another entry.
struct FakeWindow {
  const char* title;
  const char* program_file = "";
  // An index into the same list rather than a handle, since handles do not exist until Build has
  // run; -1 means no owner.
  int owner = -1;
  bool program_window = true;
};

class WindowPickerTest : public CoreFixture {
 protected:
  // Adds the windows so that the first one ends up on top.
  void Build(const std::vector<FakeWindow>& windows) {
    // Sized up front because the loop below fills it from the back, keeping handles_[i] in step
    // with windows[i].
    handles_.assign(windows.size(), 0);
    // A window added later lies above the earlier ones, so the last entry goes first. The test
    // comes before the decrement: three windows give i = 2, 1, 0, and an empty list gives no round
    // at all, without the unsigned index wrapping.
    for (size_t i = windows.size(); i-- > 0;) {
      const FakeWindow& w = windows[i];
      handles_[i] = windows_.AddWindow(QString::fromUtf8(w.title), 100 + static_cast<int>(i));
      windows_.SetProgramFile(handles_[i], QString::fromUtf8(w.program_file));
      windows_.SetProgramWindow(handles_[i], w.program_window);
    }
    // Owners need a pass of their own, because an entry may name one on either side of it and both
    // handles must exist by then.
    for (size_t i = 0; i < windows.size(); ++i) {
      if (windows[i].owner >= 0) windows_.SetOwner(handles_[i], handles_[windows[i].owner]);
    }
  }

  QListWidget* List(WindowPicker& picker) {
    return picker.findChild<QListWidget*>(QStringLiteral("List1"));
  }

  static void Click(QWidget* dialog, const char* button) {
    auto* b = dialog->findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  std::vector<WindowHandle> handles_;
};

TEST_F(WindowPickerTest, ListsProgramWindowsByTopOwnerWithoutOwnWindowsOrRepeats) {
  struct Case {
    const char* name;
    std::vector<FakeWindow> desktop;
    std::vector<WindowLine> expected;
  };
  // In the "Save As" row the dialog takes the title and program of its owner, and since the owner
  // itself then gives the same title, one line is left. In the loop row the walk from A stops at B
  // and the walk from B stops at A, so the lines come out as B, A.
  const Case cases[] = {
      {"stacking order, topmost first",
       {{"Top", "/usr/bin/top"}, {"Middle", "/usr/bin/mid"}, {"Bottom", ""}},
       {{"Top", "/usr/bin/top"}, {"Middle", "/usr/bin/mid"}, {"Bottom", ""}}},
      {"our own windows in any case, empty titles and panels",
       {{"Pendulix " PENDULIX_VERSION},
        {"pendulix - Event.dat"},
        {"Window List"},
        {"window list"},
        {"Event Properties"},
        {"EVENT PROPERTIES"},
        {"Multi-List Properties"},
        {"multi-list properties"},
        {""},
        {"Panel", "/usr/bin/panel", -1, false},
        {"xterm", "/usr/bin/xterm"}},
       {{"xterm", "/usr/bin/xterm"}}},
      {"a title that only contains our name is another program's",
       {{"About Pendulix"}, {"Event Properties 2"}},
       {{"About Pendulix", ""}, {"Event Properties 2", ""}}},
      {"two windows of one title give one line, with the topmost one's program",
       {{"Editor", "/usr/bin/ed1"}, {"Other"}, {"Editor", "/usr/bin/ed2"}},
       {{"Editor", "/usr/bin/ed1"}, {"Other", ""}}},
      {"titles differing in case are two lines",
       {{"Editor"}, {"EDITOR"}},
       {{"Editor", ""}, {"EDITOR", ""}}},
      {"an owned dialog is listed under its owner's title and program, once",
       {{"Save As", "/usr/lib/helper", 1}, {"Notes - Editor", "/usr/bin/editor"}},
       {{"Notes - Editor", "/usr/bin/editor"}}},
      {"owners are followed to the top",
       {{"Confirm", "", 1}, {"Options", "", 2}, {"Main", "/usr/bin/main"}},
       {{"Main", "/usr/bin/main"}}},
      {"a dialog of our own main window is ours",
       {{"Open", "", 1}, {"Pendulix " PENDULIX_VERSION " - Event.dat"}},
       {}},
      {"whether a window is listed is asked of the window itself, not of its owner",
       {{"Palette", "", 1, false}, {"Paint"}},
       {{"Paint", ""}}},
      {"owners that form a loop end the walk",
       {{"A", "/a", 1}, {"B", "/b", 0}},
       {{"B", "/b"}, {"A", "/a"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the whole desktop, as Build adds windows without removing those of the previous
    // case.
    windows_ = FakeWindowServices();
    Build(c.desktop);
    int ticks = 0;
    EXPECT_EQ(BuildWindowList(windows_, [&] { ++ticks; }), c.expected);
    // Counts windows, not lines: the case with our own windows has eleven entries and one
    // resulting line, and still expects eleven ticks.
    EXPECT_EQ(ticks, static_cast<int>(c.desktop.size())) << "events run after every window";
  }
}

TEST_F(WindowPickerTest, PreselectsTheCurrentTitleExactlyAndSharesItsProgramFile) {
  Build({{"Mail", "/usr/bin/mail"}, {"Notes", "/usr/bin/notes"}});
  // A value from an earlier pick, which must survive when the title matches no line.
  context_.picked_program_file = QStringLiteral("/earlier");
  {
    // Opening with a title in another case selects nothing, and so leaves the shared program file
    // alone.
    WindowPicker picker(context_, QStringLiteral("notes"), nullptr);  // case differs
    EXPECT_TRUE(List(picker)->selectedItems().isEmpty());
    EXPECT_EQ(picker.ChosenTitle(), QString());
    EXPECT_EQ(context_.picked_program_file, QStringLiteral("/earlier"));
  }
  WindowPicker picker(context_, QStringLiteral("Notes"), nullptr);
  ASSERT_EQ(List(picker)->selectedItems().size(), 1);
  EXPECT_EQ(List(picker)->selectedItems().front()->text(), QStringLiteral("Notes"));
  EXPECT_EQ(picker.ChosenTitle(), QStringLiteral("Notes"));
  // Preselecting a line is enough to share its program file; no click or OK is needed.
  EXPECT_EQ(context_.picked_program_file, QStringLiteral("/usr/bin/notes"));
}

TEST_F(WindowPickerTest, OkHandsBackTheChosenLineOrNothingAndCancelNothingAtAll) {
  Build({{"Mail", "/usr/bin/mail"}, {"Notes", "/usr/bin/notes"}});
  // title tells three results apart: a text for a chosen line, an empty text for OK without a
  // line, and no value for a cancelled dialog. program_file is what the context must hold
  // afterwards, even when nothing is returned.
  struct Case {
    const char* name;
    const char* current;
    std::function<void(QWidget*)> act;
    std::optional<QString> title;
    QString program_file;
  };
  auto click_line = [](int row) {
    // The row is captured by value, because the returned function runs after click_line has
    // finished.
    return [row](QWidget* dialog) {
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("List1"));
      QRect rect = list->visualItemRect(list->item(row));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
  };
  const Case cases[] = {
      {"a clicked line", "",
       [&](QWidget* d) {
         click_line(0)(d);
         Click(d, "cmdOK");
       },
       QStringLiteral("Mail"), QStringLiteral("/usr/bin/mail")},
      {"the preselected line", "Notes", [](QWidget* d) { Click(d, "cmdOK"); },
       QStringLiteral("Notes"), QStringLiteral("/usr/bin/notes")},
      {"no line: an empty title clears the field", "gone", [](QWidget* d) { Click(d, "cmdOK"); },
       QString(), QStringLiteral("/start")},
      {"a double click picks and closes", "",
       [](QWidget* d) {
         auto* list = d->findChild<QListWidget*>(QStringLiteral("List1"));
         QRect rect = list->visualItemRect(list->item(1));
         // A real double click: the first click, then the second one that the system reports
         // as a double click.
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
       },
       QStringLiteral("Notes"), QStringLiteral("/usr/bin/notes")},
      {"the keyboard picks a line", "",
       [](QWidget* d) {
         auto* list = d->findChild<QListWidget*>(QStringLiteral("List1"));
         list->setFocus();
         // The list has two lines, so two presses end on the last one, Notes.
         QTest::keyClick(list, Qt::Key_Down);
         QTest::keyClick(list, Qt::Key_Down);
         // Return is sent to the dialog and not to the list, so it accepts the line that the arrow
         // keys chose.
         QTest::keyClick(d, Qt::Key_Return);
       },
       QStringLiteral("Notes"), QStringLiteral("/usr/bin/notes")},
      {"Cancel", "Notes", [](QWidget* d) { Click(d, "cmdCancel"); }, std::nullopt,
       QStringLiteral("/usr/bin/notes")},
      {"Esc", "", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, std::nullopt,
       QStringLiteral("/start")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Put back for each case, so that "/start" at the end means that no line was chosen.
    context_.picked_program_file = QStringLiteral("/start");
    // Has to be registered before PickWindow, which does not return until the action has closed
    // the dialog. In the "Cancel" row the preselection has already shared the program file of
    // Notes, so it stays although no window is returned.
    OnNextModal(c.act);
    std::optional<PickedWindow> picked =
        PickWindow(context_, nullptr, QString::fromUtf8(c.current));
    ASSERT_EQ(picked.has_value(), c.title.has_value());
    if (picked) {
      EXPECT_EQ(picked->title, *c.title);
      EXPECT_EQ(picked->program_file, c.program_file);
    }
    // The line last clicked stays known to the callers, whatever the way out.
    EXPECT_EQ(context_.picked_program_file, c.program_file);
  }
}

TEST_F(WindowPickerTest, RightClickShowsTheWindowsProgramFileOnTheStatusLine) {
  Build({{"Mail", "/usr/bin/mail"}, {"Unknown", ""}});
  WindowPicker picker(context_, QString(), nullptr);
  picker.show();
  QListWidget* list = List(picker);
  // The second window has no program file and must give the message instead of an empty status
  // line.
  for (int row : {0, 1}) {
    QRect rect = list->visualItemRect(list->item(row));
    // Emitted directly with the position a right click would report; the picker has to work out
    // the line from that point.
    Q_EMIT list->customContextMenuRequested(rect.center());
  }
  EXPECT_EQ(host_.status, (QStringList{"/usr/bin/mail", "Can't retreive file name."}));
  // Looking up a program this way must not replace the file shared with the callers.
  EXPECT_EQ(context_.picked_program_file, QString()) << "a right click is no choice";
}

TEST_F(WindowPickerTest, ItsControlsExplainThemselvesOnTheStatusLine) {
  Build({{"Mail"}});
  WindowPicker picker(context_, QString(), nullptr);
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  picker.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
  const std::pair<const char*, const char*> cases[] = {
      {"List1",
       "List of the window titles of currently active programs, as the desktop's window list "
       "shows them.  Double click to select a window title."},
      {"cmdOK", "Accept selected window title and return to editor."},
      {"cmdCancel", "Cancel selection and return to editor."},
  };
  for (const auto& [name, help] : cases) {
    SCOPED_TRACE(name);
    auto* control = picker.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(control, nullptr);
    // Setting the focus on a control that already has it sends no event and so no help text.
    // Clearing it first makes sure that the control really gains it.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    host_.status.clear();
    control->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(host_.status.isEmpty());
    EXPECT_EQ(host_.status.back(), QString::fromLatin1(help));
    // Removes the help shown for the focus, which is the same text and would hide a missing
    // reaction to the mouse.
    host_.status.clear();
    QTest::mouseMove(control, QPoint(2, 2));
    // value(0) gives an empty string when nothing was reported, so the comparison fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(host_.status.value(0), QString::fromLatin1(help)) << "mouse";
  }
  EXPECT_EQ(List(picker)->accessibleName(), QStringLiteral("Window List"));
}

TEST_F(WindowPickerTest, AWindowThatVanishesWhileTheListIsReadIsLeftOut) {
  Build({{"First"}, {"Going"}, {"Last"}});
  // Copied before the list is built, since the callback needs the handle of the middle window.
  const WindowHandle going = handles_[1];
  int calls = 0;
  std::vector<WindowLine> lines = BuildWindowList(windows_, [&] {
    // The callback runs after each window, so the first call falls between First and Going. The
    // handle then belongs to no window when its turn comes, and the walk must skip it and still
    // reach Last.
    if (++calls == 1) windows_.RemoveWindow(going);
  });
  EXPECT_EQ(lines, (std::vector<WindowLine>{{"First", ""}, {"Last", ""}}));
}

}  // namespace
}  // namespace pendulix
