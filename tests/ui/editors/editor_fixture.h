#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "support/core_world.h"
#include "support/print_qstring.h"
#include "ui/editors/editor_opener.h"
#include "ui/editors/register_editors.h"

namespace pendulix::testing {

// A row whose every slot says which it is ("s0" to "s29"), so that a test sees which slots an
// editor changed and which it left alone.
inline Row NumberedRow(const QString& type) {
  Row row;
  for (int slot = 0; slot < kSlotCount; ++slot) row.Set(slot, QStringLiteral("s%1").arg(slot));
  row.Set(kSlotType, type);
  return row;
}

// The program's editors behind the real opener, over the fake desktop; a test acts in the open
// dialog and closes it with OK or Cancel.
class EditorFixture : public ::testing::Test, public CoreWorld {
 protected:
  EditorFixture() { RegisterEditors(opener); }

  void SetRows(std::vector<Row> rows) {
    context.table.rows = std::move(rows);
    context.table.last_row_index = context.table.Count() - 1;
  }

  // Opens the Properties editor of `row`, runs `act` in it once it is open, then presses OK
  // (or Cancel). Returns what the opener returned.
  bool Edit(int row, const std::function<void(QDialog&)>& act, bool ok = true) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      acted = true;
      act(*dialog);
      if (!dialog->isVisible()) return;  // closed by the test itself
      auto* button = dialog->findChild<QPushButton*>(ok ? QStringLiteral("cmdOK")
                                                        : QStringLiteral("cmdCancel"));
      if (button != nullptr) button->click();
    });
    const bool accepted = opener.OpenProperties(row, nullptr);
    EXPECT_TRUE(acted) << "no editor opened";
    return accepted;
  }

  // Runs `act` in the next modal dialog that opens (a picker opened from an editor), which it
  // must close.
  static void InNextDialog(const std::function<void(QDialog&)>& act) {
    QTimer::singleShot(0, [act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr) << "no dialog opened";
      act(*dialog);
    });
  }

  template <typename T>
  static T* Child(QDialog& dialog, const QString& name) {
    T* child = dialog.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
  }

  Context& context = context_;
  TestHost& host = host_;
  FakeProcessServices& processes = processes_;
  FakeWindowServices& windows = windows_;
  EditorOpener opener{context_};
};

}  // namespace pendulix::testing
