/*
 * Holds the wording the user sees in the main window: captions, menu and button labels, status
 * line help and the accessible names of the pictures. The menu code passes the labels to the items
 * it creates, sends the summaries to the status line when a menu opens, and pairs a help text and
 * a name with each toolbar picture. Many constants share their identifier with an object name in
 * pendulix::names, so code that uses both has to qualify one of them. Being inline, a constant is
 * one object shared by the source files that include it.
 */
#pragma once

#include <QString>

#include "store/settings.h"

// The main window's own texts, shared by the files that build it.
namespace pendulix::main_texts {

// ShowPaused builds the title anew from this text each time, with or without the paused suffix, so
// the suffix cannot pile up.
inline const QString kCaption = QStringLiteral("Pendulix");
inline const QString kFileNameCaption = QStringLiteral(" File Name");
inline const QString kDateTimeCaption = QStringLiteral(" Date/Time");
// kStatusHelp promises the same double click, so the two texts have to change together.
inline const QString kRemoveHint = QStringLiteral(" ->Double click to remove this message<-");
using ::pendulix::kStyleMinimized;
using ::pendulix::kStyleNormal;
// The trailing space belongs to the prefix: with kListWord joined straight on, it gives "Edit
// List" and not "EditList".
inline const QString kEditPrefix = QStringLiteral("Edit ");
inline const QString kListWord = QStringLiteral("List");

// Menu bar.
inline const QString kFile = QStringLiteral("&File");
// An & underlines the letter after it and makes that letter the item's key while the menu is open.
// The File menu uses O, S, A and X, one for each item.
inline const QString kOpen = QStringLiteral("&Open");
inline const QString kSave = QStringLiteral("&Save");
// The mark is on the second word because S already belongs to Save.
inline const QString kSaveAs = QStringLiteral("Save &As");
inline const QString kExit = QStringLiteral("E&xit");
// In the menu bar the marked letter works with Alt from the whole window. V is used here beside F,
// O, P and H, so no two titles compete for a key.
inline const QString kEventTitle = QStringLiteral("E&vent");
// Further titles for the Event menu, whose title follows the selected type. Their letters A, T and
// L are also free in the menu bar, so the menu keeps a key of its own under each title.
inline const QString kAlarmTitle = QStringLiteral("&Alarm");
inline const QString kTaskTitle = QStringLiteral("&Task");
inline const QString kListTitle = QStringLiteral("&List");
inline const QString kProperties = QStringLiteral("&Properties");
inline const QString kTime = QStringLiteral("&Time");
inline const QString kRun = QStringLiteral("&Run");
inline const QString kCopy = QStringLiteral("&Copy");
inline const QString kPaste = QStringLiteral("&Paste");
inline const QString kAdd = QStringLiteral("&Add");
inline const QString kRemove = QStringLiteral("&Remove");
// Has no marked letter, as C belongs to Copy; Ctrl+X is its key.
inline const QString kClear = QStringLiteral("Clear");
inline const QString kOptions = QStringLiteral("&Options");
inline const QString kStartup = QStringLiteral("Startup");
inline const QString kTimer = QStringLiteral("Timer");
inline const QString kNextRuns = QStringLiteral("&Next Runs");
inline const QString kPassword = QStringLiteral("&Password");
inline const QString kEnterPassword = QStringLiteral("Enter Password");
inline const QString kPasswordOptions = QStringLiteral("Password Options");
inline const QString kSecure = QStringLiteral("Secure");
inline const QString kHelp = QStringLiteral("&Help");
inline const QString kOverview = QStringLiteral("Overview");

// The popup of the "#" and Description columns.
inline const QString kPopupCaption = QStringLiteral("EPop");
inline const QString kPopEditName = QStringLiteral("Edit &Name");
inline const QString kPopRunNow = QStringLiteral("Run &Now");
// The popup has its own plain versions of Add, Remove, Copy and Paste, without the marked letters
// of the menu bar's labels. Properties is the exception: both menus show kProperties, so a change
// there shows in both.
inline const QString kPopAdd = QStringLiteral("Add");
inline const QString kPopRemove = QStringLiteral("Remove");
inline const QString kPopCopy = QStringLiteral("Copy");
inline const QString kPopPaste = QStringLiteral("Paste");

// Buttons.
inline const QString kEditButton = QStringLiteral("&Edit Event");
inline const QString kRunNowButton = QStringLiteral("&Run NOW");
inline const QString kExitButton = QStringLiteral("E&XIT");

// Menu summaries shown when a menu opens.
inline const QString kFileSummary = QStringLiteral(
    "\"Open\" opens a previously saved event data file.\r\n"
    "\"Save\" saves the current event data file.\r\n"
    "\"Save As\" saves the current event data file with a new name.\r\n"
    "\"Exit\" does just that.");
// The compiler joins the pieces into one string, so the space at the end of a piece is what
// separates two words. Unlike kFileSummary it holds no line breaks, so wrapping is left to
// whatever shows it.
inline const QString kEventSummary = QStringLiteral(
    "EDIT opens selected event for editing.  RUN immediately runs selected event.  COPY copies "
    "selected event into a buffer.  PASTE replaces selected event with last copy.  ADD puts a "
    "new blank event in the list.  REMOVE deletes selected event.  CLEAR initializes selected "
    "event.");
inline const QString kOptionsSummary = QStringLiteral(
    "STARTUP selects the way Pendulix Loads.  LOG FILE allows you to record and view an event "
    "log.");

// Status line help of the window's own controls.
inline const QString kEditButtonHelp =
    QStringLiteral("Select to edit the currently highlighted event.");
inline const QString kRunButtonHelp =
    QStringLiteral("Select to run the highlighted event immediately.");
inline const QString kExitButtonHelp = QStringLiteral("Exit Application.");
inline const QString kOpenPictureHelp = QStringLiteral("Open an event data file.");
inline const QString kSavePictureHelp =
    QStringLiteral("Save changes to the current event data file.");
inline const QString kCopyPictureHelp = QStringLiteral(
    "Create a copy of the selected event.  This copies every event parameter, and stores it in "
    "an internal buffer.  You cannot paste this data to the clipboard.");
inline const QString kPastePictureHelp = QStringLiteral(
    "Paste all parameters of the last copied event into the currently selected event.");
inline const QString kClearPictureHelp = QStringLiteral(
    "Clear the selected event.  This resets all parameters to initial (blank) values.");
inline const QString kHelpPictureHelp = QStringLiteral("Open the Pendulix Help file.");
inline const QString kActivityHelp = QStringLiteral(
    "This area display's brief status messages when events are being run, or cued for "
    "termination.  If this area is blank, Pendulix is idle.  Right-click for event que "
    "options.");
// Describes behaviour that lives elsewhere, such as the red last line and the message that stays
// until it is double clicked; it has to be kept in step by hand.
inline const QString kStatusHelp = QStringLiteral(
    "This box shows brief help on areas you move the mouse over or TAB to.  The last line "
    "shows user and program errors (in red).  Any error message shown here will remain (even "
    "if Pendulix is closed) until you double click to remove it.");
inline const QString kFileNameHelp = QStringLiteral(
    "Name of the current event data file.  An event data file is stores of all the settings "
    "for the events shown above.  Any number of event data files can be created.");
inline const QString kDateTimeHelp = QStringLiteral(
    "Current system time, as set in the \"Date & Time\" panel of the desktop's settings.");

// Accessible names of the pictures, after their commands.
inline const QString kOpenPictureName = QStringLiteral("Open");
// Names the command the picture runs, SaveFileAs, and so differs from the Save in the constant's
// own name.
inline const QString kSavePictureName = QStringLiteral("Save As");
inline const QString kCopyPictureName = QStringLiteral("Copy");
inline const QString kPastePictureName = QStringLiteral("Paste");
inline const QString kClearPictureName = QStringLiteral("Clear");
// The picture runs Overview, the same command as the Help menu's item, which opens the manual at
// its index page.
inline const QString kHelpPictureName = QStringLiteral("Help");

}  // namespace pendulix::main_texts
