#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

namespace pendulix {

// The program's own manual: HTML pages from the resources in a help window with its contents,
// back and forward, and a find box. Pages are named by their file ("schedule.html"), with an
// optional "#anchor".
class ManualWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit ManualWindow(QWidget* parent = nullptr);

  void ShowPage(const QString& page);
  QTextBrowser* Browser() const { return browser_; }
  QListWidget* Contents() const { return contents_; }
  // Finds the next place of the find box's text, from the top again after the last one.
  bool FindNext();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SyncContents(const QUrl& source);
  // Brings the anchor of the page shown to the top of the view; room below the page's end lets
  // the last section of a short page reach the top too.
  void ScrollToAnchor();

  QListWidget* contents_ = nullptr;
  QTextBrowser* browser_ = nullptr;
  QLineEdit* find_box_ = nullptr;
  QToolButton* back_ = nullptr;
  QToolButton* forward_ = nullptr;
};

// The manual's page for a window, by the window's objectName ("frmTime" gives the schedule
// page); the contents page for a window that has none of its own.
QString ManualPageFor(const QString& window_name);

// Opens the manual at `page`, over `from` (the window the user asked from). There is one
// manual window; asked from a modal dialog it opens above that dialog, so it can be used
// while the dialog waits.
ManualWindow* OpenManual(const QString& page, QWidget* from);

// Makes F1 open the manual everywhere in the program, at the page of the window it was pressed
// in. Installed once on the application.
void InstallManualKey();

}  // namespace pendulix
