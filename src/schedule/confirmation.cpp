#include "schedule/confirmation.h"

#include <QStringList>

namespace pendulix {
namespace {

bool IsType(const Row& row, const QString& type) {
  return row[kSlotType].compare(type, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ConfirmationText(const Row& row, const QString& application_title) {
  QStringList lines{application_title + kConfirmScheduled};
  if (IsType(row, kTypeEvent)) {
    lines << kConfirmEvent + row[kSlotDescription] << kConfirmProgram + row[kSlotProgramFile];
  } else if (IsType(row, kTypeTask)) {
    lines << kConfirmTask + row[kSlotDescription];
    if (row[kSlotTaskFunction].compare(kTaskExitWin, Qt::CaseInsensitive) == 0) {
      lines << kConfirmFunction + row[kSlotTaskArgument];
    } else {
      lines << kConfirmSendKeys + row[kSlotTargetTitle];
    }
  } else if (IsType(row, kTypeMulti)) {
    lines << kConfirmList + row[kSlotDescription];
  } else {
    return {};
  }
  lines << QString() << kConfirmIsThisOk;
  return lines.join(QLatin1Char('\n'));
}

Question ConfirmationQuestion(const Row& row, const QString& application_title) {
  Question question;
  question.text = ConfirmationText(row, application_title);
  question.title = application_title;
  question.buttons = Buttons::kYesNo;
  question.icon = Icon::kQuestion;
  question.default_first = false;
  return question;
}

}  // namespace pendulix
