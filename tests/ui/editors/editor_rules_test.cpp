// The decisions of the task, alarm and multi-list editors, without a dialog.
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include "desktop/fake/fake_process_services.h"
#include "run/alarm.h"
#include "run/multi_list.h"
#include "run/task_run.h"
#include "support/print_qstring.h"
#include "ui/editors/alarm_editor_rules.h"
#include "ui/editors/multi_editor_rules.h"
#include "ui/editors/task_editor_rules.h"
#include "ui/editors/task_words.h"

namespace pendulix {
namespace {

// ---- Task editor ---------------------------------------------------------------------------

TEST(TaskEditorRules, FunctionSlotChoosesTheOptionAndTheOptionItsWord) {
  // `stored` is the word written back for the chosen option. It differs from `slot` where the slot
  // holds no exact function word.
  struct Case {
    QString slot;
    TaskOption option;
    QString stored;
  };
  const Case cases[] = {
      {"ExitWin", TaskOption::kExitRestart, "ExitWin"},
      {"SendKey", TaskOption::kSendKeystrokes, "SendKey"},
      {"RunCPLA", TaskOption::kRunControlPanel, "RunCPLA"},
      {"", TaskOption::kRunControlPanel, "RunCPLA"},         // never set: a settings page
      {"sendkey", TaskOption::kRunControlPanel, "RunCPLA"},  // compared exactly
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OptionForFunction(c.slot), c.option) << c.slot.toStdString();
    EXPECT_EQ(FunctionWord(OptionForFunction(c.slot)), c.stored) << c.slot.toStdString();
  }
}

// Which controls each option shows, with which captions and entries.
TEST(TaskEditorRules, EachOptionShowsItsOwnControls) {
  // Every mode and every panel, by their stored words, whatever this desktop offers.
  const QStringList modes{"Log Off Windows", "Shut Down Windows", "Reboot Windows",
                          "Power Off System", "Exit Pendulix"};
  const QStringList applets = AppletNames();
  // An assertion, because the control panel case below compares its choices with this whole list.
  ASSERT_EQ(applets.size(), 14);
  // The four flags say which groups of controls are visible. A caption or list that belongs to a
  // hidden group is expected to be empty.
  struct Case {
    TaskOption option;
    bool choice, delay, window, keys;
    QString choice_caption, delay_caption;
    QStringList choices;
    int delay_count;
    QString first_delay, last_delay;
  };
  // Keystrokes offer 13 delays from "01" to "960". The settings panel uses the same list for its
  // tabs: "Default" and then 1 to 20, which makes 21 entries.
  const Case cases[] = {
      {TaskOption::kExitRestart, true, false, false, false, "Exit Mode", "", modes, 0, "", ""},
      {TaskOption::kSendKeystrokes,
       false,
       true,
       true,
       true,
       "",
       "Delay                   Seconds",
       {},
       13,
       "01",
       "960"},
      {TaskOption::kRunControlPanel, true, true, false, true, "Settings Panel", "Tab #", applets,
       21, "Default", "20"},
  };
  for (const Case& c : cases) {
    const TaskOptionView view = ViewFor(c.option);
    // A scoped enum does not print by itself, so failures name the option by its number.
    const int option = static_cast<int>(c.option);
    EXPECT_EQ(view.choice_shown, c.choice) << option;
    EXPECT_EQ(view.delay_shown, c.delay) << option;
    EXPECT_EQ(view.window_shown, c.window) << option;
    EXPECT_EQ(view.keys_shown, c.keys) << option;
    EXPECT_EQ(view.choice_caption, c.choice_caption) << option;
    EXPECT_EQ(view.delay_caption, c.delay_caption) << option;
    EXPECT_EQ(view.choices, c.choices) << option;
    ASSERT_EQ(view.delays.size(), c.delay_count) << option;
    // The exit option has no delays, and calling front() or back() on an empty list is undefined.
    if (c.delay_count == 0) continue;
    EXPECT_EQ(view.delays.front(), c.first_delay) << option;
    EXPECT_EQ(view.delays.back(), c.last_delay) << option;
  }
}

// The fallback differs by list: an unknown exit mode selects entry 4, an unknown panel or delay
// selects entry 0.
TEST(TaskEditorRules, ListsSelectTheStoredEntryOrTheFirst) {
  const QStringList modes = ExitModes();
  const QStringList applets = AppletNames();
  const TaskOption exit = TaskOption::kExitRestart;
  const TaskOption panel = TaskOption::kRunControlPanel;
  EXPECT_EQ(ChoiceIndex(exit, modes, "Shut Down Windows"), 1);
  EXPECT_EQ(ChoiceIndex(exit, modes, "Exit Pendulix"), 4);
  // A new task, or a word that is no mode: "Exit Pendulix", never an end of the session.
  EXPECT_EQ(ChoiceIndex(exit, modes, "exit pendulix"), 4);
  EXPECT_EQ(ChoiceIndex(exit, modes, ""), 4);
  // A panel name can be left in the slot by another option. It is no exit mode, so it falls back
  // like any other unknown word.
  EXPECT_EQ(ChoiceIndex(exit, modes, "Display Properties"), 4);
  // With no entries there is nothing to fall back to, and -1 is Qt's index for no selection.
  EXPECT_EQ(ChoiceIndex(exit, {}, "Exit Pendulix"), -1);
  EXPECT_EQ(ChoiceIndex(panel, applets, "Add/Remove Programs"), 12);
  EXPECT_EQ(ChoiceIndex(panel, applets, "Exit Pendulix"), 0);

  struct Case {
    TaskOption option;
    QString slot;
    int index;
  };
  // Keystroke delays are matched as text: "05" is the third entry, index 2, but "5" matches none.
  // Tabs are matched by number: "05" gives index 5 because "Default" takes index 0. Numbers
  // outside 1 to 20, such as 21 and -3, give "Default".
  const Case cases[] = {
      {TaskOption::kSendKeystrokes, "05", 2},
      {TaskOption::kSendKeystrokes, "960", 12},
      {TaskOption::kSendKeystrokes, "07", 0},  // not offered: "01"
      {TaskOption::kSendKeystrokes, "5", 0},
      {TaskOption::kRunControlPanel, "05", 5},  // a delay becomes the tab of its number
      {TaskOption::kRunControlPanel, "20", 20},
      {TaskOption::kRunControlPanel, "21", 0},
      {TaskOption::kRunControlPanel, "960", 0},
      {TaskOption::kRunControlPanel, "Default", 0},
      {TaskOption::kRunControlPanel, "", 0},
      {TaskOption::kRunControlPanel, "-3", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DelayIndex(c.option, c.slot), c.index) << c.slot.toStdString();
  }
}

// The one table between the stored words and the shown texts: every stored word has a text of
// its own, each text gives its word back, and a word of neither table stays as it is.
TEST(TaskWords, EveryStoredWordHasItsOwnShownTextBothWays) {
  // Stored word first, shown text second, in the order of the table. The stored words are what
  // rows hold, so a new shown text must not change them.
  const std::pair<const char*, const char*> exit_modes[] = {
      {"Log Off Windows", "Log Out"},     {"Shut Down Windows", "Shut Down"},
      {"Reboot Windows", "Restart"},      {"Power Off System", "Power Off"},
      {"Exit Pendulix", "Exit Pendulix"},
  };
  // The loop indexes the table by the length of this list, so a shorter table must stop the test
  // here.
  ASSERT_EQ(ExitModeWords().size(), std::size(exit_modes));
  for (size_t i = 0; i < std::size(exit_modes); ++i) {
    EXPECT_EQ(ExitModeWords()[i].stored, exit_modes[i].first);
    EXPECT_EQ(ShownTaskWord(exit_modes[i].first), exit_modes[i].second);
    EXPECT_EQ(StoredTaskWord(exit_modes[i].second), exit_modes[i].first);
  }
  // The editor's lists and the word tables must agree in both content and order.
  EXPECT_EQ(StoredWords(ExitModeWords()), ExitModes());
  EXPECT_EQ(StoredWords(AppletWords()), AppletNames());
  EXPECT_EQ(ShownTaskWord("Control Panel"), "Settings");
  EXPECT_EQ(ShownTaskWord("Date/Time Properties"), "Date & Time");
  // One set for both tables, because StoredTaskWord gets only the text and not the table it came
  // from. A text used in both could not be turned back into the right word.
  QSet<QString> shown;
  for (const auto* table : {&ExitModeWords(), &AppletWords()}) {
    for (const TaskWord& word : *table) {
      SCOPED_TRACE(word.stored.toStdString());
      EXPECT_FALSE(word.shown.isEmpty());
      EXPECT_FALSE(shown.contains(word.shown)) << "shown twice";
      shown.insert(word.shown);
      // The round trip must end at the same word, or opening a task and pressing OK would change
      // what it stores.
      EXPECT_EQ(StoredTaskWord(ShownTaskWord(word.stored)), word.stored);
      EXPECT_FALSE(word.help.isEmpty());
    }
  }
  // Delays such as "01" and "Default" are in neither table and must come through unchanged, as
  // must an empty or unknown word.
  for (const char* other : {"", "Hibernate", "01", "Default"}) {
    EXPECT_EQ(ShownTaskWord(other), other);
    EXPECT_EQ(StoredTaskWord(other), other);
  }
}

TEST(TaskEditorRules, HelpFollowsTheChosenOption) {
  // A TaskHelp holds either a code, marked by true, or the sentence itself. Keystroke tasks use
  // codes for the delay and keys controls, the other options use sentences.
  const TaskHelp l5{true, "L5"}, t4{true, "T4"}, t5{true, "T5"};
  EXPECT_EQ(DelayLabelHelp(TaskOption::kSendKeystrokes), l5);
  EXPECT_EQ(DelayListHelp(TaskOption::kSendKeystrokes), l5);
  // The label and the box of the keys have different codes, whereas the delay label and its list
  // share one.
  EXPECT_EQ(KeysLabelHelp(TaskOption::kSendKeystrokes), t5);
  EXPECT_EQ(KeysBoxHelp(TaskOption::kSendKeystrokes), t4);
  // The exit option hides these controls, yet it gives the same help as the settings panel.
  for (const TaskOption other : {TaskOption::kExitRestart, TaskOption::kRunControlPanel}) {
    EXPECT_FALSE(DelayLabelHelp(other).is_code);
    EXPECT_TRUE(DelayLabelHelp(other).value.endsWith("use keystrokes to change the tab."));
    EXPECT_TRUE(DelayListHelp(other).value.endsWith("opens the panel at its first page."));
    EXPECT_EQ(KeysLabelHelp(other).value,
              "Keystrokes to send to the settings panel selected above");
    EXPECT_TRUE(KeysBoxHelp(other).value.endsWith("enlarged keystroke editing window."));
  }
  EXPECT_EQ(ChoiceHelp(TaskOption::kExitRestart).value, "Exit Method");
  EXPECT_EQ(ChoiceHelp(TaskOption::kRunControlPanel).value, "Settings panel to open");
  EXPECT_EQ(OptionButtonHelp(TaskOption::kSendKeystrokes).value,
            "Task function : Send keystrokes to any open program window.");
  // Each entry its own sentence, by its word, wherever it stands in the list.
  EXPECT_EQ(ChoiceEntryHelp("Exit Pendulix").value, "\"Exit Pendulix\" exits Pendulix.");
  // The entry is looked up by its stored word, but the sentence speaks of "Restart", the text that
  // the user sees.
  EXPECT_EQ(ChoiceEntryHelp("Reboot Windows").value,
            "\"Restart\" shuts the system down, then restarts your computer.");
  EXPECT_EQ(ChoiceEntryHelp("Log Off Windows").value,
            "\"Log Out\" ends your desktop session and goes back to the login screen.");
  // No word, no help: the result is empty and not the sentence of some other entry.
  EXPECT_EQ(ChoiceEntryHelp("").value, "");
}

// ---- Alarm editor --------------------------------------------------------------------------

// Every entry stores the code whose features the alarm window gives its name.
TEST(AlarmEditorRules, StyleListStoresTheCodesTheAlarmWindowReads) {
  struct Case {
    QString name;
    AlarmFeatures features;  // on top, flashing, looped wave
  };
  // The order here is the order of the list on screen, and it is checked by position. Inserting or
  // moving an entry in the list therefore means changing this table too.
  const Case expected[] = {
      {"Simple", {false, false, false}},        {"Flashing", {false, true, false}},
      {"Loop Wave", {false, false, true}},      {"Flash/Loop Wave", {false, true, true}},
      {"Always On Top", {true, false, false}},  {"OnTop/Flash", {true, true, false}},
      {"OnTop/Loop Wave", {true, false, true}}, {"OnTop/Flash/Loop", {true, true, true}},
  };
  const std::vector<AlarmStyleEntry>& list = AlarmStyleList();
  ASSERT_EQ(list.size(), std::size(expected));
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].name, expected[i].name) << i;
    // The features come from the code that the alarm window uses, not from the editor, so a code
    // stored under the wrong name fails here.
    EXPECT_EQ(AlarmFeaturesOf(list[i].code), expected[i].features) << list[i].name.toStdString();
    // Looking a code up must lead back to its own entry. This also proves that no two entries
    // share a code, since the lookup could return only one of them.
    EXPECT_EQ(AlarmStyleIndex(list[i].code), static_cast<int>(i));
  }
  // Codes are compared as text, so "07" is not "7". Whatever is not found selects entry 0,
  // "Simple".
  for (const QString unknown : {"", "8", "07", "x"}) {
    EXPECT_EQ(AlarmStyleIndex(unknown), 0) << unknown.toStdString();
  }
}

