#pragma once

#include <QString>
#include <functional>

#include "desktop/window_services.h"

namespace pendulix {

class Context;

// Window titles are read up to this many characters wherever a run compares or logs them.
inline constexpr int kTitleLimit = 127;
QString ReadTitle(WindowServices& windows, WindowHandle window);

// The program's own layer over the send-keys notation: "," and ";" end a piece, which is typed
// after a wait of 1 or 10 seconds; these two markers, standing as a whole piece, switch checks
// off for the rest of the sequence.
inline const QString kNoVerifyWindow = QStringLiteral("{NOVERIFYW}");
inline const QString kNoVerifyProgram = QStringLiteral("{NOVERIFYP}");
inline constexpr double kCommaWait = 1.0;
inline constexpr double kSemicolonWait = 10.0;

// Whether the sequence has a "," or a ";" (and so is typed piece by piece).
bool HasSeparator(const QString& sequence);

// The next piece from `start`: it ends at the nearer of the next "," and the next ";".
// `separator` is -1 when neither is left; the wait is 10 seconds for a ";", else 1 (also when
// none is left).
struct SplitStep {
  qsizetype separator = -1;
  double wait = kCommaWait;
};
SplitStep NextSeparator(const QString& sequence, qsizetype start);

// Whether typed keys reach `target` while `foreground` is in front: it is the foreground window,
// or its first, last, next or previous top-level sibling, or its owner.
bool TargetIsActive(WindowServices& windows, WindowHandle target, WindowHandle foreground);

// How a paced sequence ended.
enum class PacedEnd {
  kDone,
  kProgramEnded,    // the launched program ended between two pieces
  kWindowVanished,  // the target window went away between two pieces
};

// What a run asks of the paced typing of a sequence with separators. EventPacing and TaskPacing
// give the settings of the two runs; a caller may change single fields.
struct KeyPacing {
  WindowHandle target = 0;
  // The Event run stops once the next piece would start at the last character, so a final
  // separator costs no extra round; the Task run goes on until no separator is found.
  bool stop_at_last_character = false;
  // Set for an Event run: whether the launched program still runs. It makes the program check
  // and the "{NOVERIFYP}" marker exist; without it both are absent.
  std::function<bool()> program_running;
  QString opened_name;  // for the "ended" line
  // Which switch turns the window existence check off: program checking (Event) or window
  // checking (Task).
  bool window_check_under_window_checking = false;
  // The Event run restores a minimized target before activating it; the Task run does not, but
  // lets pending work run after activating it and takes an empty foreground as active.
  bool restore_minimized = true;
  bool no_foreground_is_active = false;
  bool process_events_after_activation = false;
  // The log line of a typed piece: piece and the title of the foreground window.
  std::function<QString(const QString&, const QString&)> send_line;
  // A piece the typing service could not read (its error number); the sequence goes on.
  std::function<void(int)> on_error;
};

KeyPacing EventPacing(WindowHandle target, std::function<bool()> program_running,
                      const QString& opened_name, std::function<void(int)> on_error);
KeyPacing TaskPacing(WindowHandle target, std::function<void(int)> on_error);

// Types a sequence that has separators, piece by piece, with its waits, checks, markers,
// re-activation and log lines. Waits are the host's, so ticks run meanwhile.
PacedEnd TypePacedSequence(Context& context, const QString& sequence, const KeyPacing& pacing);

// The keys that answer a closing window's exit confirmation: typed into whatever window is in
// front, with the waits of the separators but no checks, activation, markers or log lines. A
// sequence without separators is typed in one go; with separators the loop runs until none is
// found, so a final separator is followed by one more one-second wait.
void TypeConfirmationKeys(Context& context, const QString& sequence,
                          const std::function<void(int)>& on_error);

}  // namespace pendulix
