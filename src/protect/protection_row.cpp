/*
 * Gives the slots of a plain string list their meanings. One table pairs each switch slot with its
 * two words, and both the default row and the restriction test read it, so the two agree on what
 * "allowed" is. The readers fetch slots with value(), which yields an empty string past the end,
 * so they accept a short row; code that indexes slots directly needs CompleteProtectionRow first.
 */
#include "protect/protection_row.h"

#include "protect/password_hash.h"

namespace pendulix {

namespace w = protect_words;

constexpr int kDefaultTimeoutSeconds = 8;

const QList<SwitchWords>& SwitchSlots() {
  static const QList<SwitchWords> kSlots = {
      {kProtectOnStartup, w::kOffAtStartup, w::kOnStartup},
      {kProtectFile, w::kAllowFile, w::kDisableFile},
      {kProtectEdit, w::kAllowEdit, w::kDisableEdit},
      {kProtectRun, w::kAllowRun, w::kDisableRun},
      {kProtectList, w::kShowList, w::kHideList},
      {kProtectSize, w::kAllowSize, w::kDisableSize},
      {kProtectIcon, w::kShowWindow, w::kHideWindow},
      {kProtectExit, w::kAllowExit, w::kDisableExit},
  };
  return kSlots;
}

const QStringList& TimeoutChoices() {
  static const QStringList kChoices = {QStringLiteral("4"), QStringLiteral("8"),
                                       QStringLiteral("12"), QStringLiteral("16")};
  return kChoices;
}

QStringList DefaultProtectionRow() {
  QStringList row;
  for (int i = 0; i < kProtectionSlotCount; ++i) row.append(QString());
  // The table has no entry for slot 1, so the password stays an empty string.
  for (const SwitchWords& s : SwitchSlots()) row[s.slot] = s.allowed;
  row[kProtectTimeout] = w::kDefaultTimeout;
  return row;
}

void CompleteProtectionRow(QStringList& row) {
  const QStringList defaults = DefaultProtectionRow();
  while (row.size() < kProtectionSlotCount) row.append(defaults[row.size()]);
}

bool ProtectionOnAtStartup(const QStringList& row) {
  // Case counts here, unlike in RestrictionInForce: "false" or a missing slot means protection is
  // on.
  return row.value(kProtectOnStartup) != w::kOffAtStartup;
}

bool RestrictionInForce(const QStringList& row, int slot) {
  for (const SwitchWords& s : SwitchSlots()) {
    if (s.slot == slot) return row.value(slot).compare(s.allowed, Qt::CaseInsensitive) != 0;
  }
  return false;
}

bool PasswordExists(const QStringList& row) { return IsPasswordHash(row.value(kProtectPassword)); }

int PasswordTimeLimitMs(const QStringList& row) {
  // The leading digits only: "12 s" is 12, "x" and "" are none.
  const QString text = row.value(kProtectTimeout).trimmed();
  qsizetype digits = 0;
  // Six digits at most keep the product within int: 999999 gives 999,999,000 ms.
  while (digits < text.size() && digits < 6 && text[digits] >= QLatin1Char('0') &&
         text[digits] <= QLatin1Char('9')) {
    ++digits;
  }
  const int seconds = text.left(digits).toInt();
  return (seconds > 0 ? seconds : kDefaultTimeoutSeconds) * 1000;
}

}  // namespace pendulix
