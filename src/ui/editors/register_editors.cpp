#include "ui/editors/register_editors.h"

#include "ui/editors/alarm_editor.h"
#include "ui/editors/editor_opener.h"
#include "ui/editors/event_editor.h"
#include "ui/editors/multi_editor.h"
#include "ui/editors/task_editor.h"
#include "ui/editors/time_editor.h"

namespace pendulix {

// One line per editor, for example
//   opener.SetPropertiesEditor(ItemType::kEvent, &MakeEventEditor);
//   opener.SetTimeEditor(&MakeTimeEditor);
// where each factory has the EditorFactory signature.
void RegisterEditors(EditorOpener& opener) {
  opener.SetPropertiesEditor(ItemType::kEvent, &MakeEventEditor);
  opener.SetPropertiesEditor(ItemType::kAlarm, &MakeAlarmEditor);
  opener.SetPropertiesEditor(ItemType::kMulti, &MakeMultiEditor);
  opener.SetPropertiesEditor(ItemType::kTask, &MakeTaskEditor);
  opener.SetTimeEditor(&MakeTimeEditor);
}

}  // namespace pendulix
