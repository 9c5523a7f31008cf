#pragma once

#include <QString>

namespace pendulix {

// The short help codes the editors' controls hand to ShowHelp.
inline const QString kHelpDescription = QStringLiteral("T1");
inline const QString kHelpSecondText = QStringLiteral("T2");
inline const QString kHelpCloseTitle = QStringLiteral("T3");
inline const QString kHelpKeysBox = QStringLiteral("T4");
inline const QString kHelpKeysLabel = QStringLiteral("T5");
inline const QString kHelpAskCheck = QStringLiteral("C1");
inline const QString kHelpClear = QStringLiteral("B1");
inline const QString kHelpPick = QStringLiteral("B2");
inline const QString kHelpDelay = QStringLiteral("L5");
inline const QString kHelpOk = QStringLiteral("OK");
inline const QString kHelpCancel = QStringLiteral("EX");

// The word a dialog's caption gives its help sentences: its first five characters, with
// "Task " read as "Task", "Multi" as "Multi-Event" and "When " (the time editor) as "Time".
// "Event Properties" gives "Event", "When to run this Alarm" gives "Time".
QString HelpWord(const QString& caption);

// The help sentence of `code` in a dialog whose help word is `help_word` (both compared
// exactly). Empty for a code that is not known, or that says nothing in that dialog.
QString HelpSentence(const QString& code, const QString& help_word);

}  // namespace pendulix
