/*
 * Reduces a widget to its window's caption, and looks up the status line's text by that caption
 * and a code.
 */
#include "ui/help/show_help.h"

#include <QApplication>
#include <QWidget>

#include "store/host.h"
#include "ui/help/help_sentence.h"

namespace pendulix {

void ShowHelp(Host& host, const QWidget* control, const QString& code) {
  const QWidget* dialog = control ? control->window() : nullptr;
  const QString caption = dialog ? dialog->windowTitle() : QString();
  host.SetStatusLine(HelpSentence(code, HelpWord(caption)));
}

void ShowHelp(Host& host, const QString& code) {
  // activeWindow() is null while no window of the program has focus; the lookup then runs with an
  // empty caption.
  ShowHelp(host, QApplication::activeWindow(), code);
}

}  // namespace pendulix
