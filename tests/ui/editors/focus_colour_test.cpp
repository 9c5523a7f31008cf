// The caption of the control that has the focus is navy in the alarm and task editors, and only
// that one: a label or frame, the wave name its "Set" and "Clear" act on, or a control that has
// no label and colours itself.
#include <QTest>

#include "editor_fixture.h"

namespace pendulix::testing {
namespace {

const QColor kNavy(0, 0, 128);

class FocusColourTest : public EditorFixture {};

TEST_F(FocusColourTest, OnlyTheCaptionOfTheFocusedControlIsNavy) {
  struct Editor {
    QString type;
    QStringList captions;                            // every caption that can turn navy
    std::vector<std::pair<QString, QString>> focus;  // control focused, caption then navy
  };
  const Editor editors[] = {
      {kTypeAlarm,
       {"Panel3D4", "Panel3D9", "Panel3D8", "Check3D1", "Label7"},
       {{"Text1", "Panel3D4"},
        {"Text2", "Panel3D9"},  // the alarm text's frame is its label
        {"Combo5", "Panel3D8"},
        {"Check3D1", "Check3D1"},
        {"Command2", "Label7"},
        {"Command5", "Label7"},  // from "Set" to "Clear" and back: still the wave name
        {"Command2", "Label7"},
        {"cmdListen", ""},
        {"cmdOK", ""}}},
      {kTypeTask,
       {"Panel3D1", "Check3D1", "Option3D1(0)", "Option3D1(1)", "Option3D1(2)", "Panel3D19",
        "Panel3D12", "Panel3D2"},
       {{"Text1", "Panel3D1"},
        {"Check3D1", "Check3D1"},
        {"Option3D1(0)", "Option3D1(0)"},
        {"Option3D1(1)", "Option3D1(1)"},
        {"Option3D1(2)", "Option3D1(2)"},
        {"Option3D1(1)", "Option3D1(1)"},
        {"Text6", "Panel3D19"},
        {"Combo5", "Panel3D12"},
        {"Text4", "Panel3D2"},
        {"cmdCancel", ""}}},
  };
  for (const Editor& editor : editors) {
    Row row = MakeAddedRow();
    row[kSlotType] = editor.type;
    row[kSlotTaskFunction] = QStringLiteral("SendKey");  // the task shows its window and keys
    SetRows({row});
    Edit(0, [&](QDialog& d) {
      d.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      for (const auto& [control, navy] : editor.focus) {
        SCOPED_TRACE(editor.type.toStdString() + ": " + control.toStdString());
        // Focused by a key, as a user reaches it; a click on an option button would choose it.
        Child<QWidget>(d, control)->setFocus(Qt::TabFocusReason);
        for (const QString& caption : editor.captions) {
          const QColor colour = Child<QWidget>(d, caption)->palette().color(QPalette::WindowText);
          EXPECT_EQ(colour == kNavy, caption == navy) << caption.toStdString();
        }
      }
    });
  }
}

}  // namespace
}  // namespace pendulix::testing
