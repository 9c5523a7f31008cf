#include "store/settings_panels.h"

#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <vector>

#include "store/event_table.h"

namespace pendulix {
namespace {

// The applets' tabs are counted from 0, as the old Control Panel counted them; 21 and above
// (and "Default") ask for no tab.
constexpr int kTabLimit = 21;

enum Desktop : int { kGnome = 0, kKde = 1, kXfce = 2, kDesktopCount = 3 };

// The page of each settings program for one area; an empty page is the program's main window.
using Pages = std::array<const char*, kDesktopCount>;

struct TabPages {
  int tab;
  Pages pages;
};

struct Applet {
  const char* name;
  Pages pages;
  std::vector<TabPages> tabs;  // tabs that have a page of their own
};

// GNOME panels, KDE modules and Xfce dialogs by area. Tabs without a page of their own open the
// applet's page.
const std::vector<Applet>& Applets() {
  static const std::vector<Applet> kApplets = {
      {"Control Panel", {"", "", ""}, {}},
      {"Regional Settings", {"region", "kcm_regionandlang", ""}, {}},
      {"Mouse Properties", {"mouse", "kcm_mouse", "xfce-mouse-settings"}, {}},
      {"System Properties", {"info-overview", "kcm_about-distro", ""}, {}},
      {"Date/Time Properties", {"datetime", "kcm_clock", ""}, {}},
      {"Multimedia Properties", {"sound", "kcm_pulseaudio", ""}, {}},
      {"Network Properties", {"network", "kcm_networkmanagement", ""}, {}},
      {"Password Properties", {"user-accounts", "kcm_users", ""}, {}},
      {"Tweak UI Properties", {"background", "kcm_lookandfeel", "xfce-ui-settings"}, {}},
      {"Internet Properties",
       {"network", "kcm_proxy", ""},
       // Programs
       {{4, {"default-apps", "kcm_componentchooser", "xfce4-mime-settings"}}}},
      {"Display Properties",
       {"display", "kcm_kscreen", "xfce-display-settings"},
       // Background, Screen Saver, Appearance, Settings
       {{0, {"background", "kcm_lookandfeel", "xfce-backdrop-settings"}},
        {1, {"privacy", "kcm_screenlocker", ""}},
        {2, {"background", "kcm_colors", "xfce-ui-settings"}},
        {3, {"display", "kcm_kscreen", "xfce-display-settings"}}}},
      {"Modem Properties", {"network", "kcm_networkmanagement", ""}, {}},
      {"Add/Remove Programs", {"applications", "", ""}, {}},
      {"Accessibility Properties",
       {"universal-access", "kcm_access", "xfce4-accessibility-settings"},
       {}},
  };
  return kApplets;
}

struct Program {
  Desktop desktop;
  QString desktop_name;  // as XDG_CURRENT_DESKTOP names it
  QStringList executables;
  QString page_prefix;  // before the page in the parameters
};

const std::array<Program, kDesktopCount>& Programs() {
  static const std::array<Program, kDesktopCount> kPrograms = {{
      {kGnome, QStringLiteral("GNOME"), {QStringLiteral("gnome-control-center")}, {}},
      {kKde,
       QStringLiteral("KDE"),
       {QStringLiteral("systemsettings"), QStringLiteral("systemsettings5")},
       {}},
      {kXfce,
       QStringLiteral("XFCE"),
       {QStringLiteral("xfce4-settings-manager")},
       QStringLiteral("--dialog=")},
  }};
  return kPrograms;
}

const Applet& FindApplet(const QString& name) {
  const std::vector<Applet>& applets = Applets();
  for (const Applet& applet : applets) {
    if (name == QLatin1String(applet.name)) return applet;
  }
  return applets.front();  // unknown names open the main page, like "Control Panel"
}

const char* PageFor(const Applet& applet, std::optional<int> tab, Desktop desktop) {
  if (tab) {
    for (const TabPages& tab_pages : applet.tabs) {
      if (tab_pages.tab == *tab) return tab_pages.pages[desktop];
    }
  }
  return applet.pages[desktop];
}

// The running desktop's program first, then GNOME, KDE and Xfce.
std::vector<const Program*> SearchOrder(const QString& current_desktop) {
  std::vector<const Program*> order;
  const QStringList names = current_desktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const Program& program : Programs()) {
    if (names.contains(program.desktop_name, Qt::CaseInsensitive)) order.push_back(&program);
  }
  for (const Program& program : Programs()) {
    if (std::find(order.begin(), order.end(), &program) == order.end()) order.push_back(&program);
  }
  return order;
}

}  // namespace

SettingsPrograms InstalledSettingsPrograms() {
  return {[](const QString& name) { return QStandardPaths::findExecutable(name); },
          qEnvironmentVariable("XDG_CURRENT_DESKTOP")};
}

std::optional<int> AppletTab(const QString& tab_slot) {
  if (tab_slot == kAppletTabDefault) return std::nullopt;
  const int tab = SlotNumber(tab_slot);
  if (tab >= kTabLimit) return std::nullopt;
  return tab;
}

std::optional<SettingsCommand> SettingsCommandFor(const QString& applet, const QString& tab_slot,
                                                  const SettingsPrograms& programs) {
  if (!programs.find_executable) return std::nullopt;
  const Applet& found = FindApplet(applet);
  const std::optional<int> tab = AppletTab(tab_slot);
  for (const Program* program : SearchOrder(programs.current_desktop)) {
    for (const QString& executable : program->executables) {
      const QString path = programs.find_executable(executable);
      if (path.isEmpty()) continue;
      const QString page = QString::fromLatin1(PageFor(found, tab, program->desktop));
      return SettingsCommand{path, page.isEmpty() ? QString() : program->page_prefix + page};
    }
  }
  return std::nullopt;
}

QStringList AppletNames() {
  QStringList names;
  for (const Applet& applet : Applets()) names << QString::fromLatin1(applet.name);
  return names;
}

}  // namespace pendulix
