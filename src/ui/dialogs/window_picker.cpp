/*
 * Shows the titles of the open windows in a modal list and hands back the chosen one. The
 * constructor builds the controls, reads the windows into lines_, adds one list row for each line
 * and then preselects the caller's title. Selecting or double-clicking a row goes through Choose,
 * which keeps the title in the dialog but writes the program file to the context. PickWindow runs
 * the dialog and puts its result together from those two places.
 */
#include "ui/dialogs/window_picker.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/context.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/help/form_help.h"

namespace pendulix {

namespace {

const QString kFormName = QStringLiteral("frmTasks");
const QString kListName = QStringLiteral("List1");
const QString kOkName = QStringLiteral("cmdOK");
const QString kCancelName = QStringLiteral("cmdCancel");

const QString kListHelp = QStringLiteral(
    "List of the window titles of currently active programs, as the desktop's window list shows "
    "them.  Double click to select a window title.");
const QString kOkHelp = QStringLiteral("Accept selected window title and return to editor.");
const QString kCancelHelp = QStringLiteral("Cancel selection and return to editor.");
// What a right click on a line shows when the window's program cannot be found.
const QString kNoFileName = QStringLiteral("Can't retreive file name.");

}  // namespace

WindowPicker::WindowPicker(Context& context, const QString& current_title, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName(kFormName);
  setWindowTitle(kWindowListCaption);

  list_ = new QListWidget(this);
  list_->setObjectName(kListName);
  NameControl(list_, kWindowListCaption);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Without this policy a right click would not emit customContextMenuRequested, which is
  // connected below.
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  ok_ = new QPushButton(kOkCaption, this);
  ok_->setObjectName(kOkName);
  ok_->setDefault(true);
  cancel_ = new QPushButton(kCancelCaption, this);
  cancel_->setObjectName(kCancelName);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  resize(sizeHint().expandedTo(QSize(360, 260)));
  auto* help = new FormHelp(this, context.host);
  help->SetText(list_, kListHelp);
  help->SetText(ok_, kOkHelp);
  help->SetText(cancel_, kCancelHelp);
  SetUpDialog(this, parent);

  // Reading the windows lets the scheduler tick between them; a tick may end the program, so
  // the walk only goes on while this dialog still stands.
  QPointer<WindowPicker> alive(this);
  lines_ = BuildWindowList(context.desktop.windows, [&context, alive] {
    if (alive) context.host.ProcessEvents();
  });
  // Rows are added in the order of lines_, so row n stands for lines_[n]. Choose and
  // ShowProgramFileOf rely on this; sorting the list widget would break it.
  for (const WindowLine& line : lines_) list_->addItem(line.title);

  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // A selection that becomes empty is ignored, so the line chosen last stays chosen.
    if (!selected.isEmpty()) Choose(list_->row(selected.front()));
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    Choose(list_->row(item));
    accept();
  });
  connect(list_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // itemAt gives null for a click on the empty space below the last row.
    if (QListWidgetItem* item = list_->itemAt(at)) ShowProgramFileOf(list_->row(item));
  });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // Must follow the connections, so that selecting the row reaches Choose. An empty title finds
  // nothing, as the list holds no empty titles, and then no line is chosen.
  const int preselected = FindWindowLine(lines_, current_title);
  if (preselected >= 0) {
    list_->setCurrentRow(preselected);  // selects it, which chooses it like a click
    Choose(preselected);
  }
}

// Takes effect at once, not on OK: the program file written to the context stays there even when
// the dialog is then cancelled. A row outside lines_, such as -1, changes nothing.
void WindowPicker::Choose(int line) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  chosen_title_ = lines_[line].title;
  context_.picked_program_file = lines_[line].program_file;
}

// The program file of a line, looked up afresh from the window that has its title now.
void WindowPicker::ShowProgramFileOf(int line) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  WindowServices& windows = context_.desktop.windows;
  // A handle of 0 means that no window was found for the title. That case and an empty program
  // path both end in kNoFileName. The path kept in lines_ is neither used nor updated.
  const WindowHandle window = windows.FindWindow(lines_[line].title);
  const QString file = window != 0 ? windows.ProgramFile(window) : QString();
  context_.host.SetStatusLine(file.isEmpty() ? kNoFileName : file);
}

std::optional<PickedWindow> PickWindow(Context& context, QWidget* parent,
                                       const QString& current_title) {
  QPointer<WindowPicker> picker = new WindowPicker(context, current_title, parent);
  const int result = picker->exec();
  if (!picker) return std::nullopt;  // the program ended while the picker was open
  // Copied out first because the title lives in the dialog, which is deleted on the next line
  // whether the result was OK or Cancel.
  const QString title = picker->ChosenTitle();
  delete picker;
  if (result != QDialog::Accepted) return std::nullopt;
  // The program file comes from the context and so outlives the dialog. After OK with no line
  // chosen, the title is empty while this may still hold the file from an earlier opening.
  return PickedWindow{title, context.picked_program_file};
}

}  // namespace pendulix
