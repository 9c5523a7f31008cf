// The slot table of the editors: a row it cannot bind is reported, never dropped in silence, and
// a text reaches its slot whatever changed it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "support/accessible_text.h"
#include "support/print_qstring.h"
#include "ui/editors/slot_bindings.h"

namespace pendulix::testing {
namespace {

// Checks how BindSlots ties the controls of a form to the slots of a Row: binding fills a control
// from its slot, and later changes of the text go back to that slot. The fixture fills every slot
// with its own number, "s1" in slot 1, so a mix-up of slots shows in the text. Critical messages
// are collected in this global because a Qt message handler is a plain function and cannot carry
// state.
QStringList g_criticals;

void RecordCritical(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg) g_criticals << text;
}

// A form of one line box, one text box and one check box.
class SlotBindingsTest : public ::testing::Test {
 protected:
  SlotBindingsTest() {
    form_.setObjectName(QStringLiteral("frmTest"));
    line_->setObjectName(QStringLiteral("Text1"));
    box_->setObjectName(QStringLiteral("Text2"));
    check_->setObjectName(QStringLiteral("Check1"));
    for (int slot = 0; slot < kSlotCount; ++slot)
      buffer_.Set(slot, QStringLiteral("s%1").arg(slot));
  }

  // Declared before the controls because they are built with it as parent. The form also deletes
  // them, so the pointers below own nothing.
  QWidget form_;
  QLineEdit* line_ = new QLineEdit(&form_);
  QPlainTextEdit* box_ = new QPlainTextEdit(&form_);
  QCheckBox* check_ = new QCheckBox(&form_);
  Row buffer_;
};

TEST_F(SlotBindingsTest, ARowItCannotBindIsReportedAndTheOthersStillBind) {
  g_criticals.clear();
  const QtMessageHandler previous = qInstallMessageHandler(RecordCritical);
  // Two different failures: "Txet2" names no control, while "Check1" exists but is a check box,
  // which cannot take an entry's text.
  const QStringList unbound = BindSlots(&form_, buffer_,
                                        {{QStringLiteral("Text1"), 1, SlotForm::kText},
                                         {QStringLiteral("Txet2"), 2, SlotForm::kText},  // typo
                                         {QStringLiteral("Check1"), 3, SlotForm::kEntryText}});
  // The handler is global to the process, so the old one goes back before the checks, where a
  // failed ASSERT would leave the test early.
  qInstallMessageHandler(previous);
  EXPECT_EQ(unbound, QStringList({QStringLiteral("Txet2"), QStringLiteral("Check1")}));
  ASSERT_EQ(g_criticals.size(), 2);
  EXPECT_TRUE(g_criticals[0].contains(QStringLiteral("frmTest"))) << g_criticals[0].toStdString();
  EXPECT_TRUE(g_criticals[0].contains(QStringLiteral("Txet2"))) << g_criticals[0].toStdString();
  EXPECT_EQ(line_->text(), QStringLiteral("s1"));
  EXPECT_EQ(buffer_[2], QStringLiteral("s2"));
  EXPECT_EQ(buffer_[3], QStringLiteral("s3"));
}

TEST_F(SlotBindingsTest, ATextReachesItsSlotByEveryRoute) {
  ASSERT_TRUE(BindSlots(&form_, buffer_,
                        {{QStringLiteral("Text1"), 1, SlotForm::kText},
                         {QStringLiteral("Text2"), 2, SlotForm::kText}})
                  .isEmpty());
  line_->setText(QStringLiteral("set"));
  EXPECT_EQ(buffer_[1], QStringLiteral("set"));
  // Inserts at the cursor, which setText left at the end of "set".
  line_->insert(QStringLiteral(" pasted"));
  EXPECT_EQ(buffer_[1], QStringLiteral("set pasted"));
  ASSERT_TRUE(SetTextFromOutside(line_, QStringLiteral("dictated")));
  EXPECT_EQ(buffer_[1], QStringLiteral("dictated"));
  ASSERT_TRUE(SetTextFromOutside(box_, QStringLiteral("dictated\ntwo lines")));
  EXPECT_EQ(buffer_[2], QStringLiteral("dictated\ntwo lines"));
}

// A text shown otherwise than it is stored keeps its slot until it is changed.
TEST_F(SlotBindingsTest, AShownFormLeavesTheSlotUntilTheTextChanges) {
  buffer_.Set(2, QStringLiteral("<ML>1"));
  // The shown function turns the slot's text into what the box displays, here nothing. Filling the
  // box this way must not count as a change, or the empty text would overwrite the slot.
  const SlotBindings bindings = {{.control = QStringLiteral("Text2"),
                                  .slot = 2,
                                  .form = SlotForm::kText,
                                  .shown = [](const QString&) { return QString(); }}};
  ASSERT_TRUE(BindSlots(&form_, buffer_, bindings).isEmpty());
  EXPECT_EQ(box_->toPlainText(), QString());
  EXPECT_EQ(buffer_[2], QStringLiteral("<ML>1"));
  box_->setPlainText(QStringLiteral("^s"));
  EXPECT_EQ(buffer_[2], QStringLiteral("^s"));
}

}  // namespace
}  // namespace pendulix::testing
