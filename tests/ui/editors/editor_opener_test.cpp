// The opener behind Properties and Time: the edit buffer in and out, the busy flag, the caption.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "support/core_fixture.h"
#include "ui/editors/editor_opener.h"

namespace pendulix::testing {
namespace {

// What a stand-in editor saw when it opened.
struct Seen {
  QString name;      // which editor
  QString buffer_0;  // slot 0 of the edit buffer
  QString caption;
  // The scheduler's busy flag as it stood while the editor was open, not before or after.
  bool busy = false;
};

class EditorOpenerTest : public CoreFixture {
 protected:
  EditorOpenerTest() {
    Row a, b;
    a.Set(kSlotDescription, QStringLiteral("first"));
    a.Set(kSlotType, QStringLiteral("alarm"));
    b.Set(kSlotDescription, QStringLiteral("second"));
    b.Set(kSlotType, QStringLiteral("Gadget"));
    context_.table.rows = {a, b};
    context_.table.last_row_index = 1;
    opener.SetRowClosed([this](int row) { closed.push_back(row); });
  }

  // An editor that, once open, writes `slot_0` into the edit buffer and closes with OK
  // (accept) or Cancel.
  EditorFactory Editor(const QString& name, bool accept, const QString& slot_0 = "edited") {
    // The name, the result and the text are captured by value, because the opener calls this
    // factory after Editor() has returned.
    return [=, this](Context& c, QWidget* parent) {
      auto dialog = std::make_unique<QDialog>(parent);
      QDialog* d = dialog.get();
      // The timer fires only when the dialog's event loop runs. By then the opener has set the
      // caption and the busy flag, which it cannot do before the factory returns. Tying the timer
      // to `d` drops it if the dialog is gone.
      QTimer::singleShot(0, d, [=, this, &c] {
        seen.push_back(
            Seen{name, c.edit_buffer[kSlotDescription], d->windowTitle(), c.scheduler_busy});
        // This changes the buffer only, even when the editor then cancels; whether it reaches the
        // row is up to the opener.
        c.edit_buffer.Set(kSlotDescription, slot_0);
        accept ? d->accept() : d->reject();
      });
      return dialog;
    };
  }

  EditorOpener opener{context_};
  std::vector<Seen> seen;
  std::vector<int> closed;
};

TEST_F(EditorOpenerTest, OkCopiesTheBufferBackAndMarksTheTableChanged) {
  opener.SetPropertiesEditor(ItemType::kAlarm, Editor("alarm", true));
  EXPECT_TRUE(opener.OpenProperties(0, nullptr));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, "alarm");  // the type word in any case
  EXPECT_EQ(seen[0].buffer_0, "first");
  EXPECT_TRUE(seen[0].busy);
  EXPECT_EQ(context_.table.rows[0][kSlotDescription], "edited");
  // A known type keeps its stored spelling; it is not rewritten as "Alarm".
  EXPECT_EQ(context_.table.rows[0][kSlotType], "alarm");
  EXPECT_TRUE(context_.unsaved_changes);
  EXPECT_FALSE(context_.scheduler_busy);
  EXPECT_EQ(closed, std::vector<int>{0});
}

TEST_F(EditorOpenerTest, CancelChangesNothing) {
  opener.SetPropertiesEditor(ItemType::kAlarm, Editor("alarm", false));
  const auto before = context_.table.rows;
  EXPECT_FALSE(opener.OpenProperties(0, nullptr));
  EXPECT_EQ(context_.table.rows, before);
  EXPECT_FALSE(context_.unsaved_changes);
  EXPECT_FALSE(context_.scheduler_busy);
  // The closing of the row is reported after Cancel as well as after OK.
  EXPECT_EQ(closed, std::vector<int>{0});
}

TEST_F(EditorOpenerTest, UnknownTypeBecomesAnEventInTheEventEditor) {
  opener.SetPropertiesEditor(ItemType::kEvent, Editor("event", false));
  opener.SetPropertiesEditor(ItemType::kAlarm, Editor("alarm", false));
  opener.OpenProperties(1, nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, "event");
  // The new type stays in the row although the editor was cancelled: it is written to the table
  // itself, not only to the buffer.
  EXPECT_EQ(context_.table.rows[1][kSlotType], "Event");
}

TEST_F(EditorOpenerTest, TimeEditorGetsTheCaptionOfTheRowsType) {
  opener.SetTimeEditor(Editor("time", true));
  EXPECT_TRUE(opener.OpenTime(0, nullptr));
  ASSERT_EQ(seen.size(), 1u);
  // The type word appears inside the sentence, here "alarm". One time editor serves the rows, so
  // the opener supplies the caption.
  EXPECT_EQ(seen[0].caption, "When to run this alarm");
  EXPECT_TRUE(seen[0].busy);
  EXPECT_EQ(context_.table.rows[0][kSlotDescription], "edited");
}

TEST_F(EditorOpenerTest, WithoutEditorsOrRowsNothingHappens) {
  const auto before = context_.table.rows;
  // Row 0 exists but no editor is registered for it; rows 7 and -1 lie outside the table of two.
  // All four calls return false and leave the busy flag down.
  EXPECT_FALSE(opener.OpenProperties(0, nullptr));
  EXPECT_FALSE(opener.OpenTime(0, nullptr));
  EXPECT_FALSE(opener.OpenProperties(7, nullptr));
  EXPECT_FALSE(opener.OpenTime(-1, nullptr));
  EXPECT_EQ(context_.table.rows, before);
  EXPECT_FALSE(context_.unsaved_changes);
  EXPECT_FALSE(context_.scheduler_busy);
}

TEST_F(EditorOpenerTest, AnEditorTakenDownWithItsParentLeavesTheRowAlone) {
  // Deleted by the timer below and nowhere else. The dialog is its Qt child, so it dies too while
  // the opener is still waiting for it, and the opener must not use or delete it again.
  auto* parent = new QWidget;
  opener.SetPropertiesEditor(ItemType::kAlarm, [&](Context&, QWidget* p) {
    auto dialog = std::make_unique<QDialog>(p);
    // The program ends while the editor is open: the main window goes, and the editor with it.
    QTimer::singleShot(0, [parent] { delete parent; });
    return dialog;
  });
  EXPECT_FALSE(opener.OpenProperties(0, parent));
  EXPECT_EQ(context_.table.rows[0][kSlotDescription], "first");
  EXPECT_FALSE(context_.scheduler_busy);
}

}  // namespace
}  // namespace pendulix::testing
