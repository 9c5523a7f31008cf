#pragma once

#include <QString>

#include "store/context.h"
#include "store/event_table.h"
#include "store/host.h"

namespace pendulix {

class Runners;

// The questions of the list commands: Yes and No, the question icon, No the default.
// Run Now names the row by its description, or by its type and number when it has none yet
// ("Task #4" for an unnamed "New Event" in row 4).
Question RunNowQuestion(const Row& row, int row_index);
Question PasteQuestion(const Row& copied, const Row& target);
Question RemoveQuestion(const Row& row);
Question ClearQuestion(const Row& row);

// The commands that change or run the selected row of the event table. They work on table rows;
// the main window turns its selected line into a row and refreshes the list afterwards. Add,
// Remove, Paste and Clear mark the table changed, so that leaving the program offers to save
// them.
class ListCommands {
 public:
  explicit ListCommands(Context& context) : context_(context) {}

  // The runners Run Now hands a row to: the same ones the due check uses.
  void SetRunners(Runners* runners) { runners_ = runners; }

  // Copy: the row's 30 slots into the copy buffer (never the system clipboard).
  void Copy(int row);
  // Paste: after the question, the copy buffer over the row, which then has a known type and
  // is "On" or "Off". True when pasted.
  bool Paste(int row);
  // Add: a blank "New Event" row right after `row`; the later rows move down by one.
  void Add(int row);
  // Remove: after the question, the row goes and the later rows move up. The only row stays.
  // True when the user said Yes.
  bool Remove(int row);
  // Clear: after the question, the row is emptied to a blank "Event", "Off". True when cleared.
  bool Clear(int row);
  // `RunSelectedEvent`: after the question (asked even when the row does not ask for one, and
  // for a row that is switched off), the row runs by its type. `hold_window` is called with
  // true before the run and false after it, to keep the main window from taking commands.
  // True when the user said Yes.
  bool RunSelectedEvent(int row, const std::function<void(bool hold)>& hold_window = {});
  // The run itself, without the question: Run Now after its Yes, and a run asked for from
  // outside the window. The scheduler is held busy meanwhile.
  void RunRow(int row, const std::function<void(bool hold)>& hold_window = {});

  const Row& CopyBuffer() const { return copy_buffer_; }

 private:
  // Paste and Clear leave a row of a known type, "On" or "Off".
  static void NormaliseTypeAndEnable(Row& row);

  Context& context_;
  Runners* runners_ = nullptr;
  Row copy_buffer_;
};

}  // namespace pendulix
