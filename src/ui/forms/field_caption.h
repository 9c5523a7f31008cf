#pragma once

#include <QString>
#include <initializer_list>

#include "ui/forms/form_kit.h"

class QAbstractButton;
class QLabel;
class QWidget;

namespace pendulix {

// The accessible name a caption gives its control: without access-key ampersands, leading and
// trailing blanks and a trailing colon (" Description" and "Delay Time :" name "Description"
// and "Delay Time").
QString AccessibleNameFromCaption(const QString& caption);

// `caption` names `field`: it becomes the field's buddy (its access key reaches the field), the
// field takes the caption's accessible name, and the caption turns navy while the field (or a
// part of it) has the keyboard focus, and back to its own colour when the field loses it.
void BindCaption(QLabel* caption, QWidget* field);

// A check box is its own caption: its text turns navy while it has the focus, and back to its
// own colour when it loses it. Its accessible name is already its text.
void ColourOwnCaptionOnFocus(QAbstractButton* control);

// `caption` (a label, or a check box that names the box beside it) turns navy while any control
// inside `fields` has the focus: one caption over several fields (hour, minute and second under
// "Run Time") follows the widget that holds them. Names nothing: callers name each field.
void ColourCaptionOnFocus(QWidget* caption, QWidget* fields);

// `caption` turns navy while any of `fields` has the focus: the controls that act on what it
// shows, where they do not sit in one widget (the "Set" and "Clear" of a file name).
void ColourCaptionOnFocus(QWidget* caption, std::initializer_list<QWidget*> fields);

// `tail` is the rest of `head`'s caption, on the other side of the field it names (the unit
// word of "Delay Time ... Seconds"): the two act as one caption. The tail takes the head's
// colour whenever it changes (navy with the field's focus) and shows the head's help when the
// mouse is over it.
void JoinCaption(QLabel* head, QLabel* tail);

// The accessible name of a control with no label of its own (a list under a frame's title).
void NameControl(QWidget* control, const QString& caption);

}  // namespace pendulix
