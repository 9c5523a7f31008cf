#include "app/startup.h"

namespace pendulix {

void ExitAfterDelay(Context& context) {
  for (int i = 0; i < context.startup.exit_delay; ++i) context.host.WaitSeconds(1.0);
  context.save_at_end = false;
  context.host.CloseProgram();
}

}  // namespace pendulix
