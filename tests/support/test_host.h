#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "store/clock.h"
#include "store/host.h"

namespace pendulix::testing {

// A host for core tests: answers questions from a script (No when the script is empty), makes
// waits advance the test clock, and records everything it was asked to show. Its hooks let a
// test move the "desktop" meanwhile, as ticks, the user and other programs do while the real
// program waits or asks.
class TestHost : public Host {
 public:
  explicit TestHost(TestClock& clock) : clock_(clock) {}

  void ProcessEvents() override { ++events_processed; }
  void WaitSeconds(double seconds) override {
    if (ending) return;  // as the real host's waits once the program is ending
    if (seconds > 0) {
      waits.push_back(seconds);
      clock_.Advance(static_cast<qint64>(seconds * 1000));
      ++events_processed;
    }
    if (on_wait) on_wait();
  }
  Answer Ask(const Question& question) override {
    if (on_ask) on_ask();
    questions.push_back(question);
    if (answers.empty()) return question.buttons == Buttons::kOk ? Answer::kOk : Answer::kNo;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<PathChoice> ChoosePath(const QString& mode, const QString& folder,
                                       const QString& file) override {
    chooser_calls.push_back(mode + QLatin1Char('|') + folder + QLatin1Char('|') + file);
    if (choices.empty()) return std::nullopt;
    auto c = choices.front();
    choices.pop_front();
    return c;
  }
  void SetActivityLine(const QString& text) override { activity.push_back(text); }
  void SetStatusLine(const QString& text) override { status.push_back(text); }
  void SetErrorLine(const QString& text) override { errors.push_back(text); }
  void SetClockText(const QString& text) override { clock_texts.push_back(text); }
  bool ClockShown() const override { return clock_shown; }
  void SetBusyPointer(bool busy) override { busy_pointer = busy; }
  void ShowAlarmWindow() override {
    ++alarms_shown;
    if (on_alarm) on_alarm();
  }
  void CloseProgram() override { ++close_requests; }
  bool Closing() const override { return close_requests > 0; }

  // Script
  std::deque<Answer> answers;
  std::deque<std::optional<PathChoice>> choices;
  bool ending = false;      // the program is ending: waits return at once
  bool clock_shown = true;  // the main window shows its clock (not minimised, not hidden)
  // Hooks: after every wait (of any length), before every question, at every alarm window.
  std::function<void()> on_wait;
  std::function<void()> on_ask;
  std::function<void()> on_alarm;
  // Record
  std::vector<Question> questions;
  QStringList chooser_calls, activity, status, errors, clock_texts;
  std::vector<double> waits;
  int events_processed = 0;
  bool busy_pointer = false;  // the hourglass is shown
  int alarms_shown = 0;
  int close_requests = 0;

 private:
  TestClock& clock_;
};

}  // namespace pendulix::testing
