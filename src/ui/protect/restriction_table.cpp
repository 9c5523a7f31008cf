/*
 * Holds the fixed rows that tie a protection slot to its words, its check box text and the
 * commands it takes away, with lookups over them. ApplyRestrictions walks the rows to switch
 * commands by objectName, and a command can ask RestrictionRefuses again when it is triggered. The
 * rows never change; what is in force comes from the context's protection row and its active flag.
 */
#include "ui/protect/restriction_table.h"

#include "protect/protection_row.h"
#include "ui/main_window/main_window_names.h"

namespace pendulix {

namespace w = protect_words;

// Built on the first call and kept for the whole run, so pointers into it stay good. Fields are
// filled by position, the allowed word before the restricted one; swapped, they would still
// compile. The rows for kProtectSize and kProtectIcon name no commands because ApplyRestrictions
// minimizes or hides the window itself.
const QList<Restriction>& RestrictionTable() {
  static const QList<Restriction> kTable = {
      {kProtectFile,
       w::kAllowFile,
       w::kDisableFile,
       QStringLiteral(" Disable all file commands"),
       QStringLiteral("Keeps user from opening or saving event data files"),
       // The items as well as their menu: a greyed menu alone would leave Ctrl+O working.
       {names::kFileMenu, names::kOpen, names::kSave, names::kSaveAs}},
      {kProtectEdit,
       w::kAllowEdit,
       w::kDisableEdit,
       QStringLiteral(" Disable all edit commands"),
       QStringLiteral("Keeps user from editing event data."),
       // The Startup submenu's items too: a screen reader reaches them inside a greyed submenu.
       // The Log File submenu's items are off in any protected state.
       {names::kEditButton, names::kProperties, names::kCopy, names::kPaste, names::kAdd,
        names::kRemove, names::kClear, names::kStartupMenu, names::kStartupNormal,
        names::kStartupMinimized, names::kAtLogin, names::kLogFileMenu, names::kPopProperties,
        names::kPopEditName, names::kPopAdd, names::kPopCopy, names::kPopRemove, names::kPopPaste}},
      {kProtectRun,
       w::kAllowRun,
       w::kDisableRun,
       QStringLiteral(" Disable run (now) event"),
       QStringLiteral("Disables manual event execution (events still run on timer)"),
       {names::kRunNowButton, names::kRun, names::kPopRunNow}},
      {kProtectList,
       w::kShowList,
       w::kHideList,
       QStringLiteral(" Hide event list"),
       QStringLiteral("Makes event list invisible.  Should be used in combination with other "
                      "restrictions."),
       // The lines themselves are hidden and concealed by ApplyRestrictions.
       {names::kNextRuns}},
      {kProtectSize,
       w::kAllowSize,
       w::kDisableSize,
       QStringLiteral(" Stay minimized"),
       QStringLiteral("Keeps Pendulix in iconized form until the password is entered."),
       {}},
      {kProtectExit,
       w::kAllowExit,
       w::kDisableExit,
       QStringLiteral(" Disable Exit"),
       QStringLiteral("Keeps user from exiting Pendulix (ctl+alt+del not disabled)"),
       {names::kExitButton, names::kExit}},
      {kProtectIcon,
       w::kShowWindow,
       w::kHideWindow,
       QStringLiteral(" Make Invisible"),
       QStringLiteral("Makes Pendulix completely invisible!  There is NO way to access Pendulix "
                      "once this is done.  This is never recommended, and only provided for "
                      "extreme security needs."),
       {}},
  };
  return kTable;
}

// Kept out of the table, so ApplyRestrictions does not take it for a restriction and
// RestrictionOfSlot(kProtectOnStartup) gives null.
const Restriction& StartupProtectionOption() {
  static const Restriction kOption = {
      kProtectOnStartup,
      w::kOffAtStartup,
      w::kOnStartup,
      QStringLiteral(" Enable protection on Startup"),
      QStringLiteral("If checked, restrictions above are implemented immediately when Pendulix "
                     "is launched"),
      {}};
  return kOption;
}

const Restriction* RestrictionOfSlot(int slot) {
  for (const Restriction& r : RestrictionTable()) {
    if (r.slot == slot) return &r;
  }
  return nullptr;
}

// Both conditions must hold: with the edit slot restricted but protection inactive, this is false
// and edits go through.
bool RestrictionRefuses(const Context& context, int slot) {
  return context.protection_active && RestrictionInForce(context.protection, slot);
}

}  // namespace pendulix
