/*
 * Carries the program's waits, questions, status lines and busy pointer over to Qt. Lines set
 * before there is a main window are stored and handed over by SetMainWindow; later ones are stored
 * and also go straight to the window. Waiting and asking both run nested event loops, so other
 * code, even the code that ends the program, can run before they return. CloseProgram sets
 * closing_, which stops waits and keeps new alarm windows from opening.
 */
#include "ui/ui_host.h"

#include "ui/windows/alarm_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include "store/context.h"
#include "ui/dialogs/path_chooser.h"
#include "ui/main_window/main_window.h"

namespace pendulix {
namespace {

QMessageBox::Icon BoxIcon(Icon icon) {
  switch (icon) {
    case Icon::kQuestion:
      return QMessageBox::Question;
    case Icon::kExclamation:
      return QMessageBox::Warning;
    case Icon::kInformation:
      return QMessageBox::Information;
    case Icon::kCritical:
      return QMessageBox::Critical;
    case Icon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

UiHost::~UiHost() {
  // Override cursors form a stack in Qt, so the one pushed by SetBusyPointer has to be popped.
  if (busy_) QApplication::restoreOverrideCursor();
}

void UiHost::SetMainWindow(MainWindow* window) {
  window_ = window;
  // A null window only detaches; the stored lines remain for the next one.
  if (!window_) return;
  if (activity_) window_->SetActivityLine(*activity_);
  if (status_) window_->SetStatusLine(*status_);
  if (error_) window_->SetErrorLine(*error_);
}

void UiHost::ProcessEvents() { QCoreApplication::processEvents(); }

// Called by runners and the start-up run; timers and input keep running meanwhile. The deadline
// is on the monotonic clock, so a wait across midnight (or a clock set by the user) ends on time.
void UiHost::WaitSeconds(double seconds) {
  if (seconds <= 0) return;
  // Adding 0.5 rounds to the nearest millisecond: 1.2346 s gives 1235.
  const qint64 deadline = clock_.MonotonicMs() + static_cast<qint64>(seconds * 1000.0 + 0.5);
  while (!closing_) {
    const qint64 left = deadline - clock_.MonotonicMs();
    if (left <= 0) break;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A long wait goes in turns of at most a minute, which also keeps the value within the timer's
    // int: 150 s runs as 60, 60 and 30. The time left is worked out again each turn, so an early
    // wake-up does not shorten the wait.
    timer.start(static_cast<int>(qMin<qint64>(left, 60'000)));
    // -1: the application is ending and runs no more event loops; waiting on would only spin.
    if (loop.exec() < 0) break;
  }
}

QMessageBox* MakeQuestionBox(const Question& question, QWidget* owner) {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton default_button;
  switch (question.buttons) {
    case Buttons::kOk:
      buttons = QMessageBox::Ok;
      default_button = QMessageBox::Ok;
      break;
    case Buttons::kYesNo:
      buttons = QMessageBox::Yes | QMessageBox::No;
      default_button = question.default_first ? QMessageBox::Yes : QMessageBox::No;
      break;
    case Buttons::kYesNoCancel:
    default:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      default_button = question.default_first ? QMessageBox::Yes : QMessageBox::Cancel;
      break;
  }
  auto* box =
      new QMessageBox(BoxIcon(question.icon), question.title, question.text, buttons, owner);
  box->setDefaultButton(default_button);
  // Escape on a Yes/No box means No, even when Yes is the default.
  box->setEscapeButton(question.buttons == Buttons::kYesNo ? QMessageBox::No : default_button);
  return box;
}

Answer UiHost::Ask(const Question& question) {
  // Prepared answers are used up in the order they were set; once they run out, a real box opens.
  if (!next_answers_.empty()) {
    Answer answer = next_answers_.front();
    next_answers_.pop_front();
    answered_questions_.push_back(question);
    return answer;
  }
  // The program can end while the box is open (a task that exits it): hold it weakly.
  QPointer<QMessageBox> box = MakeQuestionBox(question, window_);
  const int result = box->exec();
  // If the owner was destroyed while the box was open, it took the box with it and the pointer is
  // null; deleting it again would be a double delete.
  if (box) delete box;
  switch (result) {
    case QMessageBox::Ok:
      return Answer::kOk;
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::Cancel:
      return Answer::kCancel;
    default:
      // No lands here, as does any result not named above. A box with only Ok has no refusal to
      // report, so it gives kOk.
      return question.buttons == Buttons::kOk ? Answer::kOk : Answer::kNo;
  }
}

std::optional<PathChoice> UiHost::ChoosePath(const QString& mode, const QString& folder,
                                             const QString& file) {
  if (!context_) return std::nullopt;
  return RunPathChooser(*context_, window_, mode, folder, file);
}

void UiHost::SetActivityLine(const QString& text) {
  activity_ = text;
  if (window_) window_->SetActivityLine(text);
}

void UiHost::SetStatusLine(const QString& text) {
  status_ = text;
  if (window_) window_->SetStatusLine(text);
}

void UiHost::SetClockText(const QString& text) {
  // Unlike the three lines, the clock text is not stored: without a window it is dropped.
  if (window_) window_->SetDateTimeText(text);
}

bool UiHost::ClockShown() const {
  return window_ && window_->isVisible() && !window_->isMinimized() &&
         !window_->DateTimeKeepsItself();
}

void UiHost::SetErrorLine(const QString& text) {
  error_ = text;
  if (window_) window_->SetErrorLine(text);
}

void UiHost::SetBusyPointer(bool busy) {
  // A repeated call changes nothing, so at most one cursor is pushed and one restore undoes it.
  // Two nested busy stretches therefore end at the first false.
  if (busy == busy_ || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void UiHost::ShowAlarmWindow() {
  // Qualified, because the bare name would find this member function and not the free one.
  if (context_ && !closing_) pendulix::ShowAlarmWindow(*context_);
}

void UiHost::CloseProgram() {
  // Set before the exit: a wait whose nested loop is ended by it then sees closing_ and does not
  // start another turn.
  closing_ = true;
  QCoreApplication::exit(0);
}

}  // namespace pendulix
