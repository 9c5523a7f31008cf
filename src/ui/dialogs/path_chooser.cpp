/*
 * Runs a modal chooser for a folder and a file name, whose caption, file pattern and behaviour
 * come from a table keyed by a mode code. SetFolder checks and stores the current folder and
 * refills the folder, file and drive lists from it. The answer is kept apart from that, in a
 * result folder and a result name that clicks and typing update. Accepting may first run the
 * checks for saving, which can keep the dialog open; rejecting puts the starting values back.
 * RunPathChooser returns the choice, or nothing after a cancel.
 */
#include "ui/dialogs/path_chooser.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTreeWidget>

#include "store/context.h"
#include "store/event_table.h"
#include "store/folder_text.h"
#include "ui/dialogs/path_chooser_dialog.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/forms/window_functions.h"
#include "ui/twips.h"

namespace pendulix {

namespace {

const QString kFormName = QStringLiteral("frmChangePaths");
// The chooser shows no labels: a screen reader names each list and box by what it holds.
const QString kFoldersName = QStringLiteral("Folders");
const QString kFilesName = QStringLiteral("Files");
const QString kDrivesName = QStringLiteral("Drives");
const QString kFileNameName = QStringLiteral("File name");
const QString kNewFileName = QStringLiteral("newfile.dat");
const QString kWavePattern = QStringLiteral("*.wav");
const QString kWaveHint = QStringLiteral("Right-click to test wave file. ");
const QString kDriveErrorStart = QStringLiteral("Unable to access drive ");
const QString kDriveErrorEnd =
    QStringLiteral(" .  Please check that the drive door is closed, and the disk is OK.");
const QString kDriveErrorTitle = QStringLiteral("DRIVE ERROR");
const QString kInvalidFilename =
    QStringLiteral("Invalid filename!  Filenames must have eight characters or less.");
const QString kBadExtension =
    QStringLiteral("Bad extension!  Pendulix data files must end in \".DAT\" ");
const QString kOverwriteStart = QStringLiteral("The filename ");
const QString kOverwriteEnd =
    QStringLiteral(" already exists, do you want to write over this file?");
const QString kOverwriteTitle = QStringLiteral("Overwrite File");
// With its dot: "mydat" is no data file, and the Open list (*.dat) would never show it.
const QString kDataExtension = QStringLiteral(".dat");
// Counts the whole name with its extension: eight characters, the dot and three more.
// "abcdefgh.dat" has 12 and passes, "abcdefghi.dat" has 13 and is refused.
constexpr int kMaxSaveNameLength = 12;

constexpr int kTwipsLeft = 250;
constexpr int kTwipsUp = 150;

enum class Caption { kFixed, kWithDescription };

// One mode of the chooser. `name_box` lets the user type a name. `folder_follows` makes the result
// folder move with browsing; without it, only a click on a file or the save checks move it.
// `save_mode` turns on those checks at OK, and `programs` lists executable files whatever their
// names.
struct ModeEntry {
  const char* code;
  const char* caption;
  Caption caption_kind;
  const char* pattern;
  bool name_box;
  bool folder_follows;
  bool save_mode;
  bool programs;
};

// One line per mode code.
constexpr ModeEntry kModes[] = {
    {"SP", "Set program for ", Caption::kWithDescription, "*.exe;*.com;*.pif;*.bat", false, false,
     false, true},
    {"RP", "Select program to reload", Caption::kFixed, "*.exe;*.com;*.pif;*.bat", false, false,
     false, true},
    {"WD", "Select Working Directory", Caption::kFixed, "*.*", false, true, false, false},
    {"CL", "Select Command Line File", Caption::kFixed, "*.*", true, true, false, false},
    {"WF", "Set Wave File for : ", Caption::kWithDescription, "*.wav", false, false, false, false},
    {"EF", "Select Program", Caption::kFixed, "*.*", false, false, false, false},
    {"FO", "Open Event Data File", Caption::kFixed, "*.dat", false, false, false, false},
    {"FS", "Save Event Data File", Caption::kFixed, "*.dat", true, false, true, false},
};

// The comparison is exact, so "fo" does not find "FO". An unknown code gives null, and the
// constructor then shows "*.*" under an empty caption with the name box disabled.
const ModeEntry* FindMode(const QString& code) {
  for (const ModeEntry& entry : kModes) {
    if (code == QLatin1String(entry.code)) return &entry;
  }
  return nullptr;
}

// "*.*" means every file, also those without a dot in their name.
QStringList NameFilters(const QString& pattern) {
  QStringList filters = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& filter : filters) {
    if (filter == QLatin1String("*.*")) filter = QStringLiteral("*");
  }
  return filters;
}

// The added slash keeps apart names that merely begin alike: "/mnt/usb" holds "/mnt/usb/a" but not
// "/mnt/usb2". "/" is answered first because "/" plus a slash would match no cleaned path. Roots
// must come without a trailing slash.
bool IsDriveUnder(const QString& root, const QString& folder) {
  if (root == QLatin1String("/")) return true;
  return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Text, colour);
    palette.setColor(group, QPalette::ButtonText, colour);
    palette.setColor(group, QPalette::WindowText, colour);
  }
  widget->setPalette(palette);
}

}  // namespace

