#include "run/alarm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "unit/run/alarm/alarm_fixture.h"

namespace pendulix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AlarmTest : public testing::AlarmFixture {};

TEST(AlarmStyleTest, EachCodeGivesItsFeatures) {
  struct Case {
    const char* code;
    AlarmFeatures features;  // on top, flashing, looped wave
  };
  const Case cases[] = {
      {"0", {true, false, false}},
      {"1", {false, false, false}},
      {"2", {false, true, false}},
      {"3", {false, false, true}},
      {"4", {true, true, false}},
      {"5", {true, false, true}},
      {"6", {true, true, true}},
      {"7", {false, true, true}},
      // Read as a number: a style never set is code 0, leading zeros and trailing junk count.
      {"", {true, false, false}},
      {"x", {true, false, false}},
      {"05", {true, false, true}},
      {"7b", {false, true, true}},
      // Any other number has no feature at all.
      {"8", {}},
      {"-1", {}},
      {"99999999999", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlarmFeaturesOf(QString::fromLatin1(c.code)), c.features) << "code " << c.code;
  }
}

TEST(AlarmLayoutTest, LabelGrowsWithTheText) {
  AlarmLayout l = AlarmLayoutFor(250);
  EXPECT_EQ(l.label_height, 2950);
  EXPECT_EQ(l.window_height, 1250 + 2950);
  EXPECT_EQ(l.button_top, l.label_top + 2950 + l.button_height / 2);
  EXPECT_EQ(l.window_width, AlarmLayoutFor(0).window_width);  // the width never changes
  // The button sits inside the window, below the label.
  EXPECT_LE(l.button_top + l.button_height, l.client_height);
  EXPECT_LE(l.label_left + l.label_width, l.client_width);
}

TEST(AlarmLayoutTest, StaysUsableForTinyAndHugeTexts) {
  struct Case {
    int characters, min_label, max_window, label;
  };
  const Case cases[] = {
      {0, 0, 0, 200},                     // empty text: the fixed extra alone
      {2, 300, 0, 300},                   // one line of the font at least
      {1000, 300, 6000, 6000 - 1250},     // never taller than the screen
      {INT_MAX, 300, 6000, 6000 - 1250},  // no overflow into a small window
      {INT_MAX, 0, 0, INT_MAX - 1250},    // unbounded: held below the largest int, not wrapped
      {10, 300, 1000, 300},               // a tiny screen still leaves one line
  };
  for (const Case& c : cases) {
    AlarmLayout l = AlarmLayoutFor(c.characters, c.min_label, c.max_window);
    EXPECT_EQ(l.label_height, c.label) << c.characters << " " << c.max_window;
    EXPECT_EQ(l.window_height, 1250 + l.label_height);
  }
}

TEST(AlarmColourTest, StepsCycleFromYellowOnTheFirstTick) {
  const AlarmColour kYellow{250, 250, 0}, kWhite{250, 250, 250}, kCyan{0, 250, 250},
      kBlue{0, 0, 250}, kBlack{0, 0, 0}, kRed{250, 0, 0};
  int step = 1;
  std::vector<AlarmColour> seen;
  for (int i = 0; i < 7; ++i) seen.push_back(AlarmColourOf(step = NextAlarmColourStep(step)));
  EXPECT_THAT(seen, ElementsAre(kYellow, kWhite, kCyan, kBlue, kBlack, kRed, kYellow));
}

TEST_F(AlarmTest, ShutOffAfterItsMinutes) {
  struct Case {
    const char* minutes;
    int closing_tick;  // the minute tick that closes the window; 0: none within 600
  };
  const Case cases[] = {
      {"00", 0}, {"", 0}, {"01", 1}, {"05", 5}, {"120", 120}, {"abc", 0}, {"-3", 0}, {"2x", 2},
  };
  for (const Case& c : cases) {
    SetAlarm(1, "Tea", "1", "Kettle", QString::fromLatin1(c.minutes));
    AlarmRun run(context_);
    run.Start();
    int closed_at = 0;
    for (int tick = 1; tick <= 600 && closed_at == 0; ++tick) {
      if (run.OnMinute()) closed_at = tick;
    }
    EXPECT_EQ(closed_at, c.closing_tick) << "slot 8 \"" << c.minutes << "\"";
  }
}

