#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "ui/dialogs/window_list.h"

class QListWidget;
class QPushButton;

namespace pendulix {

class Context;

// What the window picker hands back on OK.
struct PickedWindow {
  // The title of the chosen line; empty when no line was chosen (the caller clears its field).
  QString title;
  // The program file of the line last clicked in any opening of the picker (it is kept from one
  // opening to the next, in the context); empty when none is known.
  QString program_file;
};

// The window picker: opens the modal "Window List" over `parent`, listing the windows that are
// open now, with the line whose title is exactly `current_title` chosen at once. Returns the
// chosen title and program file on OK (also a double click on a line), nothing on Cancel.
// The caller writes the title into its slot (10 or 28) and shows it in its field.
std::optional<PickedWindow> PickWindow(Context& context, QWidget* parent,
                                       const QString& current_title);

// The dialog itself (`frmTasks`), for PickWindow and for tests that operate it.
class WindowPicker : public QDialog {
  Q_OBJECT

 public:
  WindowPicker(Context& context, const QString& current_title, QWidget* parent = nullptr);

  // The text of the line last chosen; empty until a line is chosen.
  QString ChosenTitle() const { return chosen_title_; }
  const std::vector<WindowLine>& Lines() const { return lines_; }

 private:
  void Choose(int line);
  void ShowProgramFileOf(int line);

  Context& context_;
  std::vector<WindowLine> lines_;
  QString chosen_title_;
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace pendulix
