#pragma once

#include <QString>

namespace pendulix {

// $XDG_DATA_HOME/pendulix/ (by default ~/.local/share/pendulix/), created when missing; always
// ends with '/'.
QString ProgramFolder();

}  // namespace pendulix
