#pragma once

#include <QtGlobal>

#include "desktop/process_services.h"

namespace pendulix {

// How many parents up the process tree a window's process may be from the launched one: a
// launcher script that starts the real program, which hands over to a helper, and the like.
inline constexpr int kMaxProcessDepth = 8;

// True when `candidate` is `ancestor` or was started by it (directly or through its children).
// Desktop programs are often started by a launcher, so the window of a launched program may
// belong to a process the launched one started.
bool IsSameOrDescendant(ProcessServices& processes, qint64 candidate, qint64 ancestor);

// True when `candidate` belongs to the program launched as `launched`: it is that process, one
// it started, or a process of the group it leads. A launcher that starts the real program and
// ends leaves that program to init, where no parent walk finds it, but still in its group.
bool BelongsToLaunch(ProcessServices& processes, qint64 candidate, qint64 launched);

}  // namespace pendulix
