#include "ui/forms/field_caption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace pendulix {
namespace {

// Keeps a caption's colour in step with its field's focus; a child of the caption.
class CaptionFocus final : public QObject {
 public:
  CaptionFocus(QWidget* caption, QWidget* field)
      : QObject(caption), caption_(caption), field_(field), own_(caption->palette()) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { Update(now); });
  }

 private:
  void Update(QWidget* now) {
    if (!caption_ || !field_) return;
    const bool focused = now && (now == field_ || field_->isAncestorOf(now));
    if (focused) {
      QPalette navy = own_;
      navy.setColor(QPalette::WindowText, kFocusCaptionColour);
      caption_->setPalette(navy);
    } else {
      caption_->setPalette(own_);
    }
  }

  QPointer<QWidget> caption_;
  QPointer<QWidget> field_;
  QPalette own_;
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
  new CaptionFocus(caption, field);
}

void ColourOwnCaptionOnFocus(QAbstractButton* control) {
  if (control) new CaptionFocus(control, control);
}

void ColourCaptionOnFocus(QWidget* caption, QWidget* fields) {
  if (caption && fields) new CaptionFocus(caption, fields);
}

void NameControl(QWidget* control, const QString& caption) {
  if (control) control->setAccessibleName(AccessibleNameFromCaption(caption));
}

}  // namespace pendulix
