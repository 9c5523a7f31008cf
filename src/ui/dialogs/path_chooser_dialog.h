#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pendulix {

class Context;

// The roots of the mounted volumes, sorted, always with "/". They stand in for drives.
QStringList MountedVolumeRoots();

// The modal path chooser (`frmChangePaths`). The mode code sets the caption, the file pattern,
// whether a name may be typed and how the chosen folder is taken. Results are read after it has
// closed; after Cancel they are the start folder and start name again.
class PathChooserDialog : public QDialog {
  Q_OBJECT

 public:
  // `drives` empty: the mounted volumes.
  PathChooserDialog(Context& context, const QString& mode, const QString& start_folder,
                    const QString& start_name, QWidget* parent = nullptr,
                    const QStringList& drives = {});

  // After OK: the folder with a trailing '/', except in save mode, where it is the folder
  // list's folder as written by the system ("/" only at the root). After Cancel: the start
  // folder, unchanged.
  QString ResultFolder() const { return result_folder_; }
  QString ResultName() const { return result_name_; }
  // True unless the dialog was closed with OK.
  bool Cancelled() const { return cancelled_; }

  // The folder the folder list shows (no trailing '/' except at the root).
  QString Folder() const { return folder_; }
  // Moves the folder list to `folder`. False (and nothing moves) when it is not a folder.
  bool SetFolder(const QString& folder);

  // OK: the save-mode checks may keep the dialog open.
  void accept() override;
  // Cancel.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void FillFolderList();
  void FillFileList();
  void SyncDriveList();
  QString DriveOf(const QString& folder) const;
  void OpenFolderItem(QTreeWidgetItem* item);
  void OnDriveActivated(int index);
  void OnFileClicked(QListWidgetItem* item);
  bool SaveChecksPass();
  void Tell(const QString& text, const QString& title);

  Context& context_;
  QString pattern_;
  bool save_mode_ = false;
  bool folder_follows_ = false;
  bool programs_ = false;  // program modes also list executable files
  bool wave_mode_ = false;

  QString start_folder_;
  QString start_name_;
  QString folder_;
  QString result_folder_;
  QString result_name_;
  bool cancelled_ = true;
  bool placed_ = false;

  QStringList drives_;
  QHash<QString, QString> drive_folders_;  // each drive's current folder

  QTreeWidget* dir1_ = nullptr;
  QListWidget* file1_ = nullptr;
  QComboBox* drive1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace pendulix