TEST_F(AlarmTest, OneMinuteAlarmLogsItsShutOffWithTheTime) {
  SetAlarm(1, "Tea", "1", "Kettle", "01");
  AlarmRun run(context_);
  run.LogOpening();
  run.Start();
  clock_.Advance(60'000);
  ASSERT_TRUE(run.OnMinute());
  run.Finish();
  EXPECT_THAT(Logged(), ElementsAre("12/21/26 at 2:03:07 PM", "Running Alarm : Tea",
                                    "Alarm shut off at 2:04:07 PM", "End Log", ""));
}

TEST_F(AlarmTest, WaveOrBeepByStyleFlagAndFolder) {
  struct Case {
    const char* style;
    const char* play;
    const char* folder;
    // Sounds over: opening, a tick while the wave still plays, a tick after it ended, closing.
    std::vector<QString> sounds;
    bool logs_play_wave;
  };
  const Case cases[] = {
      // Once: a tick never replays it.
      {"1", "T", "/snd", {"Play /snd/ding.wav"}, true},
      // Looped: refused while it plays, played again after its end, stopped on closing.
      {"3", "T", "/snd/", {"Play /snd/ding.wav", "Play /snd/ding.wav", "Stop"}, true},
      {"6", "T", "/snd/", {"Play /snd/ding.wav", "Play /snd/ding.wav", "Stop"}, true},
      // No folder: a beep instead, every second when looped; still logged as a wave.
      {"1", "T", "", {"Beep"}, true},
      {"7", "T", "", {"Beep", "Beep", "Beep", "Stop"}, true},
      // Wave switched off (the flag is compared exactly): silence, even with a looped style.
      {"5", "F", "/snd/", {}, false},
      {"5", "t", "/snd/", {}, false},
      {"3", "", "", {}, false},
  };
  for (const Case& c : cases) {
    processes_.sound_events.clear();
    processes_.playing.clear();
    QFile::remove(context_.program_folder + "pendulix.log");
    Row& row = SetAlarm(1, "Tea", QString::fromLatin1(c.style), "Kettle");
    SetWave(row, QString::fromLatin1(c.play), QString::fromLatin1(c.folder), "ding.wav");

    AlarmRun run(context_);
    run.Start();
    run.OnSecond();
    processes_.FinishSound();
    run.OnSecond();
    run.Finish();

    SCOPED_TRACE(std::string("style ") + c.style + " play " + c.play + " folder " + c.folder);
    EXPECT_EQ(processes_.sound_events, QStringList(c.sounds.begin(), c.sounds.end()));
    EXPECT_EQ(Logged().contains("Play wave: ding.wav"), c.logs_play_wave);
  }
}

TEST_F(AlarmTest, PlayingCompletesTheWaveFolderInTheRowItself) {
  Row& row = SetAlarm(1, "Tea", "1", "Kettle");
  SetWave(row, "T", "/home/me/sounds", "ding.wav");
  PlayAlarmWave(context_);
  EXPECT_EQ(AlarmRow()[kSlotWaveFolder], "/home/me/sounds/");
  EXPECT_THAT(processes_.sound_events, ElementsAre("Play /home/me/sounds/ding.wav"));
  // Other rows are left alone.
  EXPECT_TRUE(AlarmRow(0)[kSlotWaveFolder].isEmpty());
}

TEST_F(AlarmTest, FlashingStylesRecolourEveryTick) {
  for (const char* style : {"2", "4", "6", "7", "0", "1", "3", "5"}) {
    SetAlarm(1, "Tea", QString::fromLatin1(style), "Kettle");
    AlarmRun run(context_);
    run.Start();
    AlarmRun::SecondTick first = run.OnSecond();
    AlarmRun::SecondTick second = run.OnSecond();
    const bool flashing = AlarmFeaturesOf(QString::fromLatin1(style)).flashing;
    EXPECT_EQ(first.flash, flashing) << style;
    EXPECT_EQ(first.recolour, flashing) << style;
    if (flashing) {
      EXPECT_EQ(first.colour, (AlarmColour{250, 250, 0})) << style;
      EXPECT_EQ(second.colour, (AlarmColour{250, 250, 250})) << style;
    }
  }
}

TEST_F(AlarmTest, ASecondAlarmTakesOverTheTicksButNotTheLimit) {
  SetAlarm(1, "Tea", "1", "Kettle", "01");
  Row& second = SetAlarm(2, "Call", "7", "Phone Bob", "30");
  SetWave(second, "T", "", "");
  AlarmRun run(context_);
  run.LogOpening();
  run.Start();
  EXPECT_FALSE(run.OnSecond().flash);

  context_.alarm_row = 2;  // what showing the window again does
  AlarmRun::SecondTick tick = run.OnSecond();
  EXPECT_TRUE(tick.flash);
  EXPECT_THAT(processes_.sound_events, ElementsAre("Beep"));
  EXPECT_TRUE(run.OnMinute());  // the first Alarm's one minute still holds
  run.Finish();
  EXPECT_THAT(processes_.sound_events, ElementsAre("Beep", "Stop"));
  EXPECT_EQ(Logged().filter("Running Alarm : ").size(), 1);
}

TEST_F(AlarmTest, ARemovedAlarmRowIsSilentAndStillCloses) {
  Row& row = SetAlarm(1, "Tea", "6", "Kettle", "01");
  SetWave(row, "T", "/snd/", "ding.wav");
  AlarmRun run(context_);
  run.Start();
  context_.table.rows.resize(1);
  context_.table.last_row_index = 0;
  processes_.FinishSound();
  processes_.sound_events.clear();
  run.OnSecond();
  PlayAlarmWave(context_);
  EXPECT_TRUE(run.OnMinute());
  run.Finish();
  EXPECT_THAT(processes_.sound_events, IsEmpty());
  EXPECT_EQ(Logged().mid(Logged().size() - 2), (QStringList{"End Log", ""}));
}

}  // namespace
}  // namespace pendulix
