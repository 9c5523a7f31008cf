#include "ui/dialogs/keystroke_editor.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "store/context.h"
#include "ui/dialogs/key_translation.h"
#include "ui/forms/dialog_setup.h"
#include "ui/twips.h"

namespace pendulix {

namespace {

const QString kFormName = QStringLiteral("frmKeyEdit");
const QString kCaption = QStringLiteral("KEYSTROKE EDITOR");
const QString kTextName = QStringLiteral("Text1");
const QString kFileMenu = QStringLiteral("&File");
const QString kSaveItem = QStringLiteral("&Save");
const QString kRestoreItem = QStringLiteral("&Restore");
const QString kExitItem = QStringLiteral("E&xit");
const QString kEditMenu = QStringLiteral("&Edit");
const QString kCutItem = QStringLiteral("Cut");
const QString kCopyItem = QStringLiteral("&Copy");
const QString kPasteItem = QStringLiteral("&Paste");
const QString kOptionsMenu = QStringLiteral("&Options");
const QString kTranslateMenu = QStringLiteral("&Translate");
const QString kOnItem = QStringLiteral("On");
const QString kOffItem = QStringLiteral("Off");
const QString kFontMenu = QStringLiteral("&Font");
const QString kMoreMenu = QStringLiteral("More");
const QString kSizeMenu = QStringLiteral("&Size");
constexpr int kSizes[] = {8, 10, 12, 14, 18, 24};

// The window's own font for the text box when no font is set: bold, 9.75 points.
constexpr double kDefaultPointSize = 9.75;
// Where the window goes relative to the editor that opened it, and the margin of the text box.
constexpr int kLeftOfCallerTwips = 250;
constexpr int kBelowCallerTwips = 1250;
constexpr int kTextMargin = 2;
// KeyTranslate as the settings file stores it.
constexpr int kTranslateOn = -1;
constexpr int kTranslateOff = 0;
// A font size from the settings file outside this range is not a size a text box can show.
constexpr double kLargestPointSize = 500;

QString PointSizeText(const QFont& font) { return QString::number(QFontInfo(font).pointSizeF()); }

}  // namespace

KeystrokeEditor::KeystrokeEditor(Context& context, const QString& keys, QWidget* caller)
    : QDialog(caller), context_(context), saved_(keys) {
  setObjectName(kFormName);
  setWindowTitle(kCaption);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setSizeGripEnabled(true);

  text_ = new QPlainTextEdit(this);
  text_->setObjectName(kTextName);
  text_->setAccessibleName(kCaption);
  QFont font = text_->font();
  font.setBold(true);
  font.setPointSizeF(kDefaultPointSize);
  text_->setFont(font);
  text_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kTextMargin, kTextMargin, kTextMargin, kTextMargin);
  layout->addWidget(text_);
  BuildMenus();
  ApplyFontSettings();
  text_->setPlainText(keys);
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    save_->setEnabled(true);
    restore_->setEnabled(true);
  });
  resize(TwipsToPixels(7200, this), TwipsToPixels(3600, this));
  SetUpDialog(this, caller);
  caller_ = caller;
}

// The common dialog setup centres the window as it is shown; this one then moves beside its
// caller.
void KeystrokeEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceBelow(caller_);
}

void KeystrokeEditor::BuildMenus() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);

  QMenu* file = bar->addMenu(kFileMenu);
  save_ =
      file->addAction(kSaveItem, QKeySequence(Qt::CTRL | Qt::Key_S), this, &KeystrokeEditor::Save);
  restore_ = file->addAction(kRestoreItem, QKeySequence(Qt::CTRL | Qt::Key_R), this,
                             &KeystrokeEditor::Restore);
  file->addSeparator();
  file->addAction(kExitItem, QKeySequence(Qt::CTRL | Qt::Key_E), this,
                  &KeystrokeEditor::SaveAndExit);
  save_->setEnabled(false);
  restore_->setEnabled(false);

  QMenu* edit = bar->addMenu(kEditMenu);
  cut_ = edit->addAction(kCutItem, QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] {
    QApplication::clipboard()->clear();
    text_->cut();
  });
  copy_ = edit->addAction(kCopyItem, QKeySequence(Qt::CTRL | Qt::Key_C), this, [this] {
    QApplication::clipboard()->clear();
    text_->copy();
  });
  edit->addAction(kPasteItem, QKeySequence(Qt::CTRL | Qt::Key_V), text_, &QPlainTextEdit::paste);
  connect(edit, &QMenu::aboutToShow, this, [this] {
    const bool selected = text_->textCursor().hasSelection();
    cut_->setEnabled(selected);
    copy_->setEnabled(selected);
  });

  QMenu* options = bar->addMenu(kOptionsMenu);
  QMenu* translate = options->addMenu(kTranslateMenu);
  auto* group = new QActionGroup(this);
  translate_on_ = translate->addAction(kOnItem, this, [this] { SetTranslate(true); });
  translate_off_ = translate->addAction(kOffItem, this, [this] { SetTranslate(false); });
  for (QAction* item : {translate_on_, translate_off_}) {
    item->setCheckable(true);
    group->addAction(item);
  }
  (context_.settings.key_translate != 0 ? translate_on_ : translate_off_)->setChecked(true);

  BuildFontMenu(options->addMenu(kFontMenu));
  QMenu* size = options->addMenu(kSizeMenu);
  for (int points : kSizes) {
    size->addAction(QString::number(points), this, [this, points] { SetTextSize(points); });
  }
}

