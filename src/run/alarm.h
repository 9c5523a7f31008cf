#pragma once

#include <QString>
#include <array>

#include "store/alarm_styles.h"
#include "store/event_table.h"

// What an Alarm does while its window is open, apart from drawing: the wave, the shut-off limit,
// the colour steps, the window's size rule and the log lines (its styles are in
// store/alarm_styles.h). The alarm window (a widget) drives it from its timers, so every rule
// here runs without a display.
namespace pendulix {

class Context;

// ---- Slots -------------------------------------------------------------------------------------

// Whether the row plays its wave (the play-wave slot is exactly kFlagOn).
bool AlarmPlaysWave(const Row& row);
// Whether the wave goes on over and over: a looped style and the wave switched on.
bool AlarmLoopsWave(const Row& row);
// The minutes after which the window closes itself; 0 (never) for "00", empty, non-numeric or
// negative text.
int AlarmShutOffLimit(const Row& row);

// ---- Wave --------------------------------------------------------------------------------------

// `PlayAlarmWave`: beeps when the alarm row has no wave folder; otherwise completes the folder
// with its trailing slash in the row itself (so it is saved so) and plays folder + file without
// interrupting a sound that already plays. Does nothing for an alarm row that is gone.
void PlayAlarmWave(Context& context);

// ---- Colours -----------------------------------------------------------------------------------

struct AlarmColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const AlarmColour&, const AlarmColour&) = default;
};

inline constexpr int kAlarmColourSteps = 6;
// The text colour of a colour step 1 to 6: red, yellow, white, cyan, blue, black.
AlarmColour AlarmColourOf(int step);
// The step after `step`: after 6 comes 1.
int NextAlarmColourStep(int step);

// ---- Size --------------------------------------------------------------------------------------

// The window's geometry in twips. The label grows with the number of characters of the text;
// the width stays as designed.
struct AlarmLayout {
  int label_left = 0;
  int label_top = 0;
  int label_width = 0;
  int label_height = 0;
  int window_width = 0;   // outer width, with the frame the original drew
  int window_height = 0;  // outer height, with its title bar and frame
  int client_width = 0;   // what is left for the label and the button
  int client_height = 0;
  int button_left = 0;
  int button_top = 0;
  int button_width = 0;
  int button_height = 0;
};

// Design lengths of the window, in twips.
inline constexpr int kAlarmWindowWidth = 5520;
inline constexpr int kAlarmBaseHeight = 1250;
// The title bar and fixed border that the old desktop counted into a window's height and width;
// here the window manager draws them outside the client area.
inline constexpr int kAlarmFrameHeight = 375;
inline constexpr int kAlarmFrameWidth = 120;
inline constexpr int kAlarmLabelMargin = 120;
inline constexpr int kAlarmTwipsPerCharacter = 11;
inline constexpr int kAlarmLabelExtra = 200;
inline constexpr int kAlarmButtonWidth = 1215;
inline constexpr int kAlarmButtonHeight = 375;

// The size rule: label height = characters x 11 + 200; window height = 1250 + label height;
// button top = label top + label height + half the button's height. Two limits keep the window
// usable: the label is never lower than `min_label_height` (what the text needs in the label's
// font and width: the desktop's fonts may be larger than the rule was made for), and when
// `max_window_height` is above 0 the window is never taller than that (the screen), so the Close
// button stays on the screen. All lengths in twips.
AlarmLayout AlarmLayoutFor(int characters, int min_label_height = 0, int max_window_height = 0);

// ---- The run of one open window ---------------------------------------------------------------

// The state of the open alarm window and the steps of its timers. It reads the alarm row afresh
// every time it needs a slot: when a second Alarm falls due while the window is open, the caller
// only points the alarm row at it, and from then on the ticks follow the newer Alarm (its style,
// wave and text) while the caption, size and shut-off limit stay those of the first.
class AlarmRun {
 public:
  explicit AlarmRun(Context& context) : context_(context) {}

  // Opening, first step: the date and time line and "Running Alarm : " + description.
  void LogOpening();
  // Opening, the later steps: the state starts afresh (colour step 1, minute count 1, the limit
  // read once) and the wave plays ("Play wave: " is logged even when only a beep sounded).
  void Start();

  // What one tick of the one-second timer asks of the window.
  struct SecondTick {
    bool flash = false;     // flash the caption once
    bool recolour = false;  // set the text colour to `colour` and the text again
    AlarmColour colour;
  };
  // The one-second timer: advances the colour step of a flashing style and plays the wave of a
  // looped one (refused while it still plays, so it starts again within a second of its end).
  SecondTick OnSecond();
  // The one-minute timer: true when the window is to close now, after logging the shut-off.
  bool OnMinute();
  // The Close button: logs the user's close.
  void LogUserClose();
  // Closing, whatever the cause: "End Log" and an empty line, then the looped wave stops.
  void Finish();

  // The alarm row as it is now; an empty row when it has been removed.
  Row CurrentRow() const;

  int shut_off_limit() const { return shut_off_limit_; }
  int minute_count() const { return minute_count_; }
  int colour_step() const { return colour_step_; }

 private:
  Context& context_;
  int shut_off_limit_ = 0;
  int minute_count_ = 1;
  int colour_step_ = 1;
};

}  // namespace pendulix
