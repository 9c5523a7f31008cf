// The restrictions on the main window, in the protected and the unprotected state, and every
// way into the password prompt.
#include "ui/protect/restrictions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "support/wait_until.h"
#include "ui/main_window/list/event_list_columns.h"
#include "ui/main_window/list/event_list_view.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_names.h"
#include "ui/protect/password_dialog.h"
#include "ui/protect/protect_fixture.h"
#include "ui/protect/protection_commands.h"
#include "ui/protect/restriction_table.h"
#include "ui/windows/next_runs_window.h"

namespace pendulix::testing {
namespace {

namespace w = protect_words;

const QString kPassword = QStringLiteral("Let me in 1");

// What each restriction switches: its slot, its restricting word and the controls it disables.
struct Restriction {
  int slot;
  QString word;
  QStringList controls;
};
const std::vector<Restriction>& Restrictions() {
  static const std::vector<Restriction> kRestrictions = {
      {kProtectFile, w::kDisableFile, {"mnuFile", "mnuOpen", "mnuSave", "mnuSaveAs"}},
      {kProtectEdit,
       w::kDisableEdit,
       {"Command1_0", "mnuProperties", "mnuCopy", "mnuPaste", "mnuAdd", "mnuRemove", "mnuClear",
        "mnuStartup", "mnuNormal", "mnuMinimized", "mnuLogFile", "mnuPopProperties",
        "mnuPopEditName", "mnuPopAdd", "mnuPopCopy", "mnuPopRemove", "mnuPopPaste"}},
      {kProtectRun, w::kDisableRun, {"Command1_1", "mnuRun", "mnuPopRunNow"}},
      {kProtectExit, w::kDisableExit, {"Command1_2", "mnuExit"}},
  };
  return kRestrictions;
}
// Off while protected, whatever the restrictions.
const QStringList kProtectedOff = {"mnuPasswordOptions", "mnuSecure", "mnuLogOn", "mnuLogOff",
                                   "mnuViewLog"};
// Never switched off.
const QStringList kAlwaysOn = {"mnuTime",    "mnuTimer", "mnuHelp",    "mnuOverview",
                               "mnuOptions", "mnuEvent", "mnuPassword"};

class RestrictionsTest : public ProtectFixture {
 protected:
  RestrictionsTest() {
    context.table.rows = {Row{}, Row{}};
    for (Row& row : context.table.rows) {
      row.Set(kSlotDescription, QStringLiteral("item"));
      row.Set(kSlotType, kTypeEvent);
      row.Set(kSlotEnable, QStringLiteral("On"));
    }
    context.table.last_row_index = 1;
    context.protection[kProtectPassword] = HashOf(kPassword);
    window = std::make_unique<MainWindow>(context);
    commands = new ProtectionCommands(context, window.get());
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  bool Enabled(const QString& name) const {
    if (auto* action = window->findChild<QAction*>(name)) return action->isEnabled();
    if (auto* menu = window->findChild<QMenu*>(name)) return menu->menuAction()->isEnabled();
    if (auto* widget = window->findChild<QWidget*>(name)) return widget->isEnabled();
    ADD_FAILURE() << "no control " << name.toStdString();
    return false;
  }
  bool ListShown() const { return window->findChild<QWidget*>("picList")->isVisible(); }
  QAction* Action(const char* name) const {
    return window->findChild<QAction*>(QLatin1String(name));
  }

  void ProtectWith(const QList<int>& slots) {
    context.protection = DefaultProtectionRow();
    context.protection[kProtectPassword] = HashOf(kPassword);
    for (int slot : slots) {
      for (const SwitchWords& s : SwitchSlots()) {
        if (s.slot == slot) context.protection[slot] = s.restricted;
      }
    }
    context.protection_active = true;
    ApplyRestrictions(context, window.get());
  }

  // Everything is allowed again, and only Enter Password is off.
  void ExpectUnprotected() {
    for (const Restriction& r : Restrictions()) {
      for (const QString& name : r.controls) EXPECT_TRUE(Enabled(name)) << name.toStdString();
    }
    for (const QString& name : kProtectedOff + kAlwaysOn) {
      EXPECT_TRUE(Enabled(name)) << name.toStdString();
    }
    EXPECT_FALSE(Enabled("mnuEnterPassword"));
    EXPECT_TRUE(ListShown());
  }

  // Runs `answer` on the password prompt once it is open, from inside its modal loop. It looks
  // without waiting, so that a prompt opened later from a queued call is found too.
  // Answers every password prompt that opens from now on, until the next call: a prompt that
  // opens later than expected is then answered too, instead of waiting for a click forever.
  void WhenPromptOpens(std::function<void(PasswordDialog&)> answer) {
    answer_ = std::move(answer);
    if (prompt_watch_) return;
    prompt_watch_ = new QTimer(window.get());
    prompt_watch_->setInterval(5);
    QObject::connect(prompt_watch_, &QTimer::timeout, [this] {
      auto* prompt = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
      if (!prompt || !prompt->isVisible() || answering_) return;
      answering_ = true;
      answer_(*prompt);
      answering_ = false;
    });
    prompt_watch_->start();
  }
  static void TypeAndOk(PasswordDialog& prompt, const QString& text) {
    QTest::keyClicks(prompt.findChild<QLineEdit*>("txtPassword"), text);
    QTest::mouseClick(prompt.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  }
  static void Cancel(PasswordDialog& prompt) {
    QTest::mouseClick(prompt.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  }

  std::unique_ptr<MainWindow> window;
  ProtectionCommands* commands = nullptr;
  QTimer* prompt_watch_ = nullptr;
  std::function<void(PasswordDialog&)> answer_;
  bool answering_ = false;
};

TEST_F(RestrictionsTest, EachRestrictionSwitchesItsControlsAndOnlyThose) {
  ExpectUnprotected();  // the first activation applied the unprotected state
  for (const Restriction& r : Restrictions()) {
    SCOPED_TRACE(r.word.toStdString());
    ProtectWith({r.slot});
    for (const Restriction& other : Restrictions()) {
      for (const QString& name : other.controls) {
        EXPECT_EQ(Enabled(name), other.slot != r.slot) << name.toStdString();
      }
    }
    for (const QString& name : kProtectedOff) EXPECT_FALSE(Enabled(name)) << name.toStdString();
    for (const QString& name : kAlwaysOn) EXPECT_TRUE(Enabled(name)) << name.toStdString();
    EXPECT_TRUE(Enabled("mnuEnterPassword"));
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(window->isMinimized());

    context.protection_active = false;
    ApplyRestrictions(context, window.get());
    ExpectUnprotected();
  }
}

// The table the dialog, the words and the switching read: every command it names is one of the
// window's, and its words are the protection row's own.
TEST_F(RestrictionsTest, TheRestrictionTableNamesRealCommandsAndTheRowsWords) {
  QList<int> slots;
  for (const pendulix::Restriction& r : RestrictionTable()) {
    SCOPED_TRACE(r.caption.toStdString());
    slots.append(r.slot);
    for (const char* name : r.commands) {
      // At Login joins the window with the desktop integration, and is tested with it.
      if (QLatin1String(name) == QLatin1String(names::kAtLogin)) continue;
      Enabled(QLatin1String(name));  // fails on a stray name
    }
    bool found = false;
    for (const SwitchWords& s : SwitchSlots()) {
      if (s.slot != r.slot) continue;
      found = true;
      EXPECT_EQ(s.allowed, r.allowed);
      EXPECT_EQ(s.restricted, r.restricted);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(RestrictionOfSlot(r.slot), &r);
  }
  std::sort(slots.begin(), slots.end());
  EXPECT_EQ(slots, (QList<int>{kProtectFile, kProtectEdit, kProtectRun, kProtectList, kProtectSize,
                               kProtectIcon, kProtectExit}));
  EXPECT_EQ(RestrictionOfSlot(kProtectOnStartup), nullptr);
  EXPECT_EQ(RestrictionOfSlot(kProtectTimeout), nullptr);
}

// A command reached past its greyed item (a shortcut, the accessibility interface, a caller of
// its own) refuses by itself while its restriction is in force, and runs once it is lifted.
TEST_F(RestrictionsTest, EveryRestrictedCommandRefusesByItself) {
  int file_calls = 0;
  const auto count = [&file_calls](Context&) {
    ++file_calls;
    return false;
  };
  window->SetFileCommands({count, count, count, count});
  struct Case {
    const char* name;
    int slot;
    std::function<void()> run;
    std::function<bool()> ran;
  };
  const int rows = context.table.Count();
  const QString style = context.settings.window_style;
  const Case cases[] = {
      {"Open", kProtectFile, [&] { window->OpenFile(); }, [&] { return file_calls > 0; }},
      {"Save", kProtectFile, [&] { window->SaveFile(); }, [&] { return file_calls > 0; }},
      {"Save As", kProtectFile, [&] { window->SaveFileAs(); }, [&] { return file_calls > 0; }},
      {"Exit", kProtectExit, [&] { window->ExitProgram(); }, [&] { return file_calls > 0; }},
      {"Add", kProtectEdit, [&] { window->AddEvent(); },
       [&] { return context.table.Count() != rows; }},
      {"Startup Minimized", kProtectEdit, [&] { window->SetStartupStyle(true); },
       [&] { return context.settings.window_style != style; }},
      {"Startup Minimized item", kProtectEdit,
       [&] { Action("mnuMinimized")->activate(QAction::Trigger); },
       [&] { return context.settings.window_style != style; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file_calls = 0;
    ProtectWith({c.slot});
    c.run();
    EXPECT_FALSE(c.ran());
    EXPECT_EQ(context.table.Count(), rows);
    EXPECT_EQ(context.settings.window_style, style);
    if (QString::fromLatin1(c.name).startsWith("Startup")) {
      EXPECT_FALSE(Action("mnuMinimized")->isChecked()) << "the mark stays on the stored style";
    }
  }
  // Lifted, the same calls go through: the refusal came from the restriction.
  context.protection_active = false;
  ApplyRestrictions(context, window.get());
  file_calls = 0;
  window->OpenFile();
  EXPECT_EQ(file_calls, 1);
  window->AddEvent();
  EXPECT_EQ(context.table.Count(), rows + 1);
  window->SetStartupStyle(true);
  EXPECT_NE(context.settings.window_style, style);
}

TEST_F(RestrictionsTest, RestrictionWordsAreReadWithoutCaseAndEmptySlotsRestrict) {
  ProtectWith({});
  context.protection[kProtectRun] = QStringLiteral("alwrun");
  context.protection[kProtectExit] = QString();
  ApplyRestrictions(context, window.get());
  EXPECT_TRUE(Enabled("mnuRun"));
  EXPECT_FALSE(Enabled("mnuExit"));
  EXPECT_FALSE(Enabled("Command1_2"));
}

TEST_F(RestrictionsTest, TheHiddenListKeepsItsHeaderButtons) {
  ProtectWith({kProtectList});
  EXPECT_FALSE(ListShown());
  EXPECT_TRUE(window->findChild<QWidget*>("lstbtn")->isVisible());
  context.protection_active = false;
  ApplyRestrictions(context, window.get());
  EXPECT_TRUE(ListShown());
}

// Hidden, the list has no cells to read (a screen reader reads cells whatever the pixels do),
// and the keys that move the selection leave no trace of an item's type in the captions.
TEST_F(RestrictionsTest, TheHiddenListShowsNoItemAnywhere) {
  context.table.rows[1].Set(kSlotType, kTypeAlarm);
  window->RefillList();
  EventListView* list = window->ListView();
  auto* button = window->findChild<QPushButton*>("Command1_0");
  auto* event_menu = window->findChild<QMenu*>("mnuEvent");
  const QString plain_button = button->text();
  const QString plain_title = event_menu->title();
  list->SelectLine(0);
  window->NextRuns();
  ASSERT_NE(window->NextRunsView(), nullptr);
  EXPECT_TRUE(window->NextRunsView()->isVisible());

  ProtectWith({kProtectList});
  EXPECT_FALSE(window->NextRunsView()->isVisible()) << "Next Runs still names the items";
  EXPECT_EQ(list->model()->rowCount(), 0);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(button->text(), plain_button);
  EXPECT_EQ(event_menu->title(), plain_title);
  EXPECT_FALSE(Enabled("mnuNextRuns"));

  context.protection_active = false;
  ApplyRestrictions(context, window.get());
  EXPECT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(list->model()->index(1, kColumnDescription).data().toString(), "item");
}

// A window the window manager never activates (a slow start, another window has the focus)
// must not show its list or take commands until someone clicks it. The show alone is sent, as
// the offscreen platform of these tests activates every window it shows.
TEST_F(RestrictionsTest, ProtectionHoldsFromTheFirstShowWithoutAnActivation) {
  context.protection = DefaultProtectionRow();
  context.protection[kProtectPassword] = HashOf(kPassword);
  context.protection[kProtectList] = w::kHideList;
  context.protection[kProtectRun] = w::kDisableRun;
  context.protection_active = true;
  MainWindow unfocused(context);
  new ProtectionCommands(context, &unfocused);
  QShowEvent shown;
  QCoreApplication::sendEvent(&unfocused, &shown);
  EXPECT_TRUE(WaitUntil(
      [&] {
        return unfocused.findChild<QWidget*>("picList")->isHidden() &&
               !unfocused.findChild<QAction*>("mnuRun")->isEnabled();
      },
      3000));
}

TEST_F(RestrictionsTest, StayMinimizedMinimizesAndLiftingLeavesTheWindowAsItIs) {
  ProtectWith({kProtectSize});
  EXPECT_TRUE(window->isMinimized());
  context.protection_active = false;
  ApplyRestrictions(context, window.get());
  EXPECT_TRUE(window->isMinimized());
}

TEST_F(RestrictionsTest, MakeInvisibleHidesOurWindowThroughTheDesktopUntilProtectionIsLifted) {
  const WindowHandle other = windows_.AddWindow("Pendulix", 1);  // another program's
  const WindowHandle ours = windows_.AddWindow("Pendulix", QCoreApplication::applicationPid());
  ProtectWith({kProtectIcon});
  EXPECT_TRUE(context.window_hidden);
  EXPECT_TRUE(windows_.Find(ours)->hidden);
  EXPECT_FALSE(windows_.Find(other)->hidden);
  // Hidden to Qt too, and nothing in it runs: not Time, not even Enter Password.
  EXPECT_FALSE(window->isVisible());
  for (const char* name : {"mnuTime", "mnuTimer", "mnuEnterPassword", "mnuOverview"}) {
    EXPECT_FALSE(Enabled(QLatin1String(name))) << name;
  }
  ApplyRestrictions(context, window.get());  // a second run does not hide twice
  EXPECT_TRUE(windows_.Find(ours)->hidden);
  EXPECT_FALSE(Enabled("mnuEnterPassword")) << "a second run switched a command on";

  context.protection_active = false;
  ApplyRestrictions(context, window.get());
  EXPECT_FALSE(context.window_hidden);
  EXPECT_FALSE(windows_.Find(ours)->hidden);
  EXPECT_TRUE(window->isVisible());
  ExpectUnprotected();
}

TEST_F(RestrictionsTest, SecureAsksThenEnterPasswordLiftsEveryRestriction) {
  const QList<int> all = {kProtectFile, kProtectEdit, kProtectRun, kProtectList, kProtectExit};
  ProtectWith(all);
  context.protection_active = false;
  ApplyRestrictions(context, window.get());

  // No: nothing changes.
  Action("mnuSecure")->trigger();
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0].title, "Enable Password Protection");
  EXPECT_EQ(host.questions[0].text,
            "Are you SURE?  Selecting \"YES\" will immediately enable the password protection "
            "options specified in the \"Password Options\" dialog.");
  EXPECT_EQ(host.questions[0].buttons, Buttons::kYesNo);
  EXPECT_EQ(host.questions[0].icon, Icon::kQuestion);
  EXPECT_FALSE(host.questions[0].default_first);
  EXPECT_FALSE(context.protection_active);

  host.answers = {Answer::kYes};
  Action("mnuSecure")->trigger();
  EXPECT_TRUE(context.protection_active);
  for (const Restriction& r : Restrictions()) {
    for (const QString& name : r.controls) EXPECT_FALSE(Enabled(name)) << name.toStdString();
  }
  EXPECT_FALSE(ListShown());
  EXPECT_TRUE(Enabled("mnuEnterPassword"));

  // A wrong password and Cancel leave it protected; the right one lifts everything.
  WhenPromptOpens([](PasswordDialog& prompt) { Cancel(prompt); });
  Action("mnuEnterPassword")->trigger();
  EXPECT_TRUE(context.protection_active);
  EXPECT_FALSE(Enabled("mnuAdd"));
  WhenPromptOpens([](PasswordDialog& prompt) { TypeAndOk(prompt, kPassword); });
  Action("mnuEnterPassword")->trigger();
  EXPECT_FALSE(context.protection_active);
  ExpectUnprotected();
}

TEST_F(RestrictionsTest, EditingFromTheListOrTimeAsksForThePassword) {
  ProtectWith({kProtectEdit});
  EventListView* list = window->ListView();
  int asked = 0;
  WhenPromptOpens([&](PasswordDialog& prompt) {
    ++asked;
    Cancel(prompt);
  });
  list->ActivateColumn(1);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(context.protection_active);
  EXPECT_FALSE(Enabled("mnuProperties"));

  WhenPromptOpens([&](PasswordDialog& prompt) {
    ++asked;
    TypeAndOk(prompt, kPassword);
  });
  Action("mnuTime")->trigger();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(context.protection_active);
  ExpectUnprotected();
}

TEST_F(RestrictionsTest, CtrlF4ReleasedInTheMainWindowAsksForThePassword) {
  ProtectWith({kProtectRun});
  bool asked = false;
  WhenPromptOpens([&](PasswordDialog& prompt) {
    asked = true;
    TypeAndOk(prompt, kPassword);
  });
  // The key goes where the focus is, as a real one does.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  ASSERT_EQ(focus->window(), window.get());
  QTest::keyRelease(focus, Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !context.protection_active; }));
  EXPECT_TRUE(Enabled("mnuRun"));

  // Unprotected, the keys do nothing.
  asked = false;
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
  QTest::keyRelease(focus, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Restoring the window while it must stay minimized asks first; a refusal minimizes it again.
TEST_F(RestrictionsTest, RestoringUnderStayMinimizedAsksForThePassword) {
  ProtectWith({kProtectSize});
  ASSERT_TRUE(window->isMinimized());

  bool asked = false;
  WhenPromptOpens([&](PasswordDialog& prompt) {
    asked = true;
    Cancel(prompt);
  });
  window->showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }));
  EXPECT_TRUE(context.protection_active);

  // During start-up nobody is asked, and the window goes back to minimized all the same.
  context.startup_flag = true;
  asked = false;
  window->showNormal();
  QApplication::processEvents();
  EXPECT_FALSE(asked);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }));
  EXPECT_FALSE(asked);
  context.startup_flag = false;
  window->showMinimized();

  WhenPromptOpens([&](PasswordDialog& prompt) {
    asked = true;
    TypeAndOk(prompt, kPassword);
  });
  window->showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !context.protection_active; }));
  EXPECT_FALSE(window->isMinimized());
  ExpectUnprotected();
}

}  // namespace
}  // namespace pendulix::testing
