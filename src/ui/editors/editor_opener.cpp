#include "ui/editors/editor_opener.h"

#include <QPointer>

namespace pendulix {

void EditorOpener::SetPropertiesEditor(ItemType type, EditorFactory factory) {
  properties_factories_[type] = std::move(factory);
}

void EditorOpener::SetTimeEditor(EditorFactory factory) { time_factory_ = std::move(factory); }

bool EditorOpener::OpenProperties(int row, QWidget* parent) {
  if (!context_.table.Valid(row)) return false;
  context_.host.ProcessEvents();
  if (!context_.table.Valid(row)) return false;
  Row& stored = context_.table.rows[row];
  ItemType type = TypeOf(stored, WordReader::kMainWindow);  // Properties is a main window command
  if (type == ItemType::kUnknown) {
    stored.Set(kSlotType, kTypeEvent);
    type = ItemType::kEvent;
  }
  auto found = properties_factories_.find(type);
  const EditorFactory none;
  return Run(row, found != properties_factories_.end() ? found->second : none, parent, QString());
}

bool EditorOpener::OpenTime(int row, QWidget* parent) {
  if (!context_.table.Valid(row)) return false;
  return Run(row, time_factory_, parent, kTimeEditorCaption + context_.table.rows[row][kSlotType]);
}

bool EditorOpener::Run(int row, const EditorFactory& factory, QWidget* parent,
                       const QString& caption) {
  context_.scheduler_busy = true;
  context_.host.SetBusyPointer(true);
  context_.edit_buffer = context_.table.rows[row];
  std::unique_ptr<QDialog> editor = factory ? factory(context_, parent) : nullptr;
  // The pointer is normal again while the user works in the editor.
  context_.host.SetBusyPointer(false);
  bool accepted = false;
  if (editor) {
    if (!caption.isEmpty()) editor->setWindowTitle(caption);
    // The program can end while the editor is open (a task that exits it), taking the editor's
    // parent and with it the editor: hold it weakly.
    QPointer<QDialog> guard(editor.get());
    const int result = editor->exec();
    if (!guard) {
      (void)editor.release();
    } else {
      accepted = result == QDialog::Accepted;
    }
  }
  if (accepted && context_.table.Valid(row)) {
    context_.table.rows[row] = context_.edit_buffer;
    context_.table.Changed();
    context_.unsaved_changes = true;
  }
  context_.scheduler_busy = false;
  if (row_closed_ && context_.table.Valid(row)) row_closed_(row);
  return accepted;
}

}  // namespace pendulix