void KeystrokeEditor::BuildFontMenu(QMenu* menu) {
  const FontMenuParts parts = SplitFontNames(QFontDatabase::families());
  auto add = [this](QMenu* to, const QStringList& names) {
    for (const QString& name : names) {
      to->addAction(name, this, [this, name] { SetTextFont(name); });
    }
  };
  add(menu, parts.first);
  if (parts.more.isEmpty()) return;
  QMenu* more = menu->addMenu(kMoreMenu);
  add(more, parts.more);
  if (parts.rest.isEmpty()) return;
  add(more->addMenu(kMoreMenu), parts.rest);
}

void KeystrokeEditor::ApplyFontSettings() {
  QFont font = text_->font();
  if (!context_.settings.edit_font_name.isEmpty()) font.setFamily(context_.settings.edit_font_name);
  if (!context_.settings.edit_font_size.isEmpty()) {
    // The leading number of the text, as a hand-edited settings file may hold anything.
    QString size = context_.settings.edit_font_size.trimmed();
    qsizetype end = 0;
    while (end < size.size() && (size[end].isDigit() || size[end] == u'.')) ++end;
    bool ok = false;
    const double points = size.left(end).toDouble(&ok);
    if (ok && points > 0 && points <= kLargestPointSize) font.setPointSizeF(points);
  }
  text_->setFont(font);
}

// Left of and below the calling editor, so that the keystroke box it came from stays in sight.
void KeystrokeEditor::PlaceBelow(QWidget* caller) {
  if (caller == nullptr) return;
  const QWidget* window = caller->window();
  const QRect frame = window->frameGeometry();
  QPoint place(frame.left() - TwipsToPixels(kLeftOfCallerTwips, this),
               frame.top() + TwipsToPixels(kBelowCallerTwips, this));
  // Shown for the first time, this window has no frame yet and a move places its client area:
  // the frame it is about to get is as large as its caller's, so the frame lands at its place.
  if (frameGeometry() == geometry()) place += window->geometry().topLeft() - frame.topLeft();
  move(place);
}

void KeystrokeEditor::Save() { saved_ = text_->toPlainText(); }

void KeystrokeEditor::Restore() { text_->setPlainText(saved_); }

void KeystrokeEditor::SaveAndExit() {
  Save();
  accept();
}

void KeystrokeEditor::SetTranslate(bool on) {
  context_.settings.key_translate = on ? kTranslateOn : kTranslateOff;
  (on ? translate_on_ : translate_off_)->setChecked(true);
}

void KeystrokeEditor::SetTextFont(const QString& family) {
  QFont font = text_->font();
  font.setFamily(family);
  text_->setFont(font);
  context_.settings.edit_font_name = QFontInfo(text_->font()).family();
}

void KeystrokeEditor::SetTextSize(int points) {
  QFont font = text_->font();
  font.setPointSize(points);
  text_->setFont(font);
  context_.settings.edit_font_size = PointSizeText(text_->font());
}

// While translation is on, the keys of the notation insert their code instead of acting: the
// shortcut override is taken too, so that no shortcut of the window (or of Qt's text box, such
// as Delete or the arrows) gets them first.
bool KeystrokeEditor::eventFilter(QObject* watched, QEvent* event) {
  const bool key_event =
      event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  if (watched != text_ || !key_event || context_.settings.key_translate == 0) {
    return QDialog::eventFilter(watched, event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  const std::optional<QString> code = TranslatedKey(key->key());
  if (!code) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  // A modifier held down repeats its press; one sign is one press.
  if (IsModifierKey(key->key()) && key->isAutoRepeat()) return true;
  text_->insertPlainText(*code);
  return true;
}

// Esc does not close the window: it has no Cancel, and what was typed would be gone.
void KeystrokeEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

QString EditKeystrokes(Context& context, QWidget* caller, const QString& keys) {
  QPointer<KeystrokeEditor> editor = new KeystrokeEditor(context, keys, caller);
  editor->exec();
  if (!editor) return keys;  // the program ended while the editor was open
  const QString saved = editor->SavedKeys();
  delete editor;
  return saved;
}

}  // namespace pendulix
