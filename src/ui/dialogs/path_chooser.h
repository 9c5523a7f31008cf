#pragma once

#include <QString>
#include <optional>

#include "store/host.h"

class QWidget;

namespace pendulix {

class Context;

// Opens the path chooser modally in one of its modes ("SP", "RP", "WD", "CL", "WF", "EF", "FO",
// "FS"), starting in `folder` with `file`. Returns the chosen folder (with its trailing '/') and
// file name, or nullopt when the user cancels.
std::optional<PathChoice> RunPathChooser(Context& context, QWidget* parent, const QString& mode,
                                         const QString& folder, const QString& file);

}  // namespace pendulix