// The list has "/" even if no volume is reported. Cleaning a root strips its trailing slash, which
// IsDriveUnder relies on and which lets the duplicate test work. Volumes that are not ready are
// skipped.
QStringList MountedVolumeRoots() {
  QStringList roots{QStringLiteral("/")};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    QString root = QDir::cleanPath(volume.rootPath());
    if (!root.isEmpty() && !roots.contains(root)) roots.append(root);
  }
  roots.sort();
  return roots;
}

PathChooserDialog::PathChooserDialog(Context& context, const QString& mode,
                                     const QString& start_folder, const QString& start_name,
                                     QWidget* parent, const QStringList& drives)
    : QDialog(parent),
      context_(context),
      start_folder_(start_folder),
      start_name_(start_name),
      drives_(drives.isEmpty() ? MountedVolumeRoots() : drives) {
  setObjectName(kFormName);
  // No window menu, so no close box either: only OK and Cancel end it.
  SetWindowFunctions(this, WindowFunctions::kMoveOnly);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // The controls must exist before the first SetFolder, which fills them. The mode's pattern and
  // flags must be set by then too, as the file list is filtered with them.
  BuildControls();

  const ModeEntry* entry = FindMode(mode);
  QString caption;
  if (entry) {
    caption = QString::fromLatin1(entry->caption);
    if (entry->caption_kind == Caption::kWithDescription) {
      caption += context_.edit_buffer[kSlotDescription];
    }
    pattern_ = QString::fromLatin1(entry->pattern);
    save_mode_ = entry->save_mode;
    folder_follows_ = entry->folder_follows;
    programs_ = entry->programs;
  } else {
    pattern_ = QStringLiteral("*.*");
  }
  wave_mode_ = pattern_ == kWavePattern;
  setWindowTitle(caption);
  text1_->setEnabled(entry && entry->name_box);
  if (save_mode_) text1_->setText(kNewFileName);

  // A missing start folder leaves the lists in the current folder.
  if (!SetFolder(start_folder_)) SetFolder(QDir::currentPath());
  // Reached when neither folder could be opened, as when the current one was deleted while the
  // program ran. The result then starts at the folder really shown, not at the one passed in.
  if (folder_.isEmpty()) SetFolder(QStringLiteral("/"));
  result_folder_ = folder_;

  text1_->setText(start_name_);
  result_name_ = start_name_;

  const QList<QListWidgetItem*> matches =
      file1_->findItems(start_name_, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (!start_name_.isEmpty() && !matches.isEmpty()) {
    file1_->setCurrentItem(matches.first());  // selecting counts as a click
  }
}

void PathChooserDialog::BuildControls() {
  dir1_ = new QTreeWidget(this);
  dir1_->setObjectName(QStringLiteral("Dir1"));
  dir1_->setHeaderHidden(true);
  dir1_->setColumnCount(1);
  dir1_->setItemsExpandable(false);
  dir1_->setExpandsOnDoubleClick(false);

  file1_ = new QListWidget(this);
  file1_->setObjectName(QStringLiteral("File1"));
  file1_->setSelectionMode(QAbstractItemView::SingleSelection);
  file1_->setMouseTracking(true);
  file1_->viewport()->setMouseTracking(true);

  drive1_ = new QComboBox(this);
  drive1_->setObjectName(QStringLiteral("Drive1"));
  drive1_->addItems(drives_);

  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));

  ok_ = new QPushButton(kOkCaption, this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(kCancelCaption, this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(dir1_, 0, 0);
  grid->addWidget(file1_, 0, 1);
  grid->addWidget(drive1_, 1, 0);
  grid->addWidget(text1_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 2, 0, 1, 2);
  resize(480, 320);
  setMouseTracking(true);

  for (QWidget* widget : {static_cast<QWidget*>(dir1_), static_cast<QWidget*>(file1_),
                          static_cast<QWidget*>(drive1_), static_cast<QWidget*>(text1_)}) {
    SetTextColour(widget, Qt::black);
    widget->installEventFilter(this);
  }
  file1_->viewport()->installEventFilter(this);
  NameControl(dir1_, kFoldersName);
  NameControl(file1_, kFilesName);
  NameControl(drive1_, kDrivesName);
  NameControl(text1_, kFileNameName);

  connect(dir1_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { OpenFolderItem(item); });
  // `activated` reports only a choice by the user, so SyncDriveList can set the index without
  // starting another change of drive.
  connect(drive1_, &QComboBox::activated, this, &PathChooserDialog::OnDriveActivated);
  // Both signals are needed: the selection change catches keyboard moves, and the click catches a
  // file that is already selected, putting its name back after another was typed. A click that
  // also changes the selection runs OnFileClicked twice, with the same outcome.
  connect(file1_, &QListWidget::itemClicked, this, &PathChooserDialog::OnFileClicked);
  connect(file1_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = file1_->selectedItems();
    if (!selected.isEmpty()) OnFileClicked(selected.first());
  });
  connect(file1_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(text1_, &QLineEdit::textChanged, this,
          [this](const QString& text) { result_name_ = text; });
  connect(ok_, &QPushButton::clicked, this, &PathChooserDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &PathChooserDialog::reject);
}

// Returns false and changes nothing if the path is empty or no directory. Otherwise folder_ is set
// first, absolute and clean, since the fill methods and DriveOf work from it. The folder is also
// noted as the last one visited on its drive, for OnDriveActivated.
bool PathChooserDialog::SetFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  QFileInfo info(folder);
  if (!info.isDir()) return false;
  folder_ = QDir::cleanPath(info.absoluteFilePath());
  drive_folders_.insert(DriveOf(folder_), folder_);
  FillFolderList();
  FillFileList();
  SyncDriveList();
  if (folder_follows_) result_folder_ = folder_;
  return true;
}

