#pragma once

#include <QString>

#include "store/event_table.h"
#include "store/host.h"

namespace pendulix {

// The lines of the question asked before a due row runs when it wants confirmation.
inline const QString kConfirmScheduled = QStringLiteral(" is scheduled to run ");
inline const QString kConfirmEvent = QStringLiteral("Event : ");
inline const QString kConfirmProgram = QStringLiteral("Progr : ");
inline const QString kConfirmTask = QStringLiteral("Task : ");
inline const QString kConfirmFunction = QStringLiteral("Function : ");
inline const QString kConfirmSendKeys = QStringLiteral("Send Keys to ");
inline const QString kConfirmList = QStringLiteral("List : ");
inline const QString kConfirmIsThisOk = QStringLiteral("Is this OK?");

// The text of the question for `row`, by its type word (any case), under `application_title`.
// Empty for types that are never confirmed (alarms) and for unknown types.
QString ConfirmationText(const Row& row, const QString& application_title);

// The whole question: Yes and No, the question icon, No as the default; titled with the
// application title.
Question ConfirmationQuestion(const Row& row, const QString& application_title);

}  // namespace pendulix
