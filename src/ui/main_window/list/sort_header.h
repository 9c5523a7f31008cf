#pragma once

#include <QHeaderView>
#include <QString>

namespace pendulix {

// What a screen reader calls the header buttons.
inline const QString kSortHeaderName = QStringLiteral("Sort by");

// The header buttons of the event list. Besides the mouse they can be reached with Tab: Left
// and Right move between them, Space or Enter presses the one with the focus, which is drawn
// with a focus frame. Taking the focus (or moving it) announces the button for the status line.
class SortHeader final : public QHeaderView {
  Q_OBJECT

 public:
  explicit SortHeader(QWidget* parent = nullptr);

  // The button that has (or last had) the keyboard focus.
  int FocusSection() const { return focus_section_; }

 Q_SIGNALS:
  void FocusSectionShown(int section);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;

 private:
  void MoveFocusSection(int step);

  int focus_section_ = 0;
};

}  // namespace pendulix