// The folder list shows the chain of folders down to the current one, then its subfolders.
void PathChooserDialog::FillFolderList() {
  dir1_->clear();
  // Each item carries its full path as user data, because its text is only the last part.
  // "/srv/data" gives the chain "/", "srv", "data" with the paths "/", "/srv", "/srv/data", and
  // the subfolders hang under "data". For "/" itself they hang under the root item.
  auto* item = new QTreeWidgetItem(dir1_, QStringList{QStringLiteral("/")});
  item->setData(0, Qt::UserRole, QStringLiteral("/"));
  QString path;
  for (const QString& part : folder_.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    path += QLatin1Char('/') + part;
    item = new QTreeWidgetItem(item, QStringList{part});
    item->setData(0, Qt::UserRole, path);
  }
  QTreeWidgetItem* current = item;
  const QDir dir(folder_);
  for (const QString& name :
       dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* child = new QTreeWidgetItem(current, QStringList{name});
    child->setData(0, Qt::UserRole, dir.filePath(name));
  }
  dir1_->expandAll();
  dir1_->setCurrentItem(current);
}

// A folder that cannot be listed simply shows no files.
void PathChooserDialog::FillFileList() {
  file1_->clear();
  const QStringList filters = NameFilters(pattern_);
  const QDir dir(folder_);
  // Names are matched here and not by QDir, so that the program modes can add executables that fit
  // no filter. The match ignores case: "*.dat" also shows "A.DAT". Hidden files are not listed.
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    // Programs on this system rarely carry an extension, so the program modes also show
    // every executable file.
    if (QDir::match(filters, info.fileName()) || (programs_ && info.isExecutable())) {
      file1_->addItem(info.fileName());
    }
  }
}

