// The " Ask before running" box of the editors that have one: only "T" asks, so only "T" shows
// checked; any other stored value (empty in a row made by Add, a word written by hand or by
// another program) is kept until the user clicks the box, which then writes "T" or "F".
#include <QCheckBox>

#include "editor_fixture.h"

namespace pendulix::testing {
namespace {

class AskFlagTest : public EditorFixture {};

TEST_F(AskFlagTest, ShownCheckedForTOnlyAndKeptUntilClicked) {
  struct Case {
    const char* stored;
    bool checked;
  };
  const Case cases[] = {{"T", true}, {"F", false}, {"", false}, {"t", false}, {"Yes", false}};
  for (const QString& type : {kTypeEvent, kTypeTask, kTypeMulti}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(type.toStdString() + " with \"" + c.stored + "\"");
      Row row = MakeAddedRow();
      row.Set(kSlotType, type);
      row.Set(kSlotConfirm, QString::fromLatin1(c.stored));
      // Opened and closed with OK, then with one click and two.
      for (int clicks = 0; clicks < 3; ++clicks) {
        SetRows({row});
        ASSERT_TRUE(Edit(0, [&](QDialog& d) {
          auto* ask = Child<QCheckBox>(d, "Check3D1");
          EXPECT_EQ(ask->isChecked(), c.checked);
          for (int i = 0; i < clicks; ++i) ask->click();
        }));
        const bool ends_checked = c.checked != (clicks % 2 == 1);
        const QString expected =
            clicks == 0 ? QString::fromLatin1(c.stored) : (ends_checked ? "T" : "F");
        EXPECT_EQ(context.table.rows[0][kSlotConfirm], expected) << clicks << " clicks";
      }
    }
  }
}

}  // namespace
}  // namespace pendulix::testing
