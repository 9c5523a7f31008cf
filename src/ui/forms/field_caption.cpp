#include "ui/forms/field_caption.h"

#include <QAbstractButton>
#include <QApplication>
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

void NameControl(QWidget* control, const QString& caption) {
  // A drop-down is then read by this name, not by its entry.
  UseNamedComboBoxes();
  if (control) control->setAccessibleName(AccessibleNameFromCaption(caption));
}

}  // namespace pendulix
