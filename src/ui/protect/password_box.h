#pragma once

class QLineEdit;
class QWidget;

namespace pendulix {

// A text box for a password: every typed character shows as "-", and the text can be neither
// copied nor dragged out of it.
QLineEdit* MakePasswordBox(QWidget* parent);

}  // namespace pendulix
