#include "ui/main_window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "protect/protection_row.h"
#include "store/file_commands.h"
#include "ui/editors/editor_opener.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/one_line_label.h"
#include "ui/forms/window_functions.h"
#include "ui/help/form_help.h"
#include "ui/main_window/box_holder.h"
#include "ui/main_window/clock_box.h"
#include "ui/main_window/commands/list_commands.h"
#include "ui/main_window/list/event_list_model.h"
#include "ui/main_window/list/event_list_view.h"
#include "ui/main_window/main_window_names.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/manual/manual_window.h"
#include "ui/twips.h"
#include "ui/windows/log_viewer.h"
#include "ui/windows/queue_window.h"

namespace pendulix {
namespace {

using namespace main_texts;

const QColor kStatusBackground(0xC0, 0xFF, 0xFF);
const QColor kErrorColour(0xFF, 0, 0);

// The outer size of the window, which the user cannot change.
constexpr int kOuterWidthTwips = 6450;
constexpr int kOuterHeightTwips = 6550;
// The status and error lines together; the list takes their height when they are hidden.
constexpr int kHelpLinesPixels = 70;
constexpr double kHelpLinesPointSize = 7.5;

// The Event menu's title for a row's type; empty keeps the title as it is.
QString EventMenuTitle(const Row& row) {
  switch (TypeOf(row, WordReader::kMainWindow)) {
    case ItemType::kEvent:
      return kEventTitle;
    case ItemType::kAlarm:
      return kAlarmTitle;
    case ItemType::kTask:
      return kTaskTitle;
    case ItemType::kMulti:
      return kListTitle;
    case ItemType::kUnknown:
      break;
  }
  return QString();
}

// The first button's caption after a click on a line: the type's own word, or the row's word
// as it stands when it names no type.
QString EditCaptionAfterClick(const Row& row) {
  const ItemType type = TypeOf(row, WordReader::kMainWindow);
  return kEditPrefix + (type == ItemType::kUnknown ? row[kSlotType] : TypeWord(type));
}

// Gives `label` the white sunken box of the file name and date/time.
QLabel* MakeBoxedLabel(QLabel* label, const char* name) {
  label->setObjectName(QLatin1String(name));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::white);
  label->setPalette(palette);
  return label;
}

}  // namespace

FileCommandSet DefaultFileCommands() {
  return FileCommandSet{&OpenDataFile, &SaveDataFile, &SaveDataFileAs, &pendulix::ExitProgram};
}

MainWindow::MainWindow(Context& context, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      editors_(std::make_unique<EditorOpener>(context)),
      commands_(std::make_unique<ListCommands>(context)),
      file_commands_(DefaultFileCommands()) {
  setObjectName(QStringLiteral("frmEvent"));
  setWindowTitle(kCaption);
  // No close box: the window is left through File > Exit.
  // Its size is fixed, so nothing to maximise either.
  SetWindowFunctions(this, WindowFunctions::kMoveAndMinimize);

  context_.first_load = true;
  model_ = new EventListModel(context_, this);
  BuildMenus();
  BuildPopup();
  BuildLayout();
  ApplyFixedOuterSize();
  editors_->SetRowClosed([this](int row) { model_->RewriteLine(model_->LineOfRow(row)); });
  open_manual_ = [this](const QString& page) { OpenManual(page, this); };

  RefillList();
  // The keyboard starts in the list, which the window is for: the navigation keys move the
  // selection at once, and Enter and Space act on its line.
  view_->setFocus(Qt::OtherFocusReason);
  const bool normal = context_.settings.startup_menu_normal();
  startup_normal_->setChecked(normal);
  startup_minimized_->setChecked(!normal);
  SetFileNameText(context_.settings.data_file_name);
  if (!context_.settings.error_message.isEmpty()) SetErrorLine(context_.settings.error_message);
  ApplyStopHelp();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildLayout() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("frmEventClient"));
  setCentralWidget(central);
  // The window's own controls explain themselves on its status line; its background clears it.
  help_ = new FormHelp(central, [this](const QString& text) { SetStatusLine(text); });
  const auto px = [this](int pixels) { return ScaledPixels(pixels, this); };

  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(px(6), px(4), px(6), px(4));
  layout->setSpacing(0);
  layout->addWidget(BuildPictures(central), 0, Qt::AlignLeft);
  layout->addSpacing(px(2));
  layout->addLayout(BuildFileBoxes(central));
  layout->addSpacing(px(6));
  layout->addLayout(BuildCommandButtons(central));
  layout->addSpacing(px(6));
  layout->addWidget(BuildList(central), 1);
  // Under the list: a separator, the activity line, then the status and error lines.
  layout->addSpacing(px(3));
  auto* separator = new QFrame(central);
  separator->setObjectName(QStringLiteral("lineSeparator"));
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  layout->addWidget(separator);
  layout->addWidget(BuildActivityLine(central));
  layout->addWidget(BuildHelpLines(central));
}

