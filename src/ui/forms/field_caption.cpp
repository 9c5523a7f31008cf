#include "ui/forms/field_caption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "ui/forms/accessible_combo_box.h"

namespace pendulix {
namespace {

// Keeps a caption's colour in step with the focus of its fields; a child of the caption. One
// object per caption, so that the focus moving between two of its fields never turns it black.
class CaptionFocus final : public QObject {
 public:
  CaptionFocus(QWidget* caption, std::initializer_list<QWidget*> fields)
      : QObject(caption), caption_(caption), own_(caption->palette()) {
    for (QWidget* field : fields) {
      if (field) fields_.emplace_back(field);
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { Update(now); });
  }

 private:
  void Update(QWidget* now) {
    if (!caption_) return;
    const bool focused = now && std::any_of(fields_.begin(), fields_.end(), [now](auto& field) {
                           return field && (now == field || field->isAncestorOf(now));
                         });
    if (focused) {
      QPalette navy = own_;
      navy.setColor(QPalette::WindowText, kFocusColour);
      caption_->setPalette(navy);
    } else {
      caption_->setPalette(own_);
    }
  }

  QPointer<QWidget> caption_;
  std::vector<QPointer<QWidget>> fields_;
  QPalette own_;
};

// The tail of a caption in two pieces; a child of the tail. It holds the two labels as plain
// widgets: the tail's destruction still sends it events after the label part is gone, and no
// cast may be made of what is left.
class CaptionTail final : public QObject {
 public:
  CaptionTail(QLabel* head, QLabel* tail) : QObject(tail), head_(head), tail_(tail) {
    head->installEventFilter(this);
    tail->installEventFilter(this);
    tail->setPalette(head->palette());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!head_ || !tail_) return false;
    const QEvent::Type type = event->type();
    if (watched == head_ && type == QEvent::PaletteChange) {
      tail_->setPalette(head_->palette());
    } else if (watched == tail_ && (type == QEvent::Enter || type == QEvent::MouseMove)) {
      // The mouse over the tail is over the caption: what the head says, the tail says.
      // (An entering, not a move: a label without mouse tracking is sent no moves.)
      const QPointF centre = QRectF(head_->rect()).center();
      QEnterEvent over(centre, centre, head_->mapToGlobal(centre));
      QCoreApplication::sendEvent(head_, &over);
    }
    return false;
  }

 private:
  QPointer<QWidget> head_;
  QPointer<QWidget> tail_;
};

}  // namespace

QString AccessibleNameFromCaption(const QString& caption) {
  QString name;
  name.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      // "&&" is a written ampersand; a single one marks the access key.
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) name += caption[++i];
      continue;
    }
    name += caption[i];
  }
  name = name.trimmed();
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name.trimmed();
}

void BindCaption(QLabel* caption, QWidget* field) {
  if (!caption || !field) return;
  caption->setBuddy(field);
  NameControl(field, caption->text());
  new CaptionFocus(caption, {field});
}

void ColourOwnCaptionOnFocus(QAbstractButton* control) {
  if (control) new CaptionFocus(control, {control});
}

void ColourCaptionOnFocus(QWidget* caption, QWidget* fields) {
  if (caption && fields) new CaptionFocus(caption, {fields});
}

void ColourCaptionOnFocus(QWidget* caption, std::initializer_list<QWidget*> fields) {
  if (caption) new CaptionFocus(caption, fields);
}

void JoinCaption(QLabel* head, QLabel* tail) {
  if (head && tail) new CaptionTail(head, tail);
}

void NameControl(QWidget* control, const QString& caption) {
  // A drop-down is then read by this name, not by its entry.
  UseNamedComboBoxes();
  if (control) control->setAccessibleName(AccessibleNameFromCaption(caption));
}

}  // namespace pendulix
