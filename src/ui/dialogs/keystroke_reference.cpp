/*
 * Builds two windows that explain the key notation: a table of keys with their codes, and a text
 * of worked examples. The table's content comes from accessor functions whose lists are built on
 * first use and then shared, and AddColumn turns such a list into rows of labels.
 * ShowKeystrokeReference runs the table window modally, and its Examples button runs the second
 * window on top of it. Neither window hands a result back; OK just ends its modal loop.
 */
#include "ui/dialogs/keystroke_reference.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/dialog_setup.h"
#include "ui/forms/form_kit.h"
#include "ui/forms/window_functions.h"

namespace pendulix {

namespace {

const QString kReferenceFormName = QStringLiteral("frmKeyRef");
const QString kReferenceCaption = QStringLiteral("Keystroke Formatting Reference");
const QString kExamplesFormName = QStringLiteral("frmKeyExmpl");
const QString kExamplesCaption = QStringLiteral("Keycode Examples");
const QString kExamplesButton = QStringLiteral("Examples");
const QString kOrWord = QStringLiteral("or");

// The notes under the table.
const QString kRepeatNote = QStringLiteral(
    "To press a key several times, put the number of repeats after the key name inside the "
    "braces: {BS 10} means Backspace ten times.");
const QString kLiteralNote = QStringLiteral(
    "To type the plus sign, caret, percent sign, tilde or parentheses themselves, enclose them "
    "in braces: {+} {^} {%} {~} {(} {)}.");
const QString kModifierTitle = QStringLiteral("Hold down while the next key is pressed");

// The examples window's light cyan.
const QColor kExamplesBackground(0xc0, 0xff, 0xff);

// Gives the text of a code label. With a second notation both are joined by the word, so Enter
// with "{ENTER}" and "~" becomes "{ENTER} or ~"; without one the code stands alone, as "{BS}" for
// Backspace.
QString EntryCodes(const KeyReferenceEntry& entry) {
  return entry.other_code.isEmpty()
             ? entry.code
             : entry.code + QLatin1Char(' ') + kOrWord + QLatin1Char(' ') + entry.other_code;
}

// One column of keys and codes in a grid.
void AddColumn(QGridLayout* grid, int column, const std::vector<KeyReferenceEntry>& entries) {
  // Rows start at 0 whatever the grid already holds, and an entry takes two grid columns: the key
  // name at `column`, its code at `column + 1`. Two lists in one grid must therefore start two
  // columns apart, as the constructor does with 0 and 2.
  int row = 0;
  for (const KeyReferenceEntry& entry : entries) {
    grid->addWidget(new QLabel(entry.key), row, column);
    auto* code = new QLabel(EntryCodes(entry));
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = code->font();
    bold.setBold(true);
    code->setFont(bold);
    grid->addWidget(code, row, column + 1);
    ++row;
  }
}

}  // namespace

// Built at the first call, the static list lives until the program ends, so callers may keep the
// reference. The constructor of KeystrokeReference places the modifier frame by this list's size.
// It must stay at least as long as the right column, now 11 entries each, or the frame would cover
// the last keys on the right.
const std::vector<KeyReferenceEntry>& KeyReferenceLeftColumn() {
  static const std::vector<KeyReferenceEntry> entries = {
      {QStringLiteral("Backspace"), QStringLiteral("{BS}"), {}},
      {QStringLiteral("Caps Lock"), QStringLiteral("{CAPSLOCK}"), {}},
      {QStringLiteral("Del"), QStringLiteral("{DEL}"), {}},
      {QStringLiteral("End"), QStringLiteral("{END}"), {}},
      {QStringLiteral("Esc"), QStringLiteral("{ESC}"), {}},
      {QStringLiteral("Home"), QStringLiteral("{HOME}"), {}},
      {QStringLiteral("Left Arrow"), QStringLiteral("{LEFT}"), {}},
      {QStringLiteral("Page Down"), QStringLiteral("{PGDN}"), {}},
      {QStringLiteral("Space"), QStringLiteral("{ }"), {}},
      {QStringLiteral("Scroll Lock"), QStringLiteral("{SCROLLLOCK}"), {}},
      {QStringLiteral("Up Arrow"), QStringLiteral("{UP}"), {}},
  };
  return entries;
}

// Shares its grid rows with the left column, entry by entry: "Enter" at index 3 stands in the row
// of "End".
const std::vector<KeyReferenceEntry>& KeyReferenceRightColumn() {
  static const std::vector<KeyReferenceEntry> entries = {
      {QStringLiteral("Break"), QStringLiteral("{BREAK}"), {}},
      {QStringLiteral("Clear"), QStringLiteral("{CLEAR}"), {}},
      {QStringLiteral("Down Arrow"), QStringLiteral("{DOWN}"), {}},
      {QStringLiteral("Enter"), QStringLiteral("{ENTER}"), QStringLiteral("~")},
      {QStringLiteral("Help"), QStringLiteral("{HELP}"), {}},
      {QStringLiteral("Ins"), QStringLiteral("{INSERT}"), {}},
      {QStringLiteral("Num Lock"), QStringLiteral("{NUMLOCK}"), {}},
      {QStringLiteral("Page Up"), QStringLiteral("{PGUP}"), {}},
      {QStringLiteral("Right Arrow"), QStringLiteral("{RIGHT}"), {}},
      {QStringLiteral("Tab"), QStringLiteral("{TAB}"), {}},
      {QStringLiteral("F-Key"), QStringLiteral("{F#}"), {}},
  };
  return entries;
}

const std::vector<KeyReferenceEntry>& KeyReferenceModifiers() {
  static const std::vector<KeyReferenceEntry> entries = {
      {QStringLiteral("Shift"), QStringLiteral("+"), {}},
      {QStringLiteral("Control"), QStringLiteral("^"), {}},
      {QStringLiteral("Alt"), QStringLiteral("%"), {}},
  };
  return entries;
}

// The order here is the order on screen. An element may hold a line break of its own: the DELAYS
// title and its text are one paragraph, so that no empty line comes between them.
const std::vector<QString>& KeycodeExampleParagraphs() {
  static const QString kExampleLead = QStringLiteral("EXAMPLE :  ");
  static const QString kExampleSave = QStringLiteral(
      "Accessing a \"File, save\" menu item is usually \"ALT\", then \"F\", then \"S\", which "
      "would be &FS.  Some programs use a Function Key like F2 to save files.  This would be "
      "{F2} ");
  static const QString kDelaysTitle = QStringLiteral("DELAYS");
  static const QString kDelays = QStringLiteral(
      "The program you're sending to may not be able to interpret more than a few characters in "
      "a row, or you may want to give it time to finish something before sending more "
      "keystrokes.  To insert a one second delay between commands, use a comma (,).  To delay "
      "ten seconds, use a semicolon (;).  Pendulix see's these as \"End of Command\" characters, "
      "so if you use them you must also put one (either) at the end of your keystroke sequence, "
      "or Pendulix will ignore all the keys at the end of the sequence.  NOTE : You cannot use "
      "comma's or semicolons in any other way.");
  static const std::vector<QString> paragraphs = {
      QStringLiteral("To specify any ASCII character, use the ASCII code surrounded by Braces { "
                     "}.  Ex : To specify 5 on the keypad with numlock OFF, you could use {12}."),
      kExampleLead + kExampleSave,
      kDelaysTitle + QStringLiteral("\r\n") + kDelays,
      QStringLiteral("Here are a few examples you can paste into your events' key sequences."),
      QStringLiteral("In most programs, to open a file called \"myfile.dat\" you can use : "
                     "&FO,myfile.dat~~,"),
      QStringLiteral("This assumes \"myfile.dat\" is in the default directory.  You can add a "
                     "path to the file like this : &FO,c:\\files\\myfile.dat~~,"),
      QStringLiteral(
          "To make Compuserve's \"WinCim\" program do your mail, you can use :  &,M,R,~,"),
      QStringLiteral("America Online's software doesn't have a shortcut key for flashsessions.  "
                     "To reach the menu item, use the {DOWN} code to activate the down arrow "
                     "seven times :  &,M,{Down 7},~,~,"),
      QStringLiteral("Miscellaneous Examples : "),
      QStringLiteral(" Cut : (^X) - or (&ET)    Copy : (^C) - or (&EC)"),
      QStringLiteral(" Paste : (^V) - or (&EP)     Print :  (&FP,~,)"),
      QStringLiteral("See the Pendulix.txt file for more information and examples."),
      QStringLiteral("PLEASE . . .  SEND US YOUR OWN KEYSTROKE EXAMPLES (or any tricks / tips "
                     "you come up with) SO WE CAN INCLUDE THEM INTO THESE NOTES FOR OTHER "
                     "USERS."),
  };
  return paragraphs;
}

// Puts an empty line between paragraphs by starting every one but the first with an extra break: A
// and B give "A", break, break, "B", break. The text is empty only before the first paragraph,
// since each pass adds at least a break, so the test needs no counter.
QString KeycodeExamplesText() {
  QString text;
  for (const QString& paragraph : KeycodeExampleParagraphs()) {
    if (!text.isEmpty()) text += QStringLiteral("\r\n");
    text += paragraph + QStringLiteral("\r\n");
  }
  return text;
}

KeystrokeReference::KeystrokeReference(QWidget* parent) : QDialog(parent) {
  setObjectName(kReferenceFormName);
  setWindowTitle(kReferenceCaption);
  // No window menu: OK closes it.
  SetWindowFunctions(this, WindowFunctions::kMoveOnly);

  auto* table = new QFrame(this);
  table->setObjectName(QStringLiteral("Picture1"));
  table->setFrameShape(QFrame::Box);
  table->setBackgroundRole(QPalette::Base);
  table->setAutoFillBackground(true);
  auto* grid = new QGridLayout(table);
  grid->setHorizontalSpacing(18);
  AddColumn(grid, 0, KeyReferenceLeftColumn());
  AddColumn(grid, 2, KeyReferenceRightColumn());

  auto* modifiers = new QFrame(table);
  modifiers->setFrameShape(QFrame::Box);
  auto* modifier_grid = new QGridLayout(modifiers);
  modifier_grid->addWidget(new QLabel(kModifierTitle), 0, 0, 1, 2);
  // The signs get a grid of their own, so the long title above does not widen the column of key
  // names. Their labels have no parent until addLayout places this grid in the frame's layout,
  // which then adopts them.
  auto* modifier_rows = new QGridLayout;
  AddColumn(modifier_rows, 0, KeyReferenceModifiers());
  modifier_grid->addLayout(modifier_rows, 1, 0);
  // Rows 0 to 10 hold the 11 keys, so the frame goes to row 11, across all four columns. Each note
  // then asks for the row count anew and lands in the next free row, 12 and then 13.
  const int below = static_cast<int>(KeyReferenceLeftColumn().size());
  grid->addWidget(modifiers, below, 0, 1, 4);
  for (const QString& note : {kRepeatNote, kLiteralNote}) {
    auto* label = new QLabel(note);
    label->setWordWrap(true);
    grid->addWidget(label, grid->rowCount(), 0, 1, 4);
  }

  auto* examples = new QPushButton(kExamplesButton, this);
  examples->setObjectName(QStringLiteral("cmdExamples"));
  auto* ok = new QPushButton(kOkCaption, this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  // The examples window is a child of this one and is deleted once it closes, or each click would
  // leave another hidden child behind. The guarded pointer turns null if the window is destroyed
  // while its loop runs, and deleting null does nothing.
  connect(examples, &QPushButton::clicked, this, [this] {
    QPointer<KeycodeExamples> window = new KeycodeExamples(this);
    window->exec();
    delete window;
  });
  // OK ends the window through reject, the same way as Escape; ShowKeystrokeReference ignores the
  // result code.
  connect(ok, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(examples);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table, 1);
  layout->addLayout(buttons);
  SetUpDialog(this, parent);
}

KeycodeExamples::KeycodeExamples(QWidget* parent) : QDialog(parent) {
  setObjectName(kExamplesFormName);
  setWindowTitle(kExamplesCaption);
  // No window menu: OK closes it.
  SetWindowFunctions(this, WindowFunctions::kMoveOnly);

  auto* text = new QPlainTextEdit(this);
  text->setObjectName(QStringLiteral("Text1"));
  text->setAccessibleName(kExamplesCaption);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A tab typed into the examples is of no use, and Tab would never reach OK.
  text->setTabChangesFocus(true);
  // Both colours are set together: with the pale background alone, a light text colour from a dark
  // desktop theme would be hard to read.
  QPalette palette = text->palette();
  palette.setColor(QPalette::Base, kExamplesBackground);
  palette.setColor(QPalette::Text, Qt::black);
  text->setPalette(palette);
  text->setPlainText(KeycodeExamplesText());

  auto* ok = new QPushButton(kOkCaption, this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  connect(ok, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text, 1);
  layout->addLayout(buttons);
  resize(560, 420);
  SetUpDialog(this, parent);
}

// Returns only when the window has closed. A parent destroyed during the loop takes the window
// with it, and the guarded pointer is then null.
void ShowKeystrokeReference(QWidget* parent) {
  QPointer<KeystrokeReference> window = new KeystrokeReference(parent);
  window->exec();
  delete window;
}

}  // namespace pendulix