// ---- Multi-list editor -------------------------------------------------------------------------

TEST(MultiEditorRules, KindPositionsAreTheStoredCodes) {
  EXPECT_EQ(KindNames(ConditionSide::kStart).size(), 6);
  // The cancel side has this one extra kind in front, so every kind both sides share stands one
  // place later there: Window Exists is 0 on the start side and 1 on the cancel side, Disk Space 5
  // and 6.
  EXPECT_EQ(KindNames(ConditionSide::kCancel).value(0), "Event Error");
  EXPECT_EQ(KindAt(ConditionSide::kStart, 0), ConditionKind::kWindowExists);
  EXPECT_EQ(KindAt(ConditionSide::kCancel, 1), ConditionKind::kWindowExists);
  EXPECT_EQ(KindAt(ConditionSide::kStart, 5), ConditionKind::kDiskSpace);
  EXPECT_EQ(KindAt(ConditionSide::kCancel, 6), ConditionKind::kDiskSpace);
  struct Case {
    QString slot;
    int start, cancel;
  };
  // The same number can mean different kinds: "5" is Disk Space for the start side but Virt Memory
  // for the cancel side. "6" exists only on the cancel side, and the start side falls back to 0.
  // An empty, negative or too large value gives 0 on both.
  const Case cases[] = {{"5", 5, 5}, {"6", 0, 6}, {"7", 0, 0}, {"", 0, 0}, {"-1", 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(KindPosition(ConditionSide::kStart, c.slot), c.start) << c.slot.toStdString();
    EXPECT_EQ(KindPosition(ConditionSide::kCancel, c.slot), c.cancel) << c.slot.toStdString();
  }
  EXPECT_EQ(ComparePosition("1"), 1);
  EXPECT_EQ(ComparePosition("0"), 0);
  // There are two positions, and anything but "1" selects the first.
  EXPECT_EQ(ComparePosition("2"), 0);
}

// Every kind of either side: its value field and the help of its list and its value box.
TEST(MultiEditorRules, EveryKindHasItsFieldsAndComposedHelp) {
  const QString start = "Only run this event list if ";
  const QString cancel = "Cancel running this event list if ";
  const QString below = " as specified below.";
  // `position` is the place in the list of that side. `text` tells whether the search text box is
  // shown, and `maximum` is 0 for kinds that take no amount. `box_help_at_least` is the help of
  // the value box when the amount is a minimum.
  struct Case {
    ConditionSide side;
    int position;
    QString caption;
    ValueKind value;
    bool text;
    int maximum;
    QString list_help;
    QString box_help_at_least;
  };
  const ConditionSide s = ConditionSide::kStart, c = ConditionSide::kCancel;
  const QString window = "Double-click to select Window Title from current running programs.";
  const QString phys = "Enter PHYSICAL memory amount minimum (in Megabytes)";
  const QString virt = "Enter VIRTUAL memory amount minimum (in Megabytes)";
  const QString disk = "Enter disk space minimum (in Megabytes)";
  // All six start kinds and all seven cancel kinds are listed, so a new kind needs a line for each
  // side that offers it. Both sides share the layout of a kind; only the list help depends on the
  // side.
  const Case cases[] = {
      {s, 0, "Window Title", ValueKind::kTitle, false, 0, start + "Window Exists" + below, window},
      {s, 1, "File Name", ValueKind::kFile, false, 0, start + "File Exists" + below,
       "Double-click to select program"},
      {s, 2, "File", ValueKind::kFile, true, 0, start + "File Contains text " + below,
       "Double-click to select file"},
      {s, 3, "Phys Memory (MB)", ValueKind::kAmount, false, 256, start + "Phys Memory" + below,
       phys},
      {s, 4, "Virt Memory (MB)", ValueKind::kAmount, false, 256, start + "Virt Memory" + below,
       virt},
      {s, 5, "Disk Free (Meg)", ValueKind::kAmount, false, 10000, start + "Disk Space" + below,
       disk},
      {c, 0, "", ValueKind::kNone, false, 0, cancel + "any event error occurs.", ""},
      {c, 1, "Window Title", ValueKind::kTitle, false, 0, cancel + "Window Exists" + below, window},
      {c, 2, "File Name", ValueKind::kFile, false, 0, cancel + "File Exists" + below,
       "Double-click to select program"},
      {c, 3, "File", ValueKind::kFile, true, 0, cancel + "File Contains text" + below,
       "Double-click to select file"},
      {c, 4, "Phys Memory (MB)", ValueKind::kAmount, false, 256, cancel + "Phys Memory" + below,
       phys},
      {c, 5, "Virt Memory (MB)", ValueKind::kAmount, false, 256, cancel + "Virt Memory" + below,
       virt},
      {c, 6, "Disk Free (Meg)", ValueKind::kAmount, false, 10000, cancel + "Disk Space" + below,
       disk},
  };
  for (const Case& k : cases) {
    const ConditionKind kind = KindAt(k.side, k.position);
    const KindLayout layout = LayoutOf(kind);
    // Names the side and the position, since a caption such as "File" occurs on both sides and
    // would not tell which case failed.
    const std::string what = (k.side == s ? "start " : "cancel ") + std::to_string(k.position);
    EXPECT_EQ(layout.value_caption, k.caption) << what;
    EXPECT_EQ(layout.value, k.value) << what;
    EXPECT_EQ(layout.text_shown, k.text) << what;
    EXPECT_EQ(layout.maximum, k.maximum) << what;
    EXPECT_EQ(KindListHelp(k.side, kind), k.list_help) << what;
    EXPECT_EQ(ValueBoxHelp(kind, false), k.box_help_at_least) << what;
    // Only amounts can be compared both ways. The help for an upper limit is the same sentence
    // with "minimum" turned into "maximum", so it is derived here instead of being listed again.
    // replace() changes `at_most` in place, which is why it is a copy.
    if (k.value == ValueKind::kAmount) {
      QString at_most = k.box_help_at_least;
      EXPECT_EQ(ValueBoxHelp(kind, true), at_most.replace("minimum", "maximum")) << what;
    }
  }
  // Disk space runs to 10000 and memory to 256, and the steps of disk space are ten times larger
  // to match.
  EXPECT_EQ(LayoutOf(ConditionKind::kDiskSpace).small_step, 10);
  EXPECT_EQ(LayoutOf(ConditionKind::kDiskSpace).large_step, 100);
  EXPECT_EQ(LayoutOf(ConditionKind::kPhysMemory).small_step, 1);
  EXPECT_EQ(LayoutOf(ConditionKind::kPhysMemory).large_step, 10);
}

TEST(MultiEditorRules, AmountsAreKeptWithinTheKindsRange) {
  struct Case {
    QString typed;
    int maximum;
    QString stored;
  };
  // Amounts are held between 1 and the maximum: "300" becomes "256", while "0" and "-5" become
  // "1". Text without a number, or none at all, also becomes "1". "12MB" is within the range and
  // keeps its unit, so what is stored need not be a bare number.
  const Case cases[] = {
      {"300", 256, "256"}, {"0", 256, "1"},           {"x", 256, "1"},
      {"-5", 256, "1"},    {"128", 256, "128"},       {"12MB", 256, "12MB"},  // as typed
      {"256", 256, "256"}, {"10001", 10000, "10000"}, {"", 10000, "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredAmount(c.typed, c.maximum), c.stored) << c.typed.toStdString();
  }
}

TEST(MultiEditorRules, SummariesNameWhatAnItemDoes) {
  // Slot 0 means "no slot given" here, so this helper cannot set the description, which is slot 0.
  // Rows that need one must be filled by hand.
  auto row = [](const QString& type, int slot = 0, const QString& value = {}, int slot2 = 0,
                const QString& value2 = {}) {
    Row r;
    r.Set(kSlotType, type);
    if (slot) r.Set(slot, value);
    if (slot2) r.Set(slot2, value2);
    return r;
  };
  struct Case {
    Row row;
    // No value means that the row has no summary at all, which is different from an empty text.
    std::optional<QString> summary;
  };
  // The type word is compared exactly here: "event" gets no summary, although the opener accepts
  // type words in any case. An Event without a program falls back to its type word.
  const Case cases[] = {
      {row("Event", kSlotProgramFile, "gedit"), "Runs gedit"},
      {row("Event"), "Event"},
      {row("Alarm"), "Alarm"},
      {row("Task", kSlotTaskFunction, "ExitWin", kSlotTaskArgument, "Reboot Windows"),
       "Reboot Windows"},
      {row("Task", kSlotTaskFunction, "SendKey", kSlotTargetTitle, "xterm"), "SendKeys to xterm"},
      {row("Task", kSlotTaskFunction, "RunCPLA"), "SendKeys"},
      {row("Multi"), "Multi"},
      {row("event"), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemSummary(c.row), c.summary) << c.row[kSlotType].toStdString();
  }
  EventTable table;
  // A new table already has row 0, so it can be filled without adding one.
  table.rows[0].Set(kSlotDescription, "Backup");
  EXPECT_EQ(MemberEntryText(table, 0), "Backup");
  // A list may refer to a row that is not in the table. The entry then shows the row's index, so
  // the user can still see and remove it.
  EXPECT_EQ(MemberEntryText(table, 12), "#12 (missing)");
}

// A row switched from Event keeps its program there; its search text box starts empty.
TEST(MultiEditorRules, FileBoxesShowOnlyFilesThatAreThere) {
  FakeProcessServices processes;
  // The only file there is. The start side names it as LIST.TXT, which is found regardless of case
  // and shown in the spelling of the row. The cancel side names gone.txt, which does not exist, so
  // its box stays empty.
  processes.AddFile("/data/list.txt");
  Row buffer;
  buffer.Set(kSlotStartFolder, "/data/");
  buffer.Set(kSlotStartFile, "LIST.TXT");
  buffer.Set(kSlotCancelFolder, "/data/");
  buffer.Set(kSlotCancelFile, "gone.txt");
  buffer.Set(kSlotStartText, "needle");
  buffer.Set(kSlotCancelText, "other");
  EXPECT_EQ(FileBoxText(processes, ConditionSide::kStart, buffer), "LIST.TXT");
  EXPECT_EQ(FileBoxText(processes, ConditionSide::kCancel, buffer), "");
  EXPECT_EQ(SearchBoxText(processes, ConditionSide::kStart, buffer), "needle");
  // The search text does not depend on the condition's own file: it is shown even though gone.txt
  // is missing.
  EXPECT_EQ(SearchBoxText(processes, ConditionSide::kCancel, buffer), "other");
  // From here on the program slots name an existing file, as in a row that used to be an Event.
  // That empties the search boxes of both sides, although the texts are still in the buffer.
  buffer.Set(kSlotProgramFolder, "/data/");
  buffer.Set(kSlotProgramFile, "list.txt");
  EXPECT_EQ(SearchBoxText(processes, ConditionSide::kStart, buffer), "");
  EXPECT_EQ(SearchBoxText(processes, ConditionSide::kCancel, buffer), "");
}

}  // namespace
}  // namespace pendulix
