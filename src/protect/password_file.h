#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "store/context.h"

namespace pendulix {

inline const QString kPasswordFileName = QStringLiteral("Pendulix.pdf");

// The password file in the program folder.
QString PasswordFilePath(const Context& context);

// What the bytes of a password file give: the protection row, with the default value in every
// slot that is missing or cannot be read, and whether every slot could be read.
struct PasswordFileContent {
  QStringList row;
  bool whole = true;
};

// Ten lines, line N holding slot N scrambled with key phrase N; line 1 holds the password's hash
// as it is. A line 1 that is no hash comes from a file that kept the password scrambled: it is
// unscrambled and hashed at once, so that the password itself is never held.
PasswordFileContent ParsePasswordFile(const QByteArray& bytes);

// The file's bytes for a row: ten lines, each ending CR LF. Slot 1 is written only when it holds
// a hash; anything else there gives an empty line, never a readable password.
QByteArray PasswordFileBytes(const QStringList& row);

// `ReadPasswordFile`: fills the context's protection row from the file. Called once at start-up,
// after the data file is loaded. A missing file (a first start) gives the default row quietly;
// a file that cannot be read whole gives the default row for what it lacks, starts the program
// unprotected, and is reported on the error line. A file that others may read is made private.
void ReadPasswordFile(Context& context);

// `WritePasswordFile`: writes the protection row, replacing the file in one step so that a
// failed write leaves the old file whole. The file is private to the user (mode 0600). Returns
// false after reporting the error. Called by the options' OK, by Exit and by the final save.
bool WritePasswordFile(Context& context);

}  // namespace pendulix
