/*
 * Types a key sequence piece by piece, where a comma or semicolon ends a piece and sets the wait
 * before it. TypePacedSequence checks the program and the target window between pieces, and a
 * KeyPacing holds what differs between Event and Task runs. SendKeys takes no window handle, so
 * the target has to be brought to the front before the keys go out. TypeConfirmationKeys shares
 * the splitting but makes no checks and writes no log.
 */
#include "run/key_pacing.h"

#include <algorithm>
#include <vector>

#include "run/log.h"
#include "store/context.h"

namespace pendulix {
namespace {

const QChar kComma = QLatin1Char(',');
const QChar kSemicolon = QLatin1Char(';');

void Log(Context& context, const QString& line) { AppendLog(context, {line}); }

void Type(Context& context, const QString& keys, const std::function<void(int)>& on_error) {
  const int error = context.desktop.windows.SendKeys(keys);
  // An empty handler is allowed, and calling an empty std::function would throw.
  if (error != 0 && on_error) on_error(error);
}

}  // namespace

QString ReadTitle(WindowServices& windows, WindowHandle window) {
  if (window == 0) return {};
  return windows.Title(window).left(kTitleLimit);
}

bool HasSeparator(const QString& sequence) {
  return sequence.contains(kComma) || sequence.contains(kSemicolon);
}

// The nearer separator wins: "a;b,c" from 0 gives position 1 with the semicolon wait, and from 2
// gives position 3 with the step's default wait. When none is left, callers recognise the default
// step by its negative separator.
SplitStep NextSeparator(const QString& sequence, qsizetype start) {
  const qsizetype comma = sequence.indexOf(kComma, start);
  const qsizetype semicolon = sequence.indexOf(kSemicolon, start);
  SplitStep step;
  if (comma < 0 && semicolon < 0) return step;
  if (semicolon >= 0 && (comma < 0 || semicolon < comma)) {
    step.separator = semicolon;
    step.wait = kSemicolonWait;
  } else {
    step.separator = comma;
  }
  return step;
}

bool TargetIsActive(WindowServices& windows, WindowHandle target, WindowHandle foreground) {
  if (foreground == target) return true;
  if (foreground == 0 || target == 0) return false;
  // The windows a key could reach from the foreground one: its neighbours in the window list
  // and its owner. A dialog the target opened, say, has the target as its owner.
  const std::vector<WindowHandle> order = windows.TopLevelWindows();
  // A target at either end of the list counts as active wherever the foreground window itself
  // stands.
  if (!order.empty() && (order.front() == target || order.back() == target)) return true;
  auto at = std::find(order.begin(), order.end(), foreground);
  // The foreground window may not be in the list, and at either end it has only one neighbour,
  // hence the bounds tests.
  if (at != order.end()) {
    if (at + 1 != order.end() && *(at + 1) == target) return true;
    if (at != order.begin() && *(at - 1) == target) return true;
  }
  return windows.Owner(foreground) == target;
}

KeyPacing EventPacing(WindowHandle target, std::function<bool()> program_running,
                      const QString& opened_name, std::function<void(int)> on_error) {
  KeyPacing pacing;
  pacing.target = target;
  pacing.stop_at_last_character = true;
  pacing.program_running = std::move(program_running);
  pacing.opened_name = opened_name;
  pacing.send_line = SendLine;
  pacing.on_error = std::move(on_error);
  return pacing;
}

// Leaves program_running empty, so no program check is made and kNoVerifyProgram is not treated as
// a switch.
KeyPacing TaskPacing(WindowHandle target, std::function<void(int)> on_error) {
  KeyPacing pacing;
  pacing.target = target;
  pacing.window_check_under_window_checking = true;
  pacing.restore_minimized = false;
  pacing.no_foreground_is_active = true;
  pacing.process_events_after_activation = true;
  pacing.send_line = SendPieceLine;
  pacing.on_error = std::move(on_error);
  return pacing;
}

// Each round: the wait, the checks, the re-activation, then the piece. The checks come after
// the wait on purpose: the wait is when the program or its window may go away.
PacedEnd TypePacedSequence(Context& context, const QString& sequence, const KeyPacing& pacing) {
  WindowServices& windows = context.desktop.windows;
  const bool has_program = static_cast<bool>(pacing.program_running);
  bool window_checking = true;
  bool program_checking = true;
  qsizetype start = 0;
  bool found = true;
  // A separator closes a piece, so text after the last one is not typed: "a,b" sends only "a".
  // With stop_at_last_character, "ab,cd," ends once start reaches 6, without a further wait;
  // otherwise one more round waits and checks.
  while (found && (!pacing.stop_at_last_character || start < sequence.size() - 1)) {
    const SplitStep step = NextSeparator(sequence, start);
    found = step.separator >= 0;
    context.host.WaitSeconds(step.wait);

    if (has_program && program_checking && !pacing.program_running()) {
      Log(context, CantSendEndedLine(context.clock, pacing.opened_name));
      return PacedEnd::kProgramEnded;
    }
    // Without window_check_under_window_checking, it is kNoVerifyProgram that lifts this existence
    // check, while kNoVerifyWindow stops only the re-activation below.
    const bool window_check =
        pacing.window_check_under_window_checking ? window_checking : program_checking;
    if (window_check && !windows.Exists(pacing.target)) {
      Log(context, kLogWindowGone);
      // An Event run ends early only on kProgramEnded; after this result it still goes on to queue
      // the program for closing.
      return PacedEnd::kWindowVanished;
    }
    if (window_checking) {
      const WindowHandle foreground = windows.ForegroundWindow();
      const bool active = (pacing.no_foreground_is_active && foreground == 0) ||
                          TargetIsActive(windows, pacing.target, foreground);
      if (!active) {
        if (pacing.restore_minimized && windows.IsMinimized(pacing.target)) {
          windows.Restore(pacing.target);
        }
        windows.SetForeground(pacing.target);
        if (pacing.process_events_after_activation) context.host.ProcessEvents();
      }
    }
    // The last round has no piece to take; it served only for its wait and checks.
    if (!found) break;

    const QString piece = sequence.mid(start, step.separator - start);
    // The switch words are compared exactly and never typed. This round's checks have already run,
    // so a switch takes effect from the next piece and lasts until the call returns; repeating it
    // changes and logs nothing.
    if (piece == kNoVerifyWindow) {
      if (window_checking) {
        window_checking = false;
        Log(context, kLogWindowCheckingOff);
      }
    } else if (has_program && piece == kNoVerifyProgram) {
      if (program_checking) {
        program_checking = false;
        Log(context, kLogProgramCheckingOff);
      }
    } else if (!piece.isEmpty()) {
      // The title comes from the foreground window, where the keys will land, which need not be
      // the target.
      const QString title = ReadTitle(windows, windows.ForegroundWindow());
      Log(context, pacing.send_line ? pacing.send_line(piece, title) : SendLine(piece, title));
      Type(context, piece, pacing.on_error);
    }
    context.host.ProcessEvents();
    start = step.separator + 1;
  }
  return PacedEnd::kDone;
}

void TypeConfirmationKeys(Context& context, const QString& sequence,
                          const std::function<void(int)>& on_error) {
  if (sequence.isEmpty()) return;
  if (!HasSeparator(sequence)) {
    Type(context, sequence, on_error);
    return;
  }
  qsizetype start = 0;
  for (;;) {
    const SplitStep step = NextSeparator(sequence, start);
    context.host.WaitSeconds(step.wait);
    if (step.separator < 0) return;
    const QString piece = sequence.mid(start, step.separator - start);
    // An empty piece types nothing but its wait has already passed, so doubled separators lengthen
    // a pause.
    if (!piece.isEmpty()) Type(context, piece, on_error);
    start = step.separator + 1;
  }
}

}  // namespace pendulix
