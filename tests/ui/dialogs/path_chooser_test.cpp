/*
 * Drives the path chooser dialog through the widgets a user would touch and checks what it hands
 * back. The fixture builds a small folder tree on disk, and the helpers look widgets up by object
 * name, then type, click or press keys in them. Messages the dialog raises land in the fixture's
 * host_, where the tests read the questions and queue the answers beforehand. Most tests build
 * PathChooserDialog directly. One goes through RunPathChooser, which blocks, so its input is
 * scheduled before the call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "support/core_fixture.h"
#include "ui/dialogs/path_chooser.h"
#include "ui/dialogs/path_chooser_dialog.h"
#include "ui/forms/window_functions.h"

namespace pendulix {
namespace {

using testing::CoreFixture;

// A folder with a mix of files and two subfolders, and a context to open the chooser with.
class PathChooserTest : public CoreFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    // Cleaned so that root_ has no trailing '/'. Paths are built by appending "/name", and folders
    // are compared as plain strings.
    root_ = QDir::cleanPath(temp_.path());
    // Mixed upper and lower case extensions, a name without one and a script give the mode
    // patterns something to accept and something to leave out.
    for (const char* name :
         {"a.exe", "b.BAT", "c.wav", "d.dat", "E.DAT", "f.txt", "notes", "run.sh"}) {
      Touch(root_ + QLatin1Char('/') + QLatin1String(name));
    }
    // run.sh has neither a .exe nor a .bat ending, yet the program modes are expected to list it,
    // so it needs the execute permission that the other files are not given.
    QFile::setPermissions(root_ + QStringLiteral("/run.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(root_).mkpath(QStringLiteral("alpha/inner"));
    QDir(root_).mkpath(QStringLiteral("beta"));
    // The captions of the "SP" and "WF" modes end in this description, which is why the tests
    // expect "Backup" there.
    context_.edit_buffer.Set(kSlotDescription, QStringLiteral("Backup"));
  }

  // Opening for writing creates an empty file, and the QFile closes it on leaving. A failed ASSERT
  // here returns from Touch alone, so the calling test goes on with the failure recorded.
  static void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  // The dialog keeps ownership of the widget. A name that is not found, or is of another type, is
  // reported and null is returned, so the name and T must match the dialog's own widgets.
  template <typename T>
  static T* Child(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // Takes the names in row order, so comparing the result with a list checks the sorting as well
  // as the contents.
  static QStringList Files(QWidget& dialog) {
    QStringList names;
    auto* list = Child<QListWidget>(dialog, "File1");
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }

  // Replaces the text by real key presses, so the box behaves as it does for a user. It is meant
  // for the modes that enable the name box; the callers use "FS" and "CL".
  static void Type(QWidget& dialog, const QString& text) {
    auto* box = Child<QLineEdit>(dialog, "Text1");
    box->clear();
    QTest::keyClicks(box, text);
  }

  static void ClickOk(QWidget& dialog) {
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
  }

  // Opens a folder in the folder list the way the keyboard does.
  static void OpenInFolderList(QWidget& dialog, const QString& path) {
    auto* tree = Child<QTreeWidget>(dialog, "Dir1");
    // Walks the whole tree and compares the full path stored with each item, not its visible text.
    // The folder must already be in the tree, which holds the open folder's parents and direct
    // subfolders, so distant folders are reached in steps.
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it) {
      if ((*it)->data(0, Qt::UserRole).toString() == path) break;
    }
    // The iterator yields null after the last item, which means the path was not listed. The
    // failure leaves this helper but does not stop the test.
    ASSERT_TRUE(*it) << path.toStdString();
    // Return acts on the current item, so it has to be set before the key is sent.
    tree->setCurrentItem(*it);
    QTest::keyClick(tree, Qt::Key_Return);
  }

  // Deletes the folder and its contents when the fixture is destroyed, so no test sees files made
  // by another.
  QTemporaryDir temp_;
  QString root_;
};

TEST_F(PathChooserTest, EachModeSetsCaptionPatternAndNameBox) {
  // The order ignores case: E.DAT stands between d.dat and f.txt. The subfolders alpha and beta
  // are absent, as they belong to the folder list.
  const QStringList all{"a.exe", "b.BAT", "c.wav", "d.dat", "E.DAT", "f.txt", "notes", "run.sh"};
  const QStringList programs{"a.exe", "b.BAT", "run.sh"};
  const QStringList data{"d.dat", "E.DAT"};
  // One row for each mode: the full caption, the files its pattern lets through and whether a name
  // may be typed.
  struct Case {
    const char* mode;
    const char* caption;
    QStringList files;
    bool name_box;
  } cases[] = {
      {"SP", "Set program for Backup", programs, false},
      {"RP", "Select program to reload", programs, false},
      {"WD", "Select Working Directory", all, false},
      {"CL", "Select Command Line File", all, true},
      {"WF", "Set Wave File for : Backup", {"c.wav"}, false},
      {"EF", "Select Program", all, false},
      {"FO", "Open Event Data File", data, false},
      {"FS", "Save Event Data File", data, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The dialog is not shown here, so everything checked below must already be set up by its
    // constructor.
    PathChooserDialog dialog(context_, QLatin1String(c.mode), root_, QString());
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmChangePaths"));
    EXPECT_EQ(dialog.windowTitle(), QLatin1String(c.caption));
    EXPECT_EQ(Files(dialog), c.files);
    EXPECT_EQ(Child<QLineEdit>(dialog, "Text1")->isEnabled(), c.name_box);
  }
}

TEST_F(PathChooserTest, SaveChecksKeepTheDialogOpenWithTheirMessage) {
  const QString invalid =
      QStringLiteral("Invalid filename!  Filenames must have eight characters or less.");
  const QString bad_ext =
      QStringLiteral("Bad extension!  Pendulix data files must end in \".DAT\" ");
  // The question names the file on disk, and Yes chooses that very file.
  const QString overwrite = QStringLiteral("The filename ") + root_ +
                            QStringLiteral(
                                "/OLD.DAT already exists, do you want to write over "
                                "this file?");
  // The rows sit on the edges of the rules. Eight characters before the extension pass and ten do
  // not, and a slash gets the same message as a long name. "x.adat" ends in "dat" but not in
  // ".dat", so it counts as a bad extension, as does an empty name.
  struct Case {
    const char* typed;
    std::optional<Answer> answer;
    QString message;  // empty: no message
    bool accepted;
    const char* chosen = nullptr;  // the name chosen, when not the one typed
  } cases[] = {
      {"events.DAT", {}, {}, true},
      {"events.Dat", {}, {}, true},
      {"12345678.dat", {}, {}, true},
      {"abcdefghij.dat", {}, invalid, false},
      {"a/b.dat", {}, invalid, false},
      {"events.txt", {}, bad_ext, false},
      {"mydat", {}, bad_ext, false},
      {"x.adat", {}, bad_ext, false},
      {"", {}, bad_ext, false},
      {"old.dat", Answer::kNo, overwrite, false},
      {"old.dat", Answer::kYes, overwrite, true, "OLD.DAT"},
      {"OLD.DAT", Answer::kYes, overwrite, true},
  };
  // Stored in capitals, so that typing "old.dat" must find it without regard to case, and Yes must
  // return the spelling on disk.
  Touch(root_ + QStringLiteral("/OLD.DAT"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The cases share one host, so questions and unused answers of the previous case have to go
    // before the next dialog opens.
    host_.questions.clear();
    host_.answers.clear();
    if (c.answer) host_.answers.push_back(*c.answer);
    // Starts in alpha and then moves up to root_. The folder checked at the end therefore differs
    // from the start folder and shows that saving follows the folder list.
    PathChooserDialog dialog(context_, QStringLiteral("FS"), root_ + QStringLiteral("/alpha"),
                             QStringLiteral("Event.dat"));
    dialog.show();
    OpenInFolderList(dialog, root_);
    Type(dialog, QLatin1String(c.typed));
    ClickOk(dialog);
    // A name that passes closes the dialog, while a refused one leaves it open for another try.
    EXPECT_EQ(dialog.isVisible(), !c.accepted);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(host_.questions.empty());
    } else {
      // Stops the test here on a wrong count, because the next line reads the first question.
      ASSERT_EQ(host_.questions.size(), 1u);
      EXPECT_EQ(host_.questions[0].text, c.message);
    }
    if (c.accepted) {
      EXPECT_FALSE(dialog.Cancelled());
      // Saving takes the folder as the folder list shows it.
      EXPECT_EQ(dialog.ResultFolder(), root_);
      EXPECT_EQ(dialog.ResultName(), QLatin1String(c.chosen ? c.chosen : c.typed));
    }
  }
}

TEST_F(PathChooserTest, OverwriteQuestionIsAskedWithNoAsDefault) {
  Touch(root_ + QStringLiteral("/old.dat"));
  // The start name alone leads to the question, without any typing. Its capitals differ from the
  // file on disk, which is again found regardless of case.
  PathChooserDialog dialog(context_, QStringLiteral("FS"), root_, QStringLiteral("OLD.dat"));
  dialog.show();
  ClickOk(dialog);
  ASSERT_EQ(host_.questions.size(), 1u);
  const Question& q = host_.questions[0];
  EXPECT_EQ(q.title, QStringLiteral("Overwrite File"));
  EXPECT_EQ(q.buttons, Buttons::kYesNo);
  EXPECT_EQ(q.icon, Icon::kQuestion);
  // With Yes and No offered, a default other than the first button means that a hasty Return does
  // not overwrite the file.
  EXPECT_FALSE(q.default_first);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PathChooserTest, RunReturnsPickedFileOrNothingOnCancel) {
  struct Case {
    const char* name;
    bool cancel;
    std::optional<PathChoice> expected;
  } cases[] = {
      {"double click", false, PathChoice{root_ + QLatin1Char('/'), QStringLiteral("f.txt")}},
      {"cancel", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set from inside the timer, so that a result that came about without the dialog being seen
    // still fails the test.
    bool found = false;
    // RunPathChooser does not return until the dialog closes, so the input is queued first and
    // runs once the dialog's event loop turns. Capturing by reference works because found and c
    // outlive that call.
    QTimer::singleShot(0, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        // The dialog is created inside RunPathChooser, so it has to be picked out of the
        // application's top-level windows by its object name.
        if (top->objectName() != QStringLiteral("frmChangePaths") || !top->isVisible()) continue;
        found = true;
        auto* list = Child<QListWidget>(*top, "File1");
        QListWidgetItem* item = list->findItems(QStringLiteral("f.txt"), Qt::MatchExactly)[0];
        // Mouse events go to the viewport, since that is the widget that holds the rows and the
        // one visualItemRect measures in. In the cancel case this click picks f.txt, which shows
        // that a picked file is dropped too.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        if (c.cancel) {
          QTest::mouseClick(Child<QPushButton>(*top, "cmdCancel"), Qt::LeftButton);
        } else {
          QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                             list->visualItemRect(item).center());
        }
      }
    });
    std::optional<PathChoice> got =
        RunPathChooser(context_, nullptr, QStringLiteral("EF"), root_, QStringLiteral("x"));
    EXPECT_TRUE(found);
    // Must be fatal: once both sides agree, the block below may read c.expected without checking
    // it again.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_EQ(got->folder, c.expected->folder);
      EXPECT_EQ(got->file, c.expected->file);
    }
  }
}

TEST_F(PathChooserTest, CancelPutsBackStartFolderAndName) {
  const QString start = root_ + QStringLiteral("/alpha");  // no trailing '/', kept as given
  // gone.txt does not exist in alpha, so the name that comes back can only be the one passed in,
  // not a row of the file list.
  PathChooserDialog dialog(context_, QStringLiteral("CL"), start, QStringLiteral("gone.txt"));
  dialog.show();
  // Changes both folder and name before cancelling, so that there is something to put back.
  OpenInFolderList(dialog, root_);
  Type(dialog, QStringLiteral("typed.txt"));
  QTest::mouseClick(Child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
  EXPECT_TRUE(dialog.Cancelled());
  EXPECT_EQ(dialog.ResultFolder(), start);
  EXPECT_EQ(dialog.ResultName(), QStringLiteral("gone.txt"));
}

// In "WD" and "CL" the result follows the folder list: starting at beta and ending in alpha/inner
// gives "/alpha/inner/". In "SP" browsing without picking a file leaves the start folder, so
// "/beta/" comes back, with the slash added.
TEST_F(PathChooserTest, OkWithoutPickingAFileDependsOnFolderFollows) {
  struct Case {
    const char* mode;
    QString folder;
  } cases[] = {
      {"WD", root_ + QStringLiteral("/alpha/inner/")},
      {"CL", root_ + QStringLiteral("/alpha/inner/")},
      {"SP", root_ + QStringLiteral("/beta/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    PathChooserDialog dialog(context_, QLatin1String(c.mode), root_ + QStringLiteral("/beta"),
                             QStringLiteral("keep"));
    dialog.show();
    // Goes up first because alpha is not listed while beta is open: a folder's siblings are left
    // out of the tree. Then it goes down one level at a time.
    OpenInFolderList(dialog, root_);
    OpenInFolderList(dialog, root_ + QStringLiteral("/alpha"));
    OpenInFolderList(dialog, root_ + QStringLiteral("/alpha/inner"));
    ClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ResultFolder(), c.folder);
    // The start name survives the moves, even though no file called "keep" exists.
    EXPECT_EQ(dialog.ResultName(), QStringLiteral("keep"));
  }
}

// Selecting a row needs the same case, so "F.TXT" selects nothing. The name box and the result
// still carry the name exactly as given, matched or not.
TEST_F(PathChooserTest, StartNameSelectsOnlyAnExactMatch) {
  struct Case {
    const char* name;
    const char* selected;  // empty: nothing selected
  } cases[] = {
      {"f.txt", "f.txt"},
      {"F.TXT", ""},
      {"missing.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathChooserDialog dialog(context_, QStringLiteral("EF"), root_, QLatin1String(c.name));
    QStringList selected;
    for (auto* item : Child<QListWidget>(dialog, "File1")->selectedItems())
      selected << item->text();
    // With no separator, no selection joins to an empty string, and two selected rows would run
    // together and fail the comparison.
    EXPECT_EQ(selected.join(QString()), QLatin1String(c.selected));
    EXPECT_EQ(Child<QLineEdit>(dialog, "Text1")->text(), QLatin1String(c.name));
    EXPECT_EQ(dialog.ResultName(), QLatin1String(c.name));
  }
}

TEST_F(PathChooserTest, ClickingAFileAfterMovingTakesItsFolder) {
  Touch(root_ + QStringLiteral("/beta/song.wav"));
  PathChooserDialog dialog(context_, QStringLiteral("WF"), root_, QStringLiteral("c.wav"));
  dialog.show();
  OpenInFolderList(dialog, root_ + QStringLiteral("/beta"));
  auto* list = Child<QListWidget>(dialog, "File1");
  // The list now holds song.wav and no longer c.wav, so it was refilled for beta. The next step
  // also needs row 0 to exist.
  ASSERT_EQ(list->count(), 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(Child<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("song.wav"));
  ClickOk(dialog);
  // Picking a file takes over the folder it was listed in, here beta, although the dialog was
  // opened on root_.
  EXPECT_EQ(dialog.ResultFolder(), root_ + QStringLiteral("/beta/"));
  EXPECT_EQ(dialog.ResultName(), QStringLiteral("song.wav"));
}

TEST_F(PathChooserTest, MissingStartFolderStaysInTheCurrentFolder) {
  // Covers a path that does not exist as well as no path; both fall back to the process's current
  // folder.
  for (const QString& start : {root_ + QStringLiteral("/no/such/folder"), QString()}) {
    SCOPED_TRACE(start.toStdString());
    PathChooserDialog dialog(context_, QStringLiteral("WD"), start, QString());
    EXPECT_EQ(dialog.Folder(), QDir::cleanPath(QDir::currentPath()));
    dialog.show();
    ClickOk(dialog);
    // Folder() has no trailing slash while the result has one, hence the added '/'.
    EXPECT_EQ(dialog.ResultFolder(), QDir::cleanPath(QDir::currentPath()) + QLatin1Char('/'));
  }
}

TEST_F(PathChooserTest, FolderListShowsTheChainAndTheSubfolders) {
  // The trailing slash on the start folder must not show up in the stored paths, which are
  // compared without it below.
  PathChooserDialog dialog(context_, QStringLiteral("WD"), root_ + QStringLiteral("/alpha/"),
                           QString());
  QStringList shown;
  QTreeWidgetItemIterator it(Child<QTreeWidget>(dialog, "Dir1"));
  for (; *it; ++it) shown << (*it)->data(0, Qt::UserRole).toString();
  EXPECT_EQ(shown.first(), QStringLiteral("/"));
  EXPECT_TRUE(shown.contains(root_));
  // The tree is walked from the top down, so the open folder and its one subfolder come last,
  // after the chain from "/".
  EXPECT_EQ(shown.mid(shown.size() - 2), (QStringList{root_ + QStringLiteral("/alpha"),
                                                      root_ + QStringLiteral("/alpha/inner")}));
  // beta lies beside the open folder, not on the way to it or below it.
  EXPECT_FALSE(shown.contains(root_ + QStringLiteral("/beta")));
}

TEST_F(PathChooserTest, DriveListHoldsTheRootVolume) {
  PathChooserDialog dialog(context_, QStringLiteral("FO"), root_, QString());
  auto* drives = Child<QComboBox>(dialog, "Drive1");
  // findText returns -1 when there is no match, so any index from 0 up means the volume is listed.
  EXPECT_GE(drives->findText(QStringLiteral("/")), 0);
  EXPECT_TRUE(MountedVolumeRoots().contains(QStringLiteral("/")));
}

TEST_F(PathChooserTest, ChoosingADriveGoesToItsCurrentFolder) {
  const QString drive = root_ + QStringLiteral("/alpha");  // stands in for a mounted volume
  // The last argument replaces the list of volumes, so the test does not depend on what is mounted
  // on the machine.
  PathChooserDialog dialog(context_, QStringLiteral("WD"), QStringLiteral("/"), QString(), nullptr,
                           {QStringLiteral("/"), drive});
  auto* drives = Child<QComboBox>(dialog, "Drive1");
  // Qt raises activated when the user chooses an entry, not when code sets the index, so the
  // signal is sent by hand.
  Q_EMIT drives->activated(1);
  EXPECT_EQ(dialog.Folder(), drive);
  ASSERT_TRUE(dialog.SetFolder(drive + QStringLiteral("/inner")));
  // "/" is also a prefix of this folder, so the longer root has to win when the dialog decides
  // which drive to show.
  EXPECT_EQ(drives->currentText(), drive);
  Q_EMIT drives->activated(0);
  EXPECT_EQ(dialog.Folder(), QStringLiteral("/"));
  EXPECT_EQ(drives->currentText(), QStringLiteral("/"));
  Q_EMIT drives->activated(1);
  // Coming back to the drive leads to inner, where it was left, and not to its top folder as on
  // the first visit.
  EXPECT_EQ(dialog.Folder(), drive + QStringLiteral("/inner"));
  EXPECT_TRUE(host_.questions.empty());
}

TEST_F(PathChooserTest, UnreadableDriveGivesDriveErrorAndGoesBack) {
  // The folder is not created, so going there must fail.
  const QString gone = root_ + QStringLiteral("/unplugged");
  PathChooserDialog dialog(context_, QStringLiteral("FO"), root_, QString(), nullptr,
                           {QStringLiteral("/"), gone});
  auto* drives = Child<QComboBox>(dialog, "Drive1");
  // Emitting the signal does not change what the box shows. The index is moved first, so the check
  // for "/" below proves that the dialog put it back.
  drives->setCurrentIndex(1);
  Q_EMIT drives->activated(1);
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].text,
            QStringLiteral("Unable to access drive ") + gone +
                QStringLiteral(" .  Please check that the drive door is closed, and the disk is "
                               "OK."));
  EXPECT_EQ(host_.questions[0].title, QStringLiteral("DRIVE ERROR"));
  EXPECT_EQ(host_.questions[0].buttons, Buttons::kOk);
  EXPECT_EQ(drives->currentText(), QStringLiteral("/"));
  EXPECT_EQ(dialog.Folder(), root_);
}

TEST_F(PathChooserTest, FocusedListsAndNameBoxTurnNavy) {
  PathChooserDialog dialog(context_, QStringLiteral("CL"), root_, QString());
  for (const char* name : {"Dir1", "File1", "Drive1", "Text1"}) {
    SCOPED_TRACE(name);
    // Looked up as plain QWidget because the four names belong to different widget classes.
    auto* widget = Child<QWidget>(dialog, name);
    // Sending the event directly avoids the need for a shown and active window. sendEvent handles
    // it at once and does not take ownership, so it can live on the stack.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(widget, &in);
    // The Active group is named explicitly because the dialog is not shown, and a lookup without a
    // group could read another one.
    EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 128));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(widget, &out);
    EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
  }
}

// The chooser has no labels: each list and box carries the name a screen reader says, and Tab
// goes through all of them to the buttons.
TEST_F(PathChooserTest, ListsAndNameBoxAreNamedAndReachedByTab) {
  PathChooserDialog dialog(context_, QStringLiteral("CL"), root_, QString());
  // The order of the rows is the expected Tab order, so moving a row changes what the test
  // demands.
  const struct {
    const char* object;
    const char* name;
  } controls[] = {
      {"Dir1", "Folders"},    {"File1", "Files"}, {"Drive1", "Drives"},
      {"Text1", "File name"}, {"cmdOK", "OK"},    {"cmdCancel", "Cancel"},
  };
  // It has no window menu, so its title bar offers nothing but moving.
  EXPECT_EQ(AskedWindowFunctions(&dialog), WindowFunctions::kMoveOnly);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  // Keyboard focus exists only in the active window, so the test waits for activation before it
  // looks at focusWidget.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  Child<QWidget>(dialog, "Dir1")->setFocus(Qt::TabFocusReason);
  for (const auto& control : controls) {
    SCOPED_TRACE(control.object);
    auto* widget = Child<QWidget>(dialog, control.object);
    // The buttons may rely on their visible text, so that is used where no accessible name is set.
    EXPECT_EQ(widget->accessibleName().isEmpty() ? widget->property("text").toString()
                                                 : widget->accessibleName(),
              QLatin1String(control.name));
    EXPECT_EQ(QApplication::focusWidget(), widget);
    // Moves on to the control the next round expects; after the first row nothing else sets the
    // focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(PathChooserTest, WaveHintOnlyWhileListingWaveFiles) {
  // The whole status history is compared. "WF" must give the hint and then an empty text that
  // clears it, while "FO" must send nothing, not even the clearing.
  struct Case {
    const char* mode;
    QStringList status;
  } cases[] = {
      {"WF", {QStringLiteral("Right-click to test wave file. "), QString()}},
      {"FO", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    host_.status.clear();
    PathChooserDialog dialog(context_, QLatin1String(c.mode), root_, QString());
    dialog.resize(600, 400);
    dialog.show();
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(Child<QWidget>(dialog, "File1"), &in);
    // The layout's outer margin is bare background.
    const QPointF corner(2, 2);
    // Makes sure that the point lies on the dialog itself, otherwise the move would not stand for
    // leaving the list.
    ASSERT_EQ(dialog.childAt(corner.toPoint()), nullptr);
    QMouseEvent move(QEvent::MouseMove, corner, dialog.mapToGlobal(corner), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &move);
    EXPECT_EQ(host_.status, c.status);
  }
}

}  // namespace
}  // namespace pendulix