// The longest root that holds the folder wins: "/mnt/usb/a" lies under both "/" and "/mnt/usb" and
// belongs to "/mnt/usb". The result is empty if no root holds the folder, and SyncDriveList then
// leaves the drive box as it is.
QString PathChooserDialog::DriveOf(const QString& folder) const {
  QString best;
  for (const QString& root : drives_) {
    if (IsDriveUnder(root, folder) && root.size() > best.size()) best = root;
  }
  return best;
}

void PathChooserDialog::SyncDriveList() {
  const int index = drives_.indexOf(DriveOf(folder_));
  if (index >= 0) drive1_->setCurrentIndex(index);
}

void PathChooserDialog::OpenFolderItem(QTreeWidgetItem* item) {
  if (!item) return;
  // The path is taken out of the item before SetFolder refills the tree. The refill deletes the
  // item, so it must not be used after this call.
  if (!SetFolder(item->data(0, Qt::UserRole).toString())) {
    // The folder vanished since it was listed: show what is there now.
    FillFolderList();
    FillFileList();
  }
}

void PathChooserDialog::OnDriveActivated(int index) {
  if (index < 0 || index >= drives_.size()) return;
  const QString root = drives_.at(index);
  context_.host.SetBusyPointer(true);
  bool moved = false;
  if (QFileInfo(root).isDir() && QDir(root).isReadable()) {
    // Goes back to the folder last shown on that drive, or to its root on the first visit. If that
    // folder is gone, the root is tried before giving up.
    moved = SetFolder(drive_folders_.value(root, root)) || SetFolder(root);
  }
  context_.host.SetBusyPointer(false);
  // The box already shows the new drive when this runs, so after a failure it is set back to the
  // drive of the folder still shown.
  if (!moved) {
    Tell(kDriveErrorStart + root + kDriveErrorEnd, kDriveErrorTitle);
    SyncDriveList();
  }
}

void PathChooserDialog::OnFileClicked(QListWidgetItem* item) {
  if (!item) return;
  result_folder_ = folder_;
  text1_->setText(item->text());
  result_name_ = item->text();
}

void PathChooserDialog::Tell(const QString& text, const QString& title) {
  Question question;
  question.text = text;
  question.title = title;
  question.buttons = Buttons::kOk;
  question.icon = Icon::kNone;
  question.default_first = true;
  context_.host.Ask(question);
}

// True lets accept close the dialog; false keeps it open. The name goes to the folder shown now,
// even if a file was clicked in another one before. An empty name passes the first check and is
// refused for its extension.
bool PathChooserDialog::SaveChecksPass() {
  result_folder_ = folder_;
  // A '/' in the name would write into another folder than the one shown.
  if (result_name_.size() > kMaxSaveNameLength || result_name_.contains(QLatin1Char('/'))) {
    Tell(kInvalidFilename, context_.application_title);
    return false;
  }
  if (!result_name_.endsWith(kDataExtension, Qt::CaseInsensitive)) {
    Tell(kBadExtension, context_.application_title);
    return false;
  }
  // Hidden files count here though the file list does not show them, so that one is not replaced
  // without a question.
  const QStringList existing = QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::System);
  // The existence test ignores case, so the file it finds is the one to replace: a name that
  // matches by case only takes the spelling on disk, or Yes would write a second file beside
  // the one the question names.
  QString on_disk = existing.contains(result_name_) ? result_name_ : QString();
  // A name spelled exactly as typed goes first; the loop looks for another case only without one.
  // With "data.dat" on disk, typing "DATA.DAT" asks about "data.dat", and Yes returns that
  // spelling.
  for (qsizetype i = 0; i < existing.size() && on_disk.isEmpty(); ++i) {
    if (existing[i].compare(result_name_, Qt::CaseInsensitive) == 0) on_disk = existing[i];
  }
  if (!on_disk.isEmpty()) {
    QString full_path = folder_;
    EnsureTrailingSlash(full_path);
    Question question;
    question.text = kOverwriteStart + full_path + on_disk + kOverwriteEnd;
    question.title = kOverwriteTitle;
    question.buttons = Buttons::kYesNo;
    question.icon = Icon::kQuestion;
    if (context_.host.Ask(question) != Answer::kYes) return false;
    result_name_ = on_disk;
    text1_->setText(on_disk);
  }
  return true;
}

