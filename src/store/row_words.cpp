/*
 * Lists the exit mode words and maps them to session end codes, matching exactly, so a word in
 * another case gives nullopt.
 */
#include "store/row_words.h"

#include "desktop/process_services.h"

namespace pendulix {

std::optional<int> SessionEndFor(const QString& mode) {
  if (mode == kExitLogOff) return kLogOff;
  if (mode == kExitShutDown) return kShutDown;
  if (mode == kExitReboot) return kReboot;
  if (mode == kExitPowerOff) return kPowerOff;
  return std::nullopt;
}

QStringList ExitModes() {
  return {kExitLogOff, kExitShutDown, kExitReboot, kExitPowerOff, kExitPendulix};
}

}  // namespace pendulix
