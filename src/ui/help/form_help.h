#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QWidget;

namespace pendulix {

class Host;

// When a control shows its help: while the mouse moves over it, when it gets the keyboard
// focus, or both.
enum class HelpOn { kMouse, kFocus, kMouseAndFocus };

// The status line help of one dialog's controls. Every dialog of the program makes one:
//
//   auto* help = new FormHelp(this, context.host);      // the dialog's background clears
//   help->SetCode(description_box, kHelpDescription);   // ShowHelp's sentence, "T1"
//   help->SetText(set_button, kSetHelp, HelpOn::kMouse);  // a control's own text
//
// A code is turned into its sentence when it is shown, from the dialog's caption at that
// moment (the time editor's caption names the type). Setting a control again replaces its help;
// an empty text or code makes it empty the line. The object is a child of the dialog.
class FormHelp final : public QObject {
  Q_OBJECT

 public:
  // Mouse moves over the bare background of `form` empty the status line.
  FormHelp(QWidget* form, Host& host);
  // The same with the line given as a function (the main window shows its own line).
  FormHelp(QWidget* form, std::function<void(const QString&)> show);

  void SetText(QWidget* control, const QString& text, HelpOn when = HelpOn::kMouseAndFocus);
  void SetCode(QWidget* control, const QString& code, HelpOn when = HelpOn::kMouseAndFocus);
  // Another area whose bare background empties the line (a frame or group box inside the
  // form), or, with `clears` false, stops an area (the form itself too) from doing so.
  void ClearOver(QWidget* area, bool clears = true);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Help {
    QString text;  // a help text, or a code when is_code
    bool is_code;
    HelpOn when;
  };
  void Attach(QWidget* control, Help help);
  void Show(QWidget* control, const Help& help);
  void OnFocusChanged(QWidget* old_focus, QWidget* new_focus);

  QPointer<QWidget> form_;
  std::function<void(const QString&)> show_;
  QHash<QWidget*, Help> helps_;
  QSet<QWidget*> clearing_areas_;
};

}  // namespace pendulix
