#pragma once

// The objectNames of the main window's commands, so that other windows and the restrictions can
// find them with findChild. Menus are QMenu objects, menu items QAction objects, the buttons
// QPushButton objects and the pictures ToolbarPicture objects.
namespace pendulix::names {

// File menu.
inline constexpr char kFileMenu[] = "mnuFile";
inline constexpr char kOpen[] = "mnuOpen";
inline constexpr char kSave[] = "mnuSave";
inline constexpr char kSaveAs[] = "mnuSaveAs";
inline constexpr char kExit[] = "mnuExit";
// Event menu (its title follows the selected type).
inline constexpr char kEventMenu[] = "mnuEvent";
inline constexpr char kProperties[] = "mnuProperties";
inline constexpr char kTime[] = "mnuTime";
inline constexpr char kRun[] = "mnuRun";
inline constexpr char kCopy[] = "mnuCopy";
inline constexpr char kPaste[] = "mnuPaste";
inline constexpr char kAdd[] = "mnuAdd";
inline constexpr char kRemove[] = "mnuRemove";
inline constexpr char kClear[] = "mnuClear";
// Options menu.
inline constexpr char kOptionsMenu[] = "mnuOptions";
inline constexpr char kStartupMenu[] = "mnuStartup";
inline constexpr char kStartupNormal[] = "mnuNormal";
inline constexpr char kStartupMinimized[] = "mnuMinimized";
inline constexpr char kAtLogin[] = "mnuAtLogin";
inline constexpr char kLogFileMenu[] = "mnuLogFile";
inline constexpr char kLogOn[] = "mnuLogOn";
inline constexpr char kLogOff[] = "mnuLogOff";
inline constexpr char kViewLog[] = "mnuViewLog";
inline constexpr char kTimer[] = "mnuTimer";
inline constexpr char kNextRuns[] = "mnuNextRuns";
// Password menu.
inline constexpr char kPasswordMenu[] = "mnuPassword";
inline constexpr char kEnterPassword[] = "mnuEnterPassword";
inline constexpr char kPasswordOptions[] = "mnuPasswordOptions";
inline constexpr char kSecure[] = "mnuSecure";
// Help menu.
inline constexpr char kHelpMenu[] = "mnuHelp";
inline constexpr char kOverview[] = "mnuOverview";
// The popup of the "#" and Description columns.
inline constexpr char kPopup[] = "EPop";
inline constexpr char kPopProperties[] = "mnuPopProperties";
inline constexpr char kPopEditName[] = "mnuPopEditName";
inline constexpr char kPopRunNow[] = "mnuPopRunNow";
inline constexpr char kPopAdd[] = "mnuPopAdd";
inline constexpr char kPopRemove[] = "mnuPopRemove";
inline constexpr char kPopCopy[] = "mnuPopCopy";
inline constexpr char kPopPaste[] = "mnuPopPaste";
// The three buttons above the list.
inline constexpr char kEditButton[] = "Command1_0";
inline constexpr char kRunNowButton[] = "Command1_1";
inline constexpr char kExitButton[] = "Command1_2";
// The toolbar pictures, left to right.
inline constexpr char kOpenPicture[] = "Image2_0";
inline constexpr char kSavePicture[] = "Image2_1";
inline constexpr char kCopyPicture[] = "Image2_2";
inline constexpr char kPastePicture[] = "Image2_3";
inline constexpr char kClearPicture[] = "Image2_4";
inline constexpr char kHelpPicture[] = "Image2_5";

}  // namespace pendulix::names
