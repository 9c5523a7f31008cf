#include "ui/main_window/commands/pause_scheduling.h"

#include "protect/protection_row.h"
#include "run/log.h"
#include "store/settings_file.h"

namespace pendulix {

PauseScheduling::PauseScheduling(Context& context, QObject* parent)
    : QObject(parent), context_(context) {}

bool PauseScheduling::Allowed() const {
  return !context_.protection_active || !AnyRestrictionInForce(context_.protection);
}

bool PauseScheduling::SetPaused(bool paused, QString* why) {
  if (!Allowed()) {
    if (why) *why = kPauseRefused;
    return false;
  }
  if (paused == Paused()) return true;
  context_.settings.SetSchedulingPaused(paused);
  AppendLog(context_, {paused ? kLogSchedulingPaused : kLogSchedulingResumed});
  // Kept at once, so that a restart after a crash is still paused.
  WriteSetup(context_);
  Q_EMIT Changed(paused);
  return true;
}

}  // namespace pendulix
