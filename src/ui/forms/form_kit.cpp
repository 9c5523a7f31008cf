/*
 * Builds buttons and captions for forms, splits captions that leave room for a field, and lets a
 * field open its helper by double click or Enter. OpensHelper hands the work to an event filter
 * owned by the field, which tests the gesture and then the optional condition at each event, so
 * the answer may change while the form is open.
 */
#include "ui/forms/form_kit.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace pendulix {
namespace {

// Qt gives the main Return key and the keypad's Enter separate codes; both count.
bool IsEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Watches a field (and the viewport of a text box, where its mouse events arrive); a child of
// the field.
class HelperOpener final : public QObject {
 public:
  HelperOpener(QWidget* field, std::function<void()> open, OpensOn on,
               std::function<bool()> applies)
      : QObject(field),
        open_(std::move(open)),
        applies_(std::move(applies)),
        on_click_(on != OpensOn::kEnter),
        on_enter_(on != OpensOn::kDoubleClick) {
    field->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field)) {
      area->viewport()->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool opens = (on_click_ && event->type() == QEvent::MouseButtonDblClick) ||
                       (on_enter_ && IsEnter(event));
    // A refused event goes on to the field, where Enter and the double click keep their usual
    // effect.
    if (!opens || (applies_ && !applies_())) return QObject::eventFilter(watched, event);
    open_();
    return true;
  }

 private:
  std::function<void()> open_;
  std::function<bool()> applies_;
  bool on_click_;
  bool on_enter_;
};

}  // namespace

QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
  auto* button = Named(new QPushButton(caption, parent), name);
  // Inside a QDialog a push button starts out auto-default, which would let it take Enter.
  button->setAutoDefault(false);
  return button;
}

QLabel* Caption(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

QStringList CaptionWords(const QString& caption) {
  const qsizetype gap = caption.indexOf(QStringLiteral("  "));
  // The first two blanks in a row mark the gap: in "Max Length          Minutes" they start at 10,
  // so left(10) is the first word.
  if (gap < 0) return {caption};
  return {caption.left(gap).trimmed(), caption.mid(gap).trimmed()};
}

void OpensHelper(QWidget* field, std::function<void()> open, OpensOn on,
                 std::function<bool()> applies) {
  new HelperOpener(field, std::move(open), on, std::move(applies));
}

}  // namespace pendulix
