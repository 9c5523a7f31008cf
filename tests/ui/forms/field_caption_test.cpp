// Captions name their fields and turn navy while the field has the focus.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "support/print_qstring.h"
#include "ui/forms/field_caption.h"

namespace pendulix::testing {
namespace {

// Covers the path from a caption's text to its field's accessible name, first as a plain string
// conversion, then through BindCaption in a live dialog. There the focus moves between the bound
// spin box and an unbound line edit, and the label's colour is compared after each move.
TEST(FieldCaptionTest, AccessibleNamesDropBlanksColonsAndAccessKeys) {
  const std::pair<const char*, const char*> cases[] = {
      {" Description", "Description"},
      {"Delay Time :", "Delay Time"},
      {"Check for events every ", "Check for events every"},
      {"Work Dir ", "Work Dir"},
      {"&Edit Event", "Edit Event"},
      {"Save &As", "Save As"},
      {"Fish && Chips:", "Fish & Chips"},
      {"", ""},
  };
  for (const auto& [caption, name] : cases) {
    EXPECT_EQ(AccessibleNameFromCaption(QString::fromUtf8(caption)), QString::fromUtf8(name))
        << caption;
  }
}

TEST(FieldCaptionTest, CaptionIsBuddyNameAndFocusColour) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* caption = new QLabel(QStringLiteral(" Run Time:"), &dialog);
  auto* field = new QSpinBox(&dialog);
  auto* other = new QLineEdit(&dialog);
  for (QWidget* w : std::initializer_list<QWidget*>{caption, field, other}) layout->addWidget(w);
  BindCaption(caption, field);
  EXPECT_EQ(caption->buddy(), field);
  EXPECT_EQ(field->accessibleName(), "Run Time");

  // Read from the label, since the resting colour depends on the palette in use. If it were
  // already navy, the checks below could not tell a change from none.
  const QColor own = caption->palette().color(QPalette::WindowText);
  ASSERT_NE(own, QColor(0, 0, 128));
  // Without this, showing the dialog could focus the bound spin box, the first field in the tab
  // order.
  other->setFocus(Qt::TabFocusReason);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(caption->palette().color(QPalette::WindowText), own);
  field->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(0, 0, 128));
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(caption->palette().color(QPalette::WindowText), own);
}

}  // namespace
}  // namespace pendulix::testing
