#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "store/context.h"
#include "store/event_table.h"

class QWidget;

namespace pendulix {

// Makes an editor dialog over the program context. The editor reads `context.edit_buffer` when
// it opens (constructor or first show) and, on OK, writes its fields into the edit buffer and
// then calls accept(). Cancel is reject(). It never touches the event table itself.
using EditorFactory = std::function<std::unique_ptr<QDialog>(Context&, QWidget* parent)>;

// The caption the time editor gets, followed by the row's type word.
inline const QString kTimeEditorCaption = QStringLiteral("When to run this ");

// The one opener behind Properties, Time and the When column's double click. Editors are
// registered by item type in RegisterEditors (register_editors.h). While an editor is open the
// scheduler busy flag is set, so no due item starts meanwhile; the scheduler's ticks go on.
// With no editor registered for a row's type nothing opens and nothing changes.
class EditorOpener {
 public:
  explicit EditorOpener(Context& context) : context_(context) {}

  void SetPropertiesEditor(ItemType type, EditorFactory factory);
  void SetTimeEditor(EditorFactory factory);
  bool HasTimeEditor() const { return static_cast<bool>(time_factory_); }

  // Called when an editor has closed, OK or not, with the row it was opened on; the main window
  // rewrites that row's line there (the list is not re-sorted).
  void SetRowClosed(std::function<void(int row)> closed) { row_closed_ = std::move(closed); }

  // Properties: opens the editor of the row's type (any case). A row of no known type first
  // becomes an "Event" and opens in the event editor. True when the editor closed with OK.
  bool OpenProperties(int row, QWidget* parent);
  // Time: opens the time editor with the caption "When to run this " and the row's type word.
  bool OpenTime(int row, QWidget* parent);

 private:
  // Copies the row into the edit buffer, runs the editor modally and, on OK, copies the edit
  // buffer back and marks the table changed.
  bool Run(int row, const EditorFactory& factory, QWidget* parent, const QString& caption);

  Context& context_;
  std::map<ItemType, EditorFactory> properties_factories_;
  EditorFactory time_factory_;
  std::function<void(int)> row_closed_;
};

}  // namespace pendulix
