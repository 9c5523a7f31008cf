#pragma once

#include <QString>
#include <QStringList>

namespace pendulix {

// The ten protection values, kept in the password file between runs. The row itself is the
// context's `protection` list; these are the meanings of its slots.
inline constexpr int kProtectionSlotCount = 10;
inline constexpr int kProtectOnStartup = 0;
inline constexpr int kProtectPassword = 1;
inline constexpr int kProtectFile = 2;
inline constexpr int kProtectEdit = 3;
inline constexpr int kProtectRun = 4;
inline constexpr int kProtectList = 5;
inline constexpr int kProtectSize = 6;
inline constexpr int kProtectIcon = 7;
inline constexpr int kProtectExit = 8;
inline constexpr int kProtectTimeout = 9;

namespace protect_words {
inline const QString kOnStartup = QStringLiteral("True");
inline const QString kOffAtStartup = QStringLiteral("False");
inline const QString kAllowFile = QStringLiteral("AlwFile");
inline const QString kDisableFile = QStringLiteral("DisFile");
inline const QString kAllowEdit = QStringLiteral("AlwEdit");
inline const QString kDisableEdit = QStringLiteral("DisEdit");
inline const QString kAllowRun = QStringLiteral("AlwRun");
inline const QString kDisableRun = QStringLiteral("DisRun");
inline const QString kShowList = QStringLiteral("ShoData");
inline const QString kHideList = QStringLiteral("HidData");
inline const QString kAllowSize = QStringLiteral("AlwSize");
inline const QString kDisableSize = QStringLiteral("DisSize");
inline const QString kShowWindow = QStringLiteral("ShoIcon");
inline const QString kHideWindow = QStringLiteral("HidIcon");
inline const QString kAllowExit = QStringLiteral("AlwExit");
inline const QString kDisableExit = QStringLiteral("DisExit");
inline const QString kDefaultTimeout = QStringLiteral("8");
}  // namespace protect_words

// The two words a switch slot takes: what it holds when the restriction is lifted, and when it
// is in force (for slot 0: protection off and on at start-up).
struct SwitchWords {
  int slot;
  QString allowed;
  QString restricted;
};
// Slots 0 and 2 to 8, in slot order.
const QList<SwitchWords>& SwitchSlots();

// The password timeouts the options offer, in seconds.
const QStringList& TimeoutChoices();

// The row of a user who never set anything: protection off, no password, every restriction
// lifted, eight seconds to type the password. Used for every slot the file cannot give.
QStringList DefaultProtectionRow();

// Gives a row that was never read (or is short) the default value in every missing slot, so
// that each slot can be written.
void CompleteProtectionRow(QStringList& row);

// Whether the program starts protected: unless slot 0 says exactly "False".
bool ProtectionOnAtStartup(const QStringList& row);

// A restriction is in force unless its slot holds its allowed word, in any case; an empty slot
// therefore restricts.
bool RestrictionInForce(const QStringList& row, int slot);

// Whether a password has been set: slot 1 holds a password hash.
bool PasswordExists(const QStringList& row);

// The password dialog's time limit in milliseconds: slot 9's leading number of seconds, or eight
// seconds when there is none or it is 0.
int PasswordTimeLimitMs(const QStringList& row);

}  // namespace pendulix
