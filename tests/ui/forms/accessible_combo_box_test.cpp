// A drop-down as a screen reader reads it: named by its caption, its entry as its value, its
// list and typing box as its children.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "support/print_qstring.h"
#include "ui/forms/accessible_combo_box.h"
#include "ui/forms/field_caption.h"

namespace pendulix::testing {
namespace {

TEST(AccessibleComboBoxTest, ADropDownIsNamedByItsCaptionAndValuedByItsEntry) {
  UseNamedComboBoxes();
  QWidget form;
  auto* caption = new QLabel(QStringLiteral("Delay Time :"), &form);
  auto* delays = new QComboBox(&form);
  delays->addItems({QStringLiteral("01"), QStringLiteral("02")});
  BindCaption(caption, delays);
  auto* hours = new QComboBox(&form);
  hours->setEditable(true);
  hours->addItems({QStringLiteral("00"), QStringLiteral("01")});
  NameControl(hours, QStringLiteral("Run Time"));
  // A list no caption names is named by the label it is the buddy of, as other fields are.
  auto* buddy = new QLabel(QStringLiteral("Window Style"), &form);
  auto* styles = new QComboBox(&form);
  styles->addItem(QStringLiteral("Maximized"));
  buddy->setBuddy(styles);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  QAccessibleInterface* delay = QAccessible::queryAccessibleInterface(delays);
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(delay->role(), QAccessible::ComboBox);
  EXPECT_EQ(delay->text(QAccessible::Name), QStringLiteral("Delay Time"));
  EXPECT_EQ(delay->text(QAccessible::Value), QStringLiteral("01"));
  delays->setCurrentIndex(1);
  EXPECT_EQ(delay->text(QAccessible::Value), QStringLiteral("02"));
  EXPECT_TRUE(delay->state().expandable);
  ASSERT_EQ(delay->childCount(), 1);
  EXPECT_EQ(delay->child(0)->object(), delays->view());
  EXPECT_EQ(delay->indexOfChild(delay->child(0)), 0);

  QAccessibleInterface* hour = QAccessible::queryAccessibleInterface(hours);
  EXPECT_EQ(hour->text(QAccessible::Name), QStringLiteral("Run Time"));
  hours->lineEdit()->setText(QStringLiteral("7"));
  EXPECT_EQ(hour->text(QAccessible::Value), QStringLiteral("7"));
  ASSERT_EQ(hour->childCount(), 2);
  EXPECT_EQ(hour->child(1)->object(), hours->lineEdit());

  EXPECT_EQ(QAccessible::queryAccessibleInterface(styles)->text(QAccessible::Name),
            QStringLiteral("Window Style"));

  // The screen reader's "show menu" opens the list, and again closes it.
  ASSERT_NE(delay->actionInterface(), nullptr);
  delay->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(delays->view()->isVisible());
  EXPECT_TRUE(delay->state().expanded);
  delay->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(delays->view()->isVisible());
}

}  // namespace
}  // namespace pendulix::testing