// File name and date/time, each under its caption.
QLayout* MainWindow::BuildFileBoxes(QWidget* central) {
  const auto px = [this](int pixels) { return ScaledPixels(pixels, this); };
  auto* boxes = new QHBoxLayout;
  boxes->setSpacing(px(6));
  const auto add_box = [&](QLabel* box, const QString& caption_text, const char* caption_name,
                           const char* box_name, const QString& help, int stretch,
                           QWidget** holder) {
    auto* column = new QVBoxLayout;
    column->setSpacing(px(1));
    auto* caption = new QLabel(caption_text, central);
    caption->setObjectName(QLatin1String(caption_name));
    AddHelp(caption, help, false);
    MakeBoxedLabel(box, box_name);
    box->setFixedHeight(box->fontMetrics().height() + px(6));
    column->addWidget(caption);
    if (holder) {
      *holder = new BoxHolder(box, central);
      column->addWidget(*holder);
    } else {
      column->addWidget(box);
    }
    boxes->addLayout(column, stretch);
    return box;
  };
  file_name_box_ = add_box(new QLabel(central), kFileNameCaption, "lblFileNameCaption",
                           "lblFileName", kFileNameHelp, 3, nullptr);
  date_time_box_ = new ClockBox(central);
  add_box(date_time_box_, kDateTimeCaption, "lblDateTimeCaption", "lblDateTime", kDateTimeHelp, 2,
          &date_time_holder_);
  return boxes;
}

// The three command buttons.
QLayout* MainWindow::BuildCommandButtons(QWidget* central) {
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(ScaledPixels(6, this));
  const auto add_button = [&](const QString& text, const char* name, const QString& help) {
    auto* button = new QPushButton(text, central);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    AddHelp(button, help, true);
    buttons->addWidget(button);
    return button;
  };
  edit_button_ = add_button(kEditButton, names::kEditButton, kEditButtonHelp);
  QPushButton* run = add_button(kRunNowButton, names::kRunNowButton, kRunButtonHelp);
  QPushButton* exit = add_button(kExitButton, names::kExitButton, kExitButtonHelp);
  // The buttons' access keys (Alt+E, Alt+R, Alt+X) work; the button names the command.
  connect(edit_button_, &QPushButton::clicked, this, &MainWindow::Properties);
  connect(run, &QPushButton::clicked, this, &MainWindow::RunNow);
  connect(exit, &QPushButton::clicked, this, &MainWindow::ExitProgram);
  return buttons;
}

// The list in its frame, and what its clicks and keys ask of the window.
QWidget* MainWindow::BuildList(QWidget* central) {
  const auto px = [this](int pixels) { return ScaledPixels(pixels, this); };
  list_frame_ = new QFrame(central);
  list_frame_->setObjectName(QStringLiteral("Picture2"));
  list_frame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* frame_layout = new QVBoxLayout(list_frame_);
  frame_layout->setContentsMargins(0, 0, 0, 0);
  view_ = new EventListView(model_, list_frame_);
  view_->setFrameStyle(QFrame::NoFrame);
  frame_layout->addWidget(view_);
  QHeaderView* header = view_->horizontalHeader();
  header->setFixedHeight(qMax(px(17), header->fontMetrics().height() + px(4)));
  header->setMinimumSectionSize(px(20));
  // Wide enough for "Wednesdays at 14:45:00", the longest day form of the When column.
  const int widths[kListColumnCount] = {px(28), px(104), px(166), px(42), px(40)};
  for (int c = 0; c < kListColumnCount; ++c) header->resizeSection(c, widths[c]);
  header->setStretchLastSection(true);

  connect(view_, &EventListView::StatusText, this, &MainWindow::SetStatusLine);
  connect(view_, &EventListView::LineChosen, this, &MainWindow::UpdateCaptionsAfterClick);
  connect(view_, &EventListView::TypeCycled, this, &MainWindow::UpdateCaptionsAfterCycle);
  // A hidden list leaves no trace of the selected item's type in the captions.
  connect(view_, &EventListView::ConcealedChanged, this, [this](bool concealed) {
    if (!concealed) {
      UpdateCaptionsAfterClick();
      return;
    }
    event_menu_->setTitle(kEventTitle);
    edit_button_->setText(kEditButton);
  });
  connect(view_, &EventListView::PropertiesRequested, this, &MainWindow::Properties);
  connect(view_, &EventListView::TimeEditorRequested, this, &MainWindow::Time);
  connect(view_, &EventListView::PasswordRequested, this, &MainWindow::PasswordRequested);
  connect(view_, &EventListView::PopupRequested, this, &MainWindow::ShowPopup);
  return list_frame_;
}

