/*
 * Checks how a task's applet name and tab text are turned into the command line of a Linux
 * desktop's settings program. AppletTab first reads the tab text, and SettingsCommandFor then
 * picks an installed program and the page to open. What is installed and which desktop is running
 * are passed in through SettingsPrograms, so the results do not depend on the machine that runs
 * the tests.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "store/settings_panels.h"

namespace pendulix {
namespace {

// Stands in for the search for programs: a listed name gives its path under /usr/bin, any other an
// empty string. The lambda holds its own copy of the map because it outlives this call. The map
// drops the order of the names, so any preference between programs comes from the code under test.
SettingsPrograms Installed(const QStringList& names, const QString& current_desktop = {}) {
  QMap<QString, QString> paths;
  for (const QString& name : names) paths[name] = QStringLiteral("/usr/bin/") + name;
  return {[paths](const QString& name) { return paths.value(name); }, current_desktop};
}

// 20 is the last tab number taken and 21 the first that counts as no tab. Text that is not a
// number gives 0, the first tab, unless it is exactly "Default".
TEST(AppletTab, DefaultAndTabsAbove20AskForNone) {
  const struct {
    const char* slot;
    std::optional<int> tab;
  } cases[] = {
      {"Default", std::nullopt},
      {"25", std::nullopt},
      {"21", std::nullopt},
      {"20", 20},
      {"2", 2},
      {"", 0},         // an empty slot still asks for a tab: the first
      {"default", 0},  // only the exact word means no tab
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(AppletTab(c.slot), c.tab);
  }
}

// Display Properties on GNOME shows the effect of the tab: none gives display, an empty text means
// tab 0 and gives background, 1 gives privacy, and 25 is above the limit and so gives display
// again.
TEST(SettingsCommand, CommandLinesPerDesktop) {
  const QStringList gnome = {"gnome-control-center"};
  const QStringList kde = {"systemsettings"};
  const QStringList xfce = {"xfce4-settings-manager"};
  const struct {
    QStringList installed;
    // A list parted by colons, in which any entry may name the desktop. If that desktop's program
    // is not installed the usual order applies: "ubuntu:GNOME" with only KDE's and Xfce's programs
    // present gives KDE's.
    const char* current_desktop;
    const char* applet;
    const char* tab;
    const char* program;
    // Empty where the main page is to open. Otherwise the form depends on the program: a panel
    // name for GNOME, a kcm_ module for KDE, a --dialog= option for Xfce.
    const char* parameters;
  } cases[] = {
      {gnome, "", "Control Panel", "Default", "/usr/bin/gnome-control-center", ""},
      {gnome, "", "Mouse Properties", "Default", "/usr/bin/gnome-control-center", "mouse"},
      {gnome, "", "Date/Time Properties", "3", "/usr/bin/gnome-control-center", "datetime"},
      {gnome, "", "Display Properties", "Default", "/usr/bin/gnome-control-center", "display"},
      {gnome, "", "Display Properties", "", "/usr/bin/gnome-control-center", "background"},
      {gnome, "", "Display Properties", "1", "/usr/bin/gnome-control-center", "privacy"},
      {gnome, "", "Display Properties", "25", "/usr/bin/gnome-control-center", "display"},
      {gnome, "", "Internet Properties", "4", "/usr/bin/gnome-control-center", "default-apps"},
      // Unknown names, and names of another case, open the main page.
      {gnome, "", "Printers", "2", "/usr/bin/gnome-control-center", ""},
      {gnome, "", "mouse properties", "Default", "/usr/bin/gnome-control-center", ""},
      {kde, "", "Regional Settings", "Default", "/usr/bin/systemsettings", "kcm_regionandlang"},
      {kde, "", "Display Properties", "2", "/usr/bin/systemsettings", "kcm_colors"},
      {kde, "", "Add/Remove Programs", "Default", "/usr/bin/systemsettings", ""},
      {{"systemsettings5"},
       "",
       "Mouse Properties",
       "Default",
       "/usr/bin/systemsettings5",
       "kcm_mouse"},
      {xfce, "", "Display Properties", "3", "/usr/bin/xfce4-settings-manager",
       "--dialog=xfce-display-settings"},
      {xfce, "", "Date/Time Properties", "Default", "/usr/bin/xfce4-settings-manager", ""},
      // With several installed, the running desktop's own comes first, else GNOME's.
      {gnome + kde + xfce, "", "Mouse Properties", "Default", "/usr/bin/gnome-control-center",
       "mouse"},
      {gnome + kde + xfce, "KDE", "Mouse Properties", "Default", "/usr/bin/systemsettings",
       "kcm_mouse"},
      {gnome + xfce, "X-Generic:xfce", "Mouse Properties", "Default",
       "/usr/bin/xfce4-settings-manager", "--dialog=xfce-mouse-settings"},
      {kde + xfce, "ubuntu:GNOME", "Mouse Properties", "Default", "/usr/bin/systemsettings",
       "kcm_mouse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.applet) + " tab " + c.tab + " on " +
                 c.installed.join(',').toStdString() + " in " + c.current_desktop);
    const auto command =
        SettingsCommandFor(c.applet, c.tab, Installed(c.installed, c.current_desktop));
    // Has to be an ASSERT, since the lines below read through the optional; a failure here also
    // ends the test before the remaining rows.
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, c.program);
    EXPECT_EQ(command->parameters, c.parameters);
  }
}

TEST(SettingsCommand, NoneInstalledGivesNothing) {
  EXPECT_FALSE(SettingsCommandFor("Mouse Properties", "Default", Installed({"xterm"})));
  // A default SettingsPrograms, given no lookup at all, must give no command either.
  EXPECT_FALSE(SettingsCommandFor("Mouse Properties", "Default", SettingsPrograms{}));
}

// Every applet a task can name has a page of its own on GNOME: a misspelt name in the table
// would fall back to the main page.
TEST(SettingsCommand, EveryAppletHasItsOwnGnomePage) {
  // This list is kept by hand, so a new applet must be added here to be covered. The check is for
  // GNOME alone: on KDE, Add/Remove Programs opens the main page, as the table above expects.
  const char* applets[] = {
      "Regional Settings",        "Mouse Properties",      "System Properties",
      "Date/Time Properties",     "Multimedia Properties", "Network Properties",
      "Password Properties",      "Tweak UI Properties",   "Internet Properties",
      "Display Properties",       "Modem Properties",      "Add/Remove Programs",
      "Accessibility Properties",
  };
  for (const char* applet : applets) {
    SCOPED_TRACE(applet);
    const auto command = SettingsCommandFor(applet, "Default", Installed({"gnome-control-center"}));
    ASSERT_TRUE(command.has_value());
    EXPECT_FALSE(command->parameters.isEmpty());
  }
}

}  // namespace
}  // namespace pendulix
