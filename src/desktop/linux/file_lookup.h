#pragma once

#include <QString>

namespace pendulix {

// The name of the ordinary file at `full_name` (folder and name); empty when there is none.
// The name is matched without regard to case when no file has exactly that name, and the name
// on disk is returned: data files written on Windows are named in any case.
QString LookUpFile(const QString& full_name);

}  // namespace pendulix
