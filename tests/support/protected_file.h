#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "protect/key_phrases.h"
#include "protect/password_file.h"
#include "protect/password_hash.h"
#include "protect/protection_row.h"

namespace pendulix::testing {

// A password file that protects the program from its start with `password`, the restrictions
// of the slots `restricted` in force and a password prompt of sixteen seconds.
inline QByteArray ProtectedFile(const QList<int>& restricted, const QString& password) {
  QStringList row = DefaultProtectionRow();
  for (int slot : restricted) {
    for (const SwitchWords& s : SwitchSlots()) {
      if (s.slot == slot) row[slot] = s.restricted;
    }
  }
  row[kProtectOnStartup] = protect_words::kOnStartup;
  QString typed = password;
  row[kProtectPassword] = HashPassword(TypedSecret(typed));
  row[kProtectTimeout] = QStringLiteral("16");
  return PasswordFileBytes(row);
}

}  // namespace pendulix::testing
