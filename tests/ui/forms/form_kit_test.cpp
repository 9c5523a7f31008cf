// The form kit's helper opener: which double clicks and keys open a field's helper.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include "ui/forms/form_kit.h"

namespace pendulix::testing {
namespace {

struct OpenerCase {
  const char* name;
  OpensOn on;
  bool applies;
  bool by_double_click;
  bool by_enter;
};

TEST(FormKitTest, AFieldOpensItsHelperOnTheGestureItTakes) {
  const OpenerCase cases[] = {
      {"both", OpensOn::kDoubleClickOrEnter, true, true, true},
      {"double click only", OpensOn::kDoubleClick, true, true, false},
      {"Enter only", OpensOn::kEnter, true, false, true},
      {"not for this value", OpensOn::kDoubleClickOrEnter, false, false, false},
  };
  for (const OpenerCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget form;
    auto* line = new QLineEdit(&form);
    auto* box = new QPlainTextEdit(&form);
    int opened = 0;
    for (QWidget* field : {static_cast<QWidget*>(line), static_cast<QWidget*>(box)}) {
      OpensHelper(
          field, [&opened] { ++opened; }, c.on, [&c] { return c.applies; });
    }
    // A text box takes its clicks in its viewport.
    QTest::mouseDClick(line, Qt::LeftButton);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton);
    EXPECT_EQ(opened, c.by_double_click ? 2 : 0);
    opened = 0;
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(opened, c.by_enter ? 2 : 0);
    // The key it takes is no line break in the box; one it leaves is.
    EXPECT_EQ(box->toPlainText().contains(u'\n'), !c.by_enter);
  }
}

TEST(FormKitTest, CaptionWordsSplitAtTheGapForTheField) {
  EXPECT_EQ(CaptionWords(QStringLiteral("Max Length                     Minutes")),
            QStringList({QStringLiteral("Max Length"), QStringLiteral("Minutes")}));
  EXPECT_EQ(CaptionWords(QStringLiteral("Run Time")), QStringList({QStringLiteral("Run Time")}));
}

}  // namespace
}  // namespace pendulix::testing
