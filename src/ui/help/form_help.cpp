#include "ui/help/form_help.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "store/host.h"
#include "ui/help/help_sentence.h"

namespace pendulix {

FormHelp::FormHelp(QWidget* form, Host& host)
    : FormHelp(form, [&host](const QString& text) { host.SetStatusLine(text); }) {}

FormHelp::FormHelp(QWidget* form, std::function<void(const QString&)> show)
    : QObject(form), form_(form), show_(std::move(show)) {
  ClearOver(form);
  connect(qApp, &QApplication::focusChanged, this, &FormHelp::OnFocusChanged);
}

void FormHelp::SetText(QWidget* control, const QString& text, HelpOn when) {
  Attach(control, Help{text, false, when});
}

void FormHelp::SetCode(QWidget* control, const QString& code, HelpOn when) {
  Attach(control, Help{code, true, when});
}

void FormHelp::Attach(QWidget* control, Help help) {
  if (!control) return;
  if (!helps_.contains(control)) {
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this,
            [this, control] { helps_.remove(control), clearing_areas_.remove(control); });
  }
  helps_.insert(control, std::move(help));
}

void FormHelp::ClearOver(QWidget* area, bool clears) {
  if (!area) return;
  if (!clears) {
    clearing_areas_.remove(area);
    return;
  }
  if (clearing_areas_.contains(area)) return;
  clearing_areas_.insert(area);
  // Moves over children without tracking of their own reach the area only with tracking on.
  area->setMouseTracking(true);
  area->installEventFilter(this);
}

void FormHelp::Show(QWidget* control, const Help& help) {
  if (help.is_code) {
    const QWidget* dialog = control->window();
    show_(HelpSentence(help.text, HelpWord(dialog ? dialog->windowTitle() : QString())));
  } else {
    show_(help.text);
  }
}

bool FormHelp::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::Enter || type == QEvent::MouseMove) {
    auto help = helps_.constFind(widget);
    if (help != helps_.constEnd() && help->when != HelpOn::kFocus) {
      Show(widget, *help);
      return false;
    }
    if (type == QEvent::MouseMove && clearing_areas_.contains(widget)) {
      // Only the bare background clears; moves over a child without help bubble up here too.
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (widget->childAt(mouse->position().toPoint()) == nullptr) show_(QString());
    }
  }
  return false;
}

void FormHelp::OnFocusChanged(QWidget*, QWidget* new_focus) {
  // The control itself or a part of it (the line edit of a combo or spin box) took the focus.
  for (QWidget* w = new_focus; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    auto help = helps_.constFind(w);
    if (help == helps_.constEnd()) continue;
    if (help->when != HelpOn::kMouse) Show(w, *help);
    return;
  }
}

}  // namespace pendulix
