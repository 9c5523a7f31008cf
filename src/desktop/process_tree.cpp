#include "desktop/process_tree.h"

namespace pendulix {

bool IsSameOrDescendant(ProcessServices& processes, qint64 candidate, qint64 ancestor) {
  if (ancestor <= 0) return false;
  // The walk stops at init (1), at an unknown parent (0) and after a bounded number of steps,
  // so that a damaged or changing process table cannot hold it.
  for (int depth = 0; candidate > 1 && depth <= kMaxProcessDepth; ++depth) {
    if (candidate == ancestor) return true;
    candidate = processes.ParentProcess(candidate);
  }
  return false;
}

bool BelongsToLaunch(ProcessServices& processes, qint64 candidate, qint64 launched) {
  if (launched <= 1 || candidate <= 0) return false;
  return IsSameOrDescendant(processes, candidate, launched) ||
         processes.ProcessGroup(candidate) == launched;
}

}  // namespace pendulix
