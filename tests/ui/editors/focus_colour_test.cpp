// The caption of the control that has the focus is navy in the alarm and task editors, and only
// that one: a label or frame, the wave name its "Set" and "Clear" act on, or a control that has
// no label and colours itself.
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include "editor_fixture.h"
#include "support/print_qstring.h"
#include "ui/editors/event_editor.h"
#include "ui/editors/time_editor.h"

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
    row.Set(kSlotType, editor.type);
    row.Set(kSlotTaskFunction, QStringLiteral("SendKey"));  // the task shows its window and keys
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

// A caption written on both sides of its list ("Delay Time", the list, "Seconds") is one
// caption: both words turn navy with the list and both give the caption's help to the mouse. The
// kill frame's "Title" turns navy with its box and both its buttons.
TEST_F(FocusColourTest, CaptionsInTwoPiecesActAsOne) {
  struct Case {
    std::unique_ptr<QDialog> (*make)(Context&, QWidget*);
    const char* field;
    std::vector<const char*> navy;  // captions, by object name or by text
    const char* mouse_help_start;   // the help the unit word gives, from its start
  };
  const Case cases[] = {
      {MakeEventEditor, "Combo5", {"Delay Time", "Seconds"}, "Delay before sending"},
      {MakeEventEditor, "Combo7", {"Delay Time :", "seconds"}, "Delay time before loading"},
      {MakeTimeEditor, "Combo4", {"Max Length", "Minutes"}, "Sets the maximum time"},
      {MakeEventEditor, "Text3", {"Title"}, nullptr},
      {MakeEventEditor, "Command6", {"Title"}, nullptr},
      {MakeEventEditor, "Command5", {"Title"}, nullptr},
  };
  Row row = MakeAddedRow();
  SetRows({row});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    context.edit_buffer = row;
    std::unique_ptr<QDialog> dialog = c.make(context, nullptr);
    dialog->setModal(false);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const auto caption = [&](const char* text) -> QLabel* {
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().trimmed() == QString::fromUtf8(text).trimmed()) return label;
      }
      return nullptr;
    };
    Child<QWidget>(*dialog, QString::fromLatin1(c.field))->setFocus(Qt::TabFocusReason);
    for (const char* text : c.navy) {
      QLabel* label = caption(text);
      ASSERT_NE(label, nullptr) << text;
      EXPECT_EQ(label->palette().color(QPalette::WindowText), kNavy) << text;
    }
    Child<QWidget>(*dialog, "cmdOK")->setFocus(Qt::TabFocusReason);
    for (const char* text : c.navy) {
      EXPECT_NE(caption(text)->palette().color(QPalette::WindowText), kNavy) << text;
    }
    if (c.mouse_help_start) {
      host.status.clear();
      QLabel* unit = caption(c.navy.back());
      // The mouse entering the unit word, as the window system reports it.
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), unit->mapToGlobal(QPointF(2, 2)));
      QCoreApplication::sendEvent(unit, &enter);
      ASSERT_FALSE(host.status.isEmpty());
      EXPECT_TRUE(host.status.last().startsWith(QString::fromLatin1(c.mouse_help_start)))
          << host.status.last().toStdString();
    }
  }
}

}  // namespace
}  // namespace pendulix::testing
