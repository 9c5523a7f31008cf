// Pause Scheduling: kept in the settings file at once, logged, and refused under protection
// with any restriction in force, either way.
#include "ui/main_window/commands/pause_scheduling.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "protect/protection_row.h"
#include "support/core_fixture.h"

namespace pendulix::testing {
namespace {

class PauseSchedulingTest : public CoreFixture {
 protected:
  PauseSchedulingTest() { context_.protection = DefaultProtectionRow(); }
  PauseScheduling pause{context_};
};

TEST_F(PauseSchedulingTest, PausesAndResumesKeepingTheStateInTheSettings) {
  QSignalSpy changed(&pause, &PauseScheduling::Changed);
  ASSERT_TRUE(pause.SetPaused(true));
  EXPECT_TRUE(pause.Paused());
  EXPECT_TRUE(ReadFile("pendulix.ini").contains("Paused=True"));
  ASSERT_TRUE(pause.SetPaused(true));  // already so: nothing new
  ASSERT_TRUE(pause.SetPaused(false));
  EXPECT_FALSE(pause.Paused());
  EXPECT_TRUE(ReadFile("pendulix.ini").contains("Paused=False"));
  ASSERT_EQ(changed.count(), 2);
  EXPECT_TRUE(changed.at(0).at(0).toBool());
  EXPECT_FALSE(changed.at(1).at(0).toBool());
  EXPECT_EQ(Logged(), (QStringList{"Scheduling paused", "Scheduling resumed"}));
}

TEST_F(PauseSchedulingTest, RefusedUnderProtectionWithAnyRestriction) {
  for (const SwitchWords& s : SwitchSlots()) {
    if (s.slot == kProtectOnStartup) continue;
    SCOPED_TRACE(s.slot);
    context_.protection = DefaultProtectionRow();
    context_.protection[s.slot] = s.restricted;
    for (bool paused : {false, true}) {
      context_.settings.SetSchedulingPaused(paused);
      context_.protection_active = true;
      QString why;
      EXPECT_FALSE(pause.Allowed());
      EXPECT_FALSE(pause.SetPaused(!paused, &why));
      EXPECT_EQ(pause.Paused(), paused);
      EXPECT_EQ(why, kPauseRefused);
      // Protection lifted, the same restriction set stops nothing.
      context_.protection_active = false;
      EXPECT_TRUE(pause.SetPaused(!paused));
    }
  }
  // Protection on with nothing restricted lets it switch.
  context_.protection = DefaultProtectionRow();
  context_.protection_active = true;
  EXPECT_TRUE(pause.SetPaused(!pause.Paused()));
}

}  // namespace
}  // namespace pendulix::testing
