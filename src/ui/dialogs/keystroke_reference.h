#pragma once

#include <QDialog>
#include <QString>
#include <vector>

namespace pendulix {

// One entry of the keystroke reference: a key and its notation.
struct KeyReferenceEntry {
  QString key;
  QString code;
  // A second way to write the same key ("~" beside "{ENTER}"); empty when there is none.
  QString other_code;
};

// The two columns of keys, then the modifier signs, as the reference shows them.
const std::vector<KeyReferenceEntry>& KeyReferenceLeftColumn();
const std::vector<KeyReferenceEntry>& KeyReferenceRightColumn();
const std::vector<KeyReferenceEntry>& KeyReferenceModifiers();

// The paragraphs of the examples window, in order.
const std::vector<QString>& KeycodeExampleParagraphs();
// The whole text of the examples window: each paragraph ends with a line break and is followed
// by an empty line.
QString KeycodeExamplesText();

// The keystroke reference (`frmKeyRef`): the key notation table, "Examples" and "OK".
class KeystrokeReference : public QDialog {
  Q_OBJECT

 public:
  explicit KeystrokeReference(QWidget* parent = nullptr);
};

// The worked examples (`frmKeyExmpl`); what is typed into its text is not kept.
class KeycodeExamples : public QDialog {
  Q_OBJECT

 public:
  explicit KeycodeExamples(QWidget* parent = nullptr);
};

// Opens the keystroke reference modally over `parent` (a click on a "Keystrokes" caption).
void ShowKeystrokeReference(QWidget* parent);

}  // namespace pendulix
