#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QTextDocument;

namespace pendulix {

class Context;

inline const QString kLogViewerCaption = QStringLiteral("Event Log");

// The log viewer ("frmElog"): shows the log file read-only, prints it, clears it, and purges it
// when it has grown too large. It reads the file once, when it is made, and holds nothing but
// the view text; ShowLogViewer makes a fresh one for every opening.
class LogViewer : public QDialog {
  Q_OBJECT

 public:
  LogViewer(Context& context, QWidget* parent = nullptr);

  // Print Log goes to this PDF file instead of the default printer (for tests and for users
  // without a printer). Empty: the default printer.
  void SetPrintToFile(const QString& pdf_file) { print_file_ = pdf_file; }

  QString ViewText() const { return view_text_; }

  // What Print Log prints: the heading, the "Printed" line, then the view text.
  void FillPrintDocument(QTextDocument& document) const;

  // The File menu's commands.
  void PrintLog();
  void ClearLog();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowText();
  void PlaceOnScreen();

  Context& context_;
  QPlainTextEdit* text_ = nullptr;
  QString view_text_;
  QString print_file_;
};

// View Log: tells the user when there is no log file, else shows the viewer modally over
// `parent` and discards it when it closes, so that the next opening reads the file anew.
void ShowLogViewer(Context& context, QWidget* parent);

}  // namespace pendulix