// The activity line: the queue's commands on a right click, the queue window on a double click.
QWidget* MainWindow::BuildActivityLine(QWidget* central) {
  const auto px = [this](int pixels) { return ScaledPixels(pixels, this); };
  activity_line_ = new QLabel(central);
  activity_line_->setObjectName(QStringLiteral("lblActivity"));
  activity_line_->setAlignment(Qt::AlignCenter);
  activity_line_->installEventFilter(this);
  activity_line_->setFixedHeight(activity_line_->fontMetrics().height() + px(4));
  AddHelp(activity_line_, kActivityHelp, false);
  activity_line_->setContextMenuPolicy(Qt::CustomContextMenu);
  queue_menu_ = MakeQueueMenu(context_, this, this);
  connect(activity_line_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { queue_menu_->exec(activity_line_->mapToGlobal(at)); });
  return activity_line_;
}

// The status line with the help sentences, and the error line under it.
QWidget* MainWindow::BuildHelpLines(QWidget* central) {
  const auto px = [this](int pixels) { return ScaledPixels(pixels, this); };
  help_lines_ = new QWidget(central);
  help_lines_->setObjectName(kHelpLinesName);
  help_lines_->setFixedHeight(px(kHelpLinesPixels));
  auto* help_layout = new QVBoxLayout(help_lines_);
  help_layout->setContentsMargins(0, 0, 0, 0);
  help_layout->setSpacing(0);
  status_line_ = new QLabel(help_lines_);
  status_line_->setObjectName(QStringLiteral("Label2"));
  status_line_->setFrameStyle(QFrame::Box | QFrame::Plain);
  status_line_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  status_line_->setWordWrap(true);
  // The help sentences run to four lines; the lines keep the small type of the form.
  QFont small = status_line_->font();
  small.setPointSizeF(kHelpLinesPointSize);
  status_line_->setFont(small);
  status_line_->setMargin(px(1));
  status_line_->setAutoFillBackground(true);
  QPalette status_palette = status_line_->palette();
  status_palette.setColor(QPalette::Window, kStatusBackground);
  status_line_->setPalette(status_palette);
  AddHelp(status_line_, kStatusHelp, false);
  error_line_ = new OneLineLabel(help_lines_);
  error_line_->setObjectName(QStringLiteral("Label4"));
  error_line_->setFont(small);
  error_line_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette error_palette = error_line_->palette();
  error_palette.setColor(QPalette::WindowText, kErrorColour);
  error_line_->setPalette(error_palette);
  error_line_->setFixedHeight(error_line_->fontMetrics().height() + px(4));
  error_line_->installEventFilter(this);
  help_layout->addWidget(status_line_, 1);
  help_layout->addWidget(error_line_);
  return help_lines_;
}

void MainWindow::AddHelp(QWidget* widget, const QString& text, bool on_focus) {
  help_->SetText(widget, text, on_focus ? HelpOn::kMouseAndFocus : HelpOn::kMouse);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == activity_line_ && event->type() == QEvent::MouseButtonDblClick) {
    ShowQueueWindow(context_, this);
    return true;
  }
  if (watched == error_line_ && event->type() == QEvent::MouseButtonDblClick) {
    error_line_->SetLine(QString());
    context_.settings.error_message.clear();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ApplyStopHelp() {
  if (!context_.settings.help_lines_hidden()) return;
  // The list takes the lines' place; texts still go to them while they are hidden.
  help_lines_->hide();
}

void MainWindow::ApplyFixedOuterSize() {
  const QSize outer(TwipsToPixels(kOuterWidthTwips, this), TwipsToPixels(kOuterHeightTwips, this));
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize client = outer - frame;
  if (minimumSize() != client || maximumSize() != client) setFixedSize(client);
}

// The size is fixed only while the window is not minimized: setting a fixed size resizes the
// window, and a resize of a minimized window maps it again in the normal state.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!(windowState() & Qt::WindowMinimized)) ApplyFixedOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The window manager's frame becomes known only after the window is mapped.
  if (!(windowState() & Qt::WindowMinimized)) ApplyFixedOuterSize();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!(windowState() & Qt::WindowMinimized)) ApplyFixedOuterSize();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!allow_close_) {
    event->ignore();
    return;
  }
  Q_EMIT Unloading();
  event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (!activated_once_) {
    activated_once_ = true;
    context_.first_load = false;
    Q_EMIT FirstActivated();
  }
  context_.host.SetBusyPointer(false);
}

