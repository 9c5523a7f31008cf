#pragma once

#include <QPointer>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "store/clock.h"
#include "store/host.h"

class QMessageBox;
class QWidget;

namespace pendulix {

class Context;
class MainWindow;

// The message box that asks `question` over `owner` (may be null), its default and escape
// buttons set; the caller runs it and deletes it.
QMessageBox* MakeQuestionBox(const Question& question, QWidget* owner);

// The real host: waits run a nested event loop, questions are message boxes over the main
// window, and the three lines go to the main window (kept until it exists).
class UiHost final : public Host {
 public:
  explicit UiHost(Clock& clock) : clock_(clock) {}
  ~UiHost() override;

  // The context is made after the host; the path chooser needs it.
  void SetContext(Context* context) { context_ = context; }
  // Shows the lines set so far on the window.
  void SetMainWindow(MainWindow* window);

  void ProcessEvents() override;
  void WaitSeconds(double seconds) override;
  Answer Ask(const Question& question) override;
  std::optional<PathChoice> ChoosePath(const QString& mode, const QString& folder,
                                       const QString& file) override;
  void SetActivityLine(const QString& text) override;
  void SetStatusLine(const QString& text) override;
  void SetErrorLine(const QString& text) override;
  void SetClockText(const QString& text) override;
  bool ClockShown() const override;
  void SetBusyPointer(bool busy) override;
  void ShowAlarmWindow() override;
  void CloseProgram() override;
  // True once the program has been asked to end (File > Exit, a task, a signal, /X).
  bool Closing() const override { return closing_; }

  // Tests answer the next questions in advance, so that no message box ever opens; each
  // answered question is kept in answered_questions.
  void SetNextAnswer(Answer answer) { next_answers_.push_back(answer); }
  const std::vector<Question>& AnsweredQuestions() const { return answered_questions_; }

 private:
  Clock& clock_;
  Context* context_ = nullptr;
  QPointer<MainWindow> window_;
  // Only lines that were set are handed to a window that appears later.
  std::optional<QString> activity_, status_, error_;
  bool busy_ = false;
  bool closing_ = false;
  std::deque<Answer> next_answers_;
  std::vector<Question> answered_questions_;
};

}  // namespace pendulix
