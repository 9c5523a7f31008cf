#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace pendulix {

class Context;

// The keystroke editor: opens the modal "KEYSTROKE EDITOR" on `keys`, placed below and left of
// `caller` (the editor whose keystroke box was double-clicked), and returns the keys as last
// saved with Save or Exit: `keys` unchanged when the user closed the window without saving.
// Callers store the result in their slot and show it in their box again.
QString EditKeystrokes(Context& context, QWidget* caller, const QString& keys);

// The window itself (`frmKeyEdit`), for EditKeystrokes and for tests that operate it. It reads
// and writes the KeyTranslate, EditFontName and EditFontSize settings of the context at once.
class KeystrokeEditor : public QDialog {
  Q_OBJECT

 public:
  KeystrokeEditor(Context& context, const QString& keys, QWidget* caller = nullptr);

  // The keys as last saved ("&Save", "E&xit"), or as opened.
  QString SavedKeys() const { return saved_; }
  QPlainTextEdit* TextBox() const { return text_; }

  void Save();
  void Restore();
  void SaveAndExit();
  void SetTranslate(bool on);
  void SetTextFont(const QString& family);
  void SetTextSize(int points);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenus();
  void BuildFontMenu(QMenu* menu);
  void PlaceBelow(QWidget* caller);
  void ApplyFontSettings();

  Context& context_;
  QPointer<QWidget> caller_;
  QString saved_;
  QPlainTextEdit* text_ = nullptr;
  QAction* save_ = nullptr;
  QAction* restore_ = nullptr;
  QAction* cut_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* translate_on_ = nullptr;
  QAction* translate_off_ = nullptr;
};

}  // namespace pendulix
