#pragma once

#include <QStringList>
#include <deque>
#include <optional>

#include "store/clock.h"
#include "store/host.h"

namespace pendulix::testing {

// A host for core tests: answers questions from a script (No when the script is empty), makes
// waits advance the test clock, and records everything it was asked to show.
class TestHost : public Host {
 public:
  explicit TestHost(TestClock& clock) : clock_(clock) {}

  void ProcessEvents() override { ++events_processed; }
  void WaitSeconds(double seconds) override {
    if (seconds <= 0) return;
    waits.push_back(seconds);
    clock_.Advance(static_cast<qint64>(seconds * 1000));
    ++events_processed;
  }
  Answer Ask(const Question& question) override {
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
  void SetBusyPointer(bool) override {}
  void ShowAlarmWindow() override { ++alarms_shown; }
  void CloseProgram() override { ++close_requests; }
  bool Closing() const override { return close_requests > 0; }

  // Script
  std::deque<Answer> answers;
  std::deque<std::optional<PathChoice>> choices;
  // Record
  std::vector<Question> questions;
  QStringList chooser_calls, activity, status, errors, clock_texts;
  std::vector<double> waits;
  int events_processed = 0;
  int alarms_shown = 0;
  int close_requests = 0;

 private:
  TestClock& clock_;
};

}  // namespace pendulix::testing