void MainWindow::SetDateTimeText(const QString& text) {
  // From one second to the next only digits of the time change, and a desktop font's digits are
  // all of one width: the box is measured again (a text layout, dearer than the rest of an idle
  // second) and the window laid out again only when more than digits changed.
  if (date_time_box_->SetClockText(text)) date_time_holder_->updateGeometry();
}

bool MainWindow::DateTimeKeepsItself() const { return date_time_box_->KeepsItsSeconds(); }

void MainWindow::SetFileNameText(const QString& name) {
  file_name_box_->setText(name + QLatin1Char(' '));
}

void MainWindow::SetActivityLine(const QString& text) { activity_line_->setText(text); }

void MainWindow::SetStatusLine(const QString& text) {
  if (status_line_->text() != text) status_line_->setText(text);
}

void MainWindow::SetErrorLine(const QString& text) {
  error_line_->SetLine(text.isEmpty() ? QString() : text + kRemoveHint, kRemoveHint);
}

void MainWindow::RefillList() { view_->Refill(); }

void MainWindow::UpdateCaptionsAfterClick() {
  const int row = model_->SelectedRow();
  if (row < 0 || view_->Concealed()) return;
  const Row& stored = context_.table.rows[row];
  const QString title = EventMenuTitle(stored);
  if (!title.isEmpty()) event_menu_->setTitle(title);
  edit_button_->setText(EditCaptionAfterClick(stored));
}

void MainWindow::UpdateCaptionsAfterCycle() {
  const int row = model_->SelectedRow();
  if (row < 0 || view_->Concealed()) return;
  const Row& stored = context_.table.rows[row];
  event_menu_->setTitle(EventMenuTitle(stored));
  // A list item's button names it a list, not "Multi".
  edit_button_->setText(TypeOf(stored, WordReader::kMainWindow) == ItemType::kMulti
                            ? kEditPrefix + kListWord
                            : EditCaptionAfterClick(stored));
}

void MainWindow::OpenFile() {
  if (!file_commands_.open || Refused(kProtectFile)) return;
  const int line_before = model_->SelectedLine();
  if (file_commands_.open(context_)) {
    RefillList();
    if (model_->rowCount() > 0) {
      model_->SetSelectedLine(qBound(0, line_before, model_->rowCount() - 1));
      view_->SelectLine(model_->SelectedLine());
    }
  }
  SetFileNameText(context_.settings.data_file_name);
}

void MainWindow::SaveFile() {
  if (Refused(kProtectFile)) return;
  if (file_commands_.save) file_commands_.save(context_);
  SetFileNameText(context_.settings.data_file_name);
}

void MainWindow::SaveFileAs() {
  if (Refused(kProtectFile)) return;
  if (file_commands_.save_as) file_commands_.save_as(context_);
  SetFileNameText(context_.settings.data_file_name);
}

void MainWindow::ExitProgram() {
  if (Refused(kProtectExit)) return;
  if (!file_commands_.exit || !file_commands_.exit(context_)) return;
  allow_close_ = true;
  close();
  context_.host.CloseProgram();
}

void MainWindow::SetStartupStyle(bool minimized) {
  if (Refused(kProtectEdit)) {
    // The check marks go back to the stored style: a refused choice changes nothing.
    minimized = context_.settings.opens_minimized();
  }
  startup_normal_->setChecked(!minimized);
  startup_minimized_->setChecked(minimized);
  if (Refused(kProtectEdit)) return;
  context_.settings.window_style = minimized ? kStyleMinimized : kStyleNormal;
}

}  // namespace pendulix
