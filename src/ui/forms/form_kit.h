#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace pendulix {

// The pieces every form of the program is put together from.

// The colour of what has the keyboard focus: a field's caption, the list's focused column.
inline const QColor kFocusColour(0, 0, 128);  // navy

// The captions that many forms share.
inline const QString kOkCaption = QStringLiteral("OK");
inline const QString kCancelCaption = QStringLiteral("Cancel");
inline const QString kDescriptionCaption = QStringLiteral(" Description");
inline const QString kAskCaption = QStringLiteral(" Ask before running");

// `widget` with the object name tests and the help find it by.
template <typename T>
T* Named(T* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A push button that Enter in another field does not press (only OK is the default).
QPushButton* Button(const QString& caption, const QString& name, QWidget* parent = nullptr);

// A label that names a field.
QLabel* Caption(const QString& text, const QString& name = QString(), QWidget* parent = nullptr);

// A caption that holds blanks for a field between its words, split into its two words
// ("Max Length          Minutes" gives "Max Length" and "Minutes"); one without such a gap gives
// itself alone.
QStringList CaptionWords(const QString& caption);

// What opens a field's helper (a chooser, a picker, a larger editor).
enum class OpensOn { kDoubleClick, kEnter, kDoubleClickOrEnter };

// `field` opens its helper by calling `open` on a double click (in a text box's viewport too)
// or Enter, as `on` says; the click or key is then taken. With `applies`, only while it says so
// (a value box that picks for some kinds of value only).
void OpensHelper(QWidget* field, std::function<void()> open,
                 OpensOn on = OpensOn::kDoubleClickOrEnter, std::function<bool()> applies = {});

}  // namespace pendulix
