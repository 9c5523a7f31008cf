/*
 * Checks how a key sequence is cut at commas and semicolons and typed piece by piece, with waits
 * between. Two rules use the splitting: a Task's keys are sent for one given window and logged,
 * while confirmation keys go to the window in front and leave no log. The tests compare the keys
 * the fake windows received, the waits the host recorded and the log lines. These records grow
 * during a test, so loops over cases clear the waits and read typed keys from a remembered index.
 */
#include "run/key_pacing.h"

#include <gmock/gmock.h>

#include "unit/run/event_run/event_fixture.h"

namespace pendulix::testing {
namespace {

using ::testing::ElementsAre;

TEST(KeySplitTest, PieceEndsAtTheNearerSeparator) {
  struct Case {
    const char* sequence;
    qsizetype start;
    qsizetype separator;
    double wait;
  };
  // A comma asks for 1 second and a semicolon for 10. The separator is an index into the whole
  // sequence, not into the piece: "ab;cd," from 3 gives 5. With none left it is -1 with a wait of
  // 1, also when the start equals the length.
  const Case cases[] = {
      {"ab,cd;", 0, 2, 1}, {"ab;cd,", 0, 2, 10}, {"ab;cd,", 3, 5, 1},
      {"abc", 0, -1, 1},   {"ab,", 3, -1, 1},    {";", 0, 0, 10},
  };
  for (const Case& c : cases) {
    const SplitStep step = NextSeparator(QString::fromLatin1(c.sequence), c.start);
    EXPECT_EQ(step.separator, c.separator) << c.sequence << " from " << c.start;
    EXPECT_EQ(step.wait, c.wait) << c.sequence << " from " << c.start;
  }
}

class PacingTest : public EventFixture {
 protected:
  PacingTest() {
    target_ = windows_.AddWindow(QStringLiteral("Target"), 7);
    context_.table.rows[1].Set(kSlotDescription, QStringLiteral("Send"));
  }
  // The callback holds a pointer to the fixture, so it must not be kept beyond the test.
  std::function<void(int)> Errors() {
    return [this](int e) { errors_.push_back(e); };
  }
  WindowHandle target_ = 0;
  std::vector<int> errors_;
};

// The Task run's rule: the loop goes on until no separator is left, so a final separator costs
// one more second, and each piece is logged with " to & ".
TEST_F(PacingTest, TaskPacingRunsUntilNoSeparatorIsLeft) {
  struct Case {
    QString keys;
    QStringList typed;
    std::vector<double> waits;
  };
  // Text behind the last separator is not typed: "abc,def" gives the same keys and waits as
  // "abc,".
  const Case cases[] = {
      {QStringLiteral("abc,"), {QStringLiteral("abc")}, {1, 1}},
      {QStringLiteral("abc,def"), {QStringLiteral("abc")}, {1, 1}},
      {QStringLiteral("{NOVERIFYP},x;"), {QStringLiteral("x")}, {1, 10, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.toStdString());
    host_.waits.clear();
    const size_t before = windows_.typed().size();
    EXPECT_EQ(TypePacedSequence(context_, c.keys, TaskPacing(target_, Errors())), PacedEnd::kDone);
    QStringList typed;
    for (size_t i = before; i < windows_.typed().size(); ++i) typed << windows_.typed()[i].sequence;
    EXPECT_EQ(typed, c.typed);
    EXPECT_EQ(host_.waits, c.waits);
  }
  // "{NOVERIFYP}" is no marker for a Task: it went to the typist, which could not read it.
  EXPECT_EQ(errors_, std::vector<int>{5});
  // The log is not cleared between cases, so entry 0 belongs to the first one.
  EXPECT_EQ(Logged().at(0), QStringLiteral("Send: abc to & Target"));
}

TEST_F(PacingTest, TaskPacingStopsWhenTheWindowGoesUnlessWindowCheckingIsOff) {
  // The target goes as soon as "a" is typed, so the check stops the run before "b".
  windows_.OnKeysTyped([this](const auto&) { windows_.RemoveWindow(target_); });
  EXPECT_EQ(TypePacedSequence(context_, QStringLiteral("a,b,"), TaskPacing(target_, Errors())),
            PacedEnd::kWindowVanished);
  EXPECT_THAT(Logged(), ElementsAre(QStringLiteral("Send: a to & Target"),
                                    QStringLiteral("Can't send keys.  Window no longer exists.")));

  // The hook reads target_ when it runs, so it removes this new window too.
  RemoveLog();
  target_ = windows_.AddWindow(QStringLiteral("Target"), 7);
  EXPECT_EQ(TypePacedSequence(context_, QStringLiteral("{NOVERIFYW},a,b,"),
                              TaskPacing(target_, Errors())),
            PacedEnd::kDone);
  EXPECT_EQ(Logged().at(0), QStringLiteral("!!WINDOW CHECKING OFF!!"));
  EXPECT_EQ(Logged().size(), 3);
}

TEST_F(PacingTest, ConfirmationKeysGoToWhateverIsInFront) {
  struct Case {
    QString keys;
    QStringList typed;
    std::vector<double> waits;
  };
  // Without a separator the whole text is typed with no wait. Empty pieces type nothing but still
  // cost their wait: ",;y," waits 1, 10, 1 for its separators and 1 at the end.
  const Case cases[] = {
      {QStringLiteral("y"), {QStringLiteral("y")}, {}},
      {QStringLiteral("y,"), {QStringLiteral("y")}, {1, 1}},
      {QStringLiteral("y,n"), {QStringLiteral("y")}, {1, 1}},
      {QStringLiteral(",;y,"), {QStringLiteral("y")}, {1, 10, 1, 1}},
  };
  // Added after the target, the dialog is in front and must get the keys.
  const WindowHandle dialog = windows_.AddWindow(QStringLiteral("Save?"), 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.toStdString());
    host_.waits.clear();
    const size_t before = windows_.typed().size();
    TypeConfirmationKeys(context_, c.keys, Errors());
    // Stops the test here on a wrong count, as back() on an empty list is undefined.
    ASSERT_EQ(windows_.typed().size(), before + c.typed.size());
    EXPECT_EQ(windows_.typed().back().sequence, c.typed.back());
    EXPECT_EQ(windows_.typed().back().window, dialog);
    EXPECT_EQ(host_.waits, c.waits);
  }
  EXPECT_TRUE(Logged().isEmpty());
}

TEST_F(PacingTest, NeighboursAndOwnerOfTheForegroundCountAsActive) {
  // Stacking, topmost first: top, dialog (owned by target), middle, target, bottom.
  const WindowHandle bottom = windows_.AddWindow(QStringLiteral("Bottom"), 1);
  windows_.SetForeground(target_);  // target above bottom
  const WindowHandle middle = windows_.AddWindow(QStringLiteral("Middle"), 2);
  const WindowHandle dialog = windows_.AddWindow(QStringLiteral("Dialog"), 7, target_);
  const WindowHandle top = windows_.AddWindow(QStringLiteral("Top"), 3);
  EXPECT_TRUE(TargetIsActive(windows_, target_, target_));
  EXPECT_TRUE(TargetIsActive(windows_, target_, dialog)) << "owner";
  EXPECT_TRUE(TargetIsActive(windows_, target_, middle)) << "next below";
  EXPECT_TRUE(TargetIsActive(windows_, target_, bottom)) << "previous above";
  EXPECT_FALSE(TargetIsActive(windows_, target_, top));
  // Top is neither beside bottom nor its owner; it counts because it heads the stacking order.
  EXPECT_TRUE(TargetIsActive(windows_, top, bottom)) << "the first window";
  EXPECT_FALSE(TargetIsActive(windows_, target_, 0));
}

TEST_F(PacingTest, ReadTitleCutsAt127Characters) {
  const WindowHandle w = windows_.AddWindow(QString(130, QLatin1Char('t')), 1);
  EXPECT_EQ(ReadTitle(windows_, w).size(), 127);
  EXPECT_TRUE(ReadTitle(windows_, 0).isEmpty());
}

}  // namespace
}  // namespace pendulix::testing
