/*
 * Builds the question put to the user before a due row runs. The row's type chooses the middle
 * lines, set between a heading and a closing line, and the finished text is then wrapped with its
 * title and buttons.
 */
#include "schedule/confirmation.h"

#include <QStringList>

namespace pendulix {
QString ConfirmationText(const Row& row, const QString& application_title) {
  QStringList lines{application_title + kConfirmScheduled};
  // Asked by the due check and the start-up list, so their reading of words holds.
  constexpr WordReader kReader = WordReader::kDueCheck;
  switch (TypeOf(row, kReader)) {
    case ItemType::kEvent:
      lines << kConfirmEvent + row[kSlotDescription] << kConfirmProgram + row[kSlotProgramFile];
      break;
    case ItemType::kTask:
      lines << kConfirmTask + row[kSlotDescription];
      // Only this function word shows its argument; a Task with any other word is described by its
      // target window title.
      if (IsWord(kReader, row[kSlotTaskFunction], kTaskExitWin)) {
        lines << kConfirmFunction + row[kSlotTaskArgument];
      } else {
        lines << kConfirmSendKeys + row[kSlotTargetTitle];
      }
      break;
    case ItemType::kMulti:
      lines << kConfirmList + row[kSlotDescription];
      break;
    case ItemType::kAlarm:
    case ItemType::kUnknown:
      // Drops the heading already in `lines`, so the result is empty rather than a lone heading.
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