// Runs for OK, for a double click on a file and for Enter through the default button. A failed
// save check returns before QDialog::accept, so the dialog goes on running.
void PathChooserDialog::accept() {
  cancelled_ = false;
  EnsureTrailingSlash(result_folder_);
  if (save_mode_ && !SaveChecksPass()) return;
  QDialog::accept();
}

void PathChooserDialog::reject() {
  cancelled_ = true;
  result_folder_ = start_folder_;
  result_name_ = start_name_;
  QDialog::reject();
}

bool PathChooserDialog::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget != file1_->viewport()) {
      SetTextColour(widget, type == QEvent::FocusIn ? kFocusColour : QColor(Qt::black));
    }
  }
  if (wave_mode_) {
    const bool over_files =
        watched == file1_->viewport() && (type == QEvent::MouseMove || type == QEvent::Enter);
    if (over_files || (watched == file1_ && type == QEvent::FocusIn)) {
      context_.host.SetStatusLine(kWaveHint);
    }
    if (watched == file1_->viewport() && type == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      // Playing the selected wave file arrives with the sound work; until then the right
      // button does nothing here.
      return true;
    }
  }
  // Enter and Space open the current folder. The event must stop here, or Enter could go on to the
  // dialog and press the default OK button.
  if (watched == dir1_ && type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      OpenFolderItem(dir1_->currentItem());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PathChooserDialog::mouseMoveEvent(QMouseEvent* event) {
  // Only the bare background clears the line; moves over child controls also arrive here.
  if (wave_mode_ && !childAt(event->position().toPoint())) context_.host.SetStatusLine(QString());
  QDialog::mouseMoveEvent(event);
}

void PathChooserDialog::showEvent(QShowEvent* event) {
  // Placed on the first show only, so a dialog that the user moved keeps its position if shown
  // again. On a 1920 by 1080 area at 0,0 the centre is (959, 539), so a 480 by 320 dialog gets
  // (719, 379), less the two offsets.
  if (!placed_) {
    placed_ = true;
    QScreen* on = screen();
    if (on) {
      const QRect area = on->availableGeometry();
      const int left = TwipsToPixels(kTwipsLeft, this);
      const int up = TwipsToPixels(kTwipsUp, this);
      move(area.center() - QPoint(width() / 2, height() / 2) - QPoint(left, up));
    }
  }
  QDialog::showEvent(event);
}

std::optional<PathChoice> RunPathChooser(Context& context, QWidget* parent, const QString& mode,
                                         const QString& folder, const QString& file) {
  // Held by a guard: a tick may end the program while the dialog is open.
  QPointer<PathChooserDialog> dialog = new PathChooserDialog(context, mode, folder, file, parent);
  dialog->exec();
  // Null here means the dialog was destroyed during exec, so it must not be touched. The caller
  // gets the same empty result as after Cancel.
  if (!dialog) return std::nullopt;
  std::optional<PathChoice> choice;
  if (!dialog->Cancelled()) {
    QString chosen = dialog->ResultFolder();
    choice = PathChoice{EnsureTrailingSlash(chosen), dialog->ResultName()};
  }
  delete dialog;
  return choice;
}

}  // namespace pendulix
