#pragma once

#include <QLockFile>
#include <QString>

namespace pendulix {

// $XDG_DATA_HOME/pendulix/ (by default ~/.local/share/pendulix/), created when missing; always
// ends with '/'. Empty when it cannot be created; `error` then says why, naming the folder.
QString ProgramFolder(QString* error);
// The same folder without the trailing '/', not created: for commands that only read.
QString ProgramFolderPath();

enum class InstanceLock {
  kTaken,
  kHeldByAnother,  // another Pendulix runs on this program folder
  kFailed,         // the lock file cannot be made: `error` says why
};

// Takes the lock that keeps one instance per program folder; a lock left by a crashed instance
// is taken over.
InstanceLock TakeInstanceLock(QLockFile& lock, const QString& folder, QString* error);

}  // namespace pendulix
