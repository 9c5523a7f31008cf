#pragma once

#include <QString>

// The texts the event store and the File menu show to the user.
namespace pendulix::texts {

inline const QString kDefaultDataFile = QStringLiteral("Event.dat");
inline const QString kMissingFileTitle = QStringLiteral("Missing or Invalid Event Data File!");
inline const QString kMissingFileCantFind = QStringLiteral("Pendulix can't find : ");
inline const QString kMissingFileWillCreate = QStringLiteral(
    "If you do not open another data file now, Pendulix will create a new, blank data file named ");
inline const QString kMissingFileSaveOnExit = QStringLiteral(", and save it when you exit.");
inline const QString kMissingFileLookForAnother =
    QStringLiteral("Do you want to look for another event data file to open?");

inline const QString kSaveFirstTitle = QStringLiteral("Save Changes");
inline const QString kSaveFirstBefore =
    QStringLiteral("Do you want to save the current data file ");
inline const QString kSaveFirstAfter = QStringLiteral(" first?");

// Asked before a save would replace a file whose content the table does not hold.
inline const QString kReplaceUnreadTitle = QStringLiteral("Replace Data File");
inline const QString kReplaceUnreadBefore = QStringLiteral("Pendulix could not read ");
inline const QString kReplaceUnreadAfter = QStringLiteral(
    " as an event data file, so the list shown is not its content.\n\nDo you want to replace "
    "that file with the list shown?");

// Asked before a save would replace what someone else wrote to the data file since it was read.
inline const QString kReplaceChangedTitle = QStringLiteral("Data File Changed");
inline const QString kReplaceChangedBefore = QStringLiteral("The data file ");
inline const QString kReplaceChangedAfter = QStringLiteral(
    " was changed on disk after Pendulix read it, by another program or another copy of "
    "Pendulix.\n\nDo you want to replace that file with the list shown? What was written to it "
    "since would be lost.");

// Said when the rows went beside a data file that someone else wrote since it was read: the
// file, then the new file. What matters comes first, for the error line shows the start.
inline const QString kSavedBesideChanged = QStringLiteral(
    "The changes were saved beside the data file, to %2: %1 was changed on disk after Pendulix "
    "read it");

inline const QString kExitTitle = QStringLiteral("Exiting Pendulix");
inline const QString kExitQuestion = QStringLiteral(" Exit Program?");

inline const QString kPlaceLoadEventFile = QStringLiteral("Sub LoadEventFile");
inline const QString kPlaceSaveEventFile = QStringLiteral("Sub SaveEventFile");
inline const QString kPlaceGetSetup = QStringLiteral("Sub GetSetup");
inline const QString kPlaceWriteSetup = QStringLiteral("Sub WriteSetup");
inline const QString kPlaceMain = QStringLiteral("Sub Main");
inline const QString kPlaceMainLoad = QStringLiteral("frmEvent.Load");

inline const QString kModeOpenDataFile = QStringLiteral("FO");
inline const QString kModeSaveDataFile = QStringLiteral("FS");

}  // namespace pendulix::texts
