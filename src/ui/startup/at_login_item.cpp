/*
 * Adds a check item to the Startup menu that makes or removes the autostart entry. The entry on
 * disk is the only state: the mark is read from it at creation, at each opening of the menu and
 * after each click.
 */
#include "ui/startup/at_login_item.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>

#include "protect/protection_row.h"
#include "store/context.h"
#include "ui/main_window/main_window_names.h"
#include "ui/protect/restriction_table.h"
#include "ui/startup/autostart_entry.h"

namespace pendulix {
namespace {

const QString kAtLogin = QStringLiteral("At Login");
const QString kAtLoginPlace = QStringLiteral("Options > Startup > At Login");

}  // namespace

void AddAtLoginItem(QMainWindow& window, Context& context) {
  QMenu* startup = window.findChild<QMenu*>(QLatin1String(names::kStartupMenu));
  if (!startup) return;
  startup->addSeparator();
  QAction* at_login = startup->addAction(kAtLogin);
  at_login->setObjectName(QLatin1String(names::kAtLogin));
  at_login->setCheckable(true);
  at_login->setChecked(AutostartEntryExists());
  // The entry may be removed or made outside Pendulix (the desktop's own settings).
  QObject::connect(startup, &QMenu::aboutToShow, at_login,
                   [at_login] { at_login->setChecked(AutostartEntryExists()); });
  // Qt has already flipped the mark when triggered arrives, so a refused or failed change must set
  // it back from the disk. setChecked does not send triggered, so this cannot loop. The context is
  // held by reference and must outlive the item.
  QObject::connect(at_login, &QAction::triggered, at_login, [at_login, &context](bool on) {
    if (RestrictionRefuses(context, kProtectEdit)) {
      at_login->setChecked(AutostartEntryExists());
      return;
    }
    const std::optional<RunError> error =
        on ? WriteAutostartEntry(QCoreApplication::applicationFilePath()) : RemoveAutostartEntry();
    if (error) context.ReportError(error->number, error->description, kAtLoginPlace);
    at_login->setChecked(AutostartEntryExists());
  });
}

}  // namespace pendulix
