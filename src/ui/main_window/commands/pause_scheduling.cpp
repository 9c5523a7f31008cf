/*
 * Switches scheduling off and on through one setting, which Paused reads back, so no second copy
 * of the state can disagree with it. A switch first passes the protection check, then sets, logs
 * and saves the state, and announces it last.
 */
#include "ui/main_window/commands/pause_scheduling.h"

#include "run/log.h"
#include "store/settings_file.h"
#include "ui/protect/restriction_table.h"

namespace pendulix {

PauseScheduling::PauseScheduling(Context& context, QObject* parent)
    : QObject(parent), context_(context) {}

bool PauseScheduling::Allowed() const {
  for (const Restriction& restriction : RestrictionTable()) {
    if (RestrictionRefuses(context_, restriction.slot)) return false;
  }
  return true;
}

bool PauseScheduling::SetPaused(bool paused, QString* why) {
  if (!Allowed()) {
    if (why) *why = kPauseRefused;
    return false;
  }
  // Tested after Allowed, so under a restriction even a request for the state already in force is
  // refused.
  if (paused == Paused()) return true;
  context_.settings.SetSchedulingPaused(paused);
  AppendLog(context_, {paused ? kLogSchedulingPaused : kLogSchedulingResumed});
  // Kept at once, so that a restart after a crash is still paused.
  WriteSetup(context_);
  Q_EMIT Changed(paused);
  return true;
}

}  // namespace pendulix
