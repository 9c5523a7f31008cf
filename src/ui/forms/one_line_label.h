#pragma once

#include <QLabel>
#include <QString>

namespace pendulix {

// A label of one line for texts of any length (the error line): a text wider than the label is
// cut with an ellipsis before its kept end, which always shows whole (the hint that says how
// to remove the message). text() stays the whole text, and so do the tooltip and the
// accessible description, so neither the mouse nor a screen reader loses what was cut.
class OneLineLabel final : public QLabel {
 public:
  explicit OneLineLabel(QWidget* parent = nullptr);

  // Shows `text`; `kept_end`, when `text` ends with it, is never cut.
  void SetLine(const QString& text, const QString& kept_end = QString());
  // What the label paints: the whole text, or the text cut to the label's width.
  QString ShownText() const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString kept_end_;
};

}  // namespace pendulix
