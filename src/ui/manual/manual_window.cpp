#include "ui/manual/manual_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/forms/field_caption.h"

// The pages live in a static library: their resources are linked only when named.
static void InitManualResources() { Q_INIT_RESOURCE(manual); }

namespace pendulix {
namespace {

const QString kCaption = QStringLiteral("Pendulix Manual");
const QString kBack = QStringLiteral("&Back");
const QString kForward = QStringLiteral("&Forward");
const QString kHome = QStringLiteral("&Contents");
const QString kFindLabel = QStringLiteral("F&ind:");
const QString kFindNext = QStringLiteral("Find &next");
const QString kContentsName = QStringLiteral("Manual contents");
const QString kPageName = QStringLiteral("Manual page");
const QString kRoot = QStringLiteral("qrc:/pendulix/manual/");
const QString kIndexPage = QStringLiteral("index.html");
const QSize kPreferredSize(760, 560);

struct Page {
  const char* file;
  const char* title;
};
// The contents, in reading order.
constexpr Page kPages[] = {
    {"index.html", "Welcome"},
    {"main_window.html", "The main window"},
    {"items.html", "Kinds of item"},
    {"editors.html", "The editors"},
    {"schedule.html", "Schedules"},
    {"keys.html", "Keystrokes"},
    {"next_runs.html", "Next runs"},
    {"command_line.html", "Command line"},
    {"files.html", "Files and settings"},
    {"log.html", "The log"},
    {"protection.html", "Password protection"},
};

// Which page belongs to which window.
struct WindowPage {
  const char* window;
  const char* page;
};
constexpr WindowPage kWindowPages[] = {
    {"frmEvent", "main_window.html"},
    {"frmEdit", "editors.html#event"},
    {"frmAlarm", "editors.html#alarm"},
    {"frmOther", "editors.html#task"},
    {"frmMacro", "editors.html#list"},
    {"frmTime", "schedule.html"},
    {"frmTimer", "main_window.html#timer"},
    {"frmTasks", "editors.html#picker"},
    {"frmKeys", "keys.html"},
    {"frmKeyEdit", "keys.html"},
    {"frmKeyRef", "keys.html"},
    {"frmKeyExmpl", "keys.html"},
    {"frmEList", "editors.html#list"},
    {"frmPath", "files.html"},
    {"frmChangePaths", "files.html"},
    {"frmLog", "log.html"},
    {"frmElog", "log.html"},
    {"frmQue", "main_window.html#queue"},
    {"frmQued", "main_window.html#queue"},
    {"frmNextRuns", "next_runs.html"},
    {"frmMessage", "items.html#alarm"},
    {"frmGetPwd", "protection.html"},
    {"frmPwdOpt", "protection.html"},
    {"frmSetPwd", "protection.html"},
    {"frmPwdMsg", "protection.html"},
};

QPointer<ManualWindow> g_manual;

// F1 anywhere: the manual at the page of the window it came from, unless the control with the
// focus takes F1 for itself (the keystroke editor's box while it translates keys into their
// notation). Such a control says so as Qt asks it of any shortcut key, by accepting the
// shortcut override; this filter sees the key before the control, so it asks first.
class ManualKey final : public QObject {
 protected:
  static bool WantsKey(QWidget* widget, const QKeyEvent& key) {
    QKeyEvent ask(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.nativeScanCode(),
                  key.nativeVirtualKey(), key.nativeModifiers(), key.text());
    ask.ignore();
    QCoreApplication::sendEvent(widget, &ask);
    return ask.isAccepted();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* window = widget->window();
    if (qobject_cast<ManualWindow*>(window)) return false;
    if (WantsKey(widget, *key)) return false;
    OpenManual(ManualPageFor(window->objectName()), window);
    return true;
  }
};

}  // namespace

QString ManualPageFor(const QString& window_name) {
  for (const WindowPage& p : kWindowPages) {
    if (window_name == QLatin1String(p.window)) return QLatin1String(p.page);
  }
  return kIndexPage;
}

ManualWindow::ManualWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  static const bool kResources = (InitManualResources(), true);
  (void)kResources;
  setObjectName(QStringLiteral("frmManual"));
  setWindowTitle(kCaption);
  setAttribute(Qt::WA_DeleteOnClose, false);

  const auto button = [this](const QString& text, const char* name) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setObjectName(QLatin1String(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAccessibleName(AccessibleNameFromCaption(text));
    return b;
  };
  QToolButton* home = button(kHome, "cmdContents");
  back_ = button(kBack, "cmdBack");
  forward_ = button(kForward, "cmdForward");
  auto* find_label = new QLabel(kFindLabel, this);
  find_box_ = new QLineEdit(this);
  find_box_->setObjectName(QStringLiteral("txtFind"));
  BindCaption(find_label, find_box_);
  QToolButton* find_next = button(kFindNext, "cmdFindNext");

  auto* bar = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{home, back_, forward_}) bar->addWidget(w);
  bar->addStretch(1);
  bar->addWidget(find_label);
  bar->addWidget(find_box_);
  bar->addWidget(find_next);

  contents_ = new QListWidget(this);
  contents_->setObjectName(QStringLiteral("lstContents"));
  contents_->setAccessibleName(kContentsName);
  for (const Page& p : kPages) {
    auto* item = new QListWidgetItem(QString::fromUtf8(p.title), contents_);
    item->setData(Qt::UserRole, QString::fromLatin1(p.file));
  }
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("txtPage"));
  browser_->setAccessibleName(kPageName);
  browser_->setOpenExternalLinks(false);
  browser_->setSearchPaths({QStringLiteral(":/pendulix/manual")});

  auto* splitter = new QSplitter(this);
  splitter->addWidget(contents_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({170, 530});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(splitter, 1);
  resize(kPreferredSize);

  connect(home, &QToolButton::clicked, this, [this] { ShowPage(kIndexPage); });
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, &ManualWindow::SyncContents);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    ScrollToAnchor();
    // A page just loaded may be laid out only once the events now waiting have run.
    QTimer::singleShot(0, this, &ManualWindow::ScrollToAnchor);
  });
  browser_->viewport()->installEventFilter(this);
  connect(contents_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
  connect(contents_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
  connect(find_box_, &QLineEdit::returnPressed, this, &ManualWindow::FindNext);
  connect(find_next, &QToolButton::clicked, this, &ManualWindow::FindNext);
  back_->setEnabled(false);
  forward_->setEnabled(false);
  ShowPage(kIndexPage);
}

void ManualWindow::ShowPage(const QString& page) {
  const QUrl url(kRoot + (page.isEmpty() ? kIndexPage : page));
  if (browser_->source() == url) {
    ScrollToAnchor();  // the user may have scrolled away from it since
    return;
  }
  browser_->setSource(url);
}

void ManualWindow::ScrollToAnchor() {
  QTextDocument* page = browser_->document();
  QTextFrameFormat root = page->rootFrame()->frameFormat();
  const int room = browser_->viewport()->height();
  if (root.bottomMargin() != room) {
    root.setBottomMargin(room);
    page->rootFrame()->setFrameFormat(root);
  }
  const QString anchor = browser_->source().fragment();
  if (anchor.isEmpty()) return;
  browser_->scrollToAnchor(anchor);
}

bool ManualWindow::eventFilter(QObject* watched, QEvent* event) {
  // The room below the page follows the view's height; the anchor is only reached once the
  // page is laid out at the view's width.
  if (watched == browser_->viewport() && event->type() == QEvent::Resize) {
    QTimer::singleShot(0, this, &ManualWindow::ScrollToAnchor);
  }
  return QWidget::eventFilter(watched, event);
}

// The window never reaches past the screen's free area (a 1024 by 768 screen has less than the
// preferred height once a panel takes its share).
void ManualWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const QScreen* where = screen();
  if (!where) return;
  const QRect area = where->availableGeometry();
  const QRect frame = frameGeometry();
  QSize decoration = frame.size() - size();
  // Before the window manager has framed it, a title bar's height is the best guess.
  if (decoration.height() <= 0)
    decoration = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
  const QSize fitted = size().boundedTo(area.size() - decoration);
  if (fitted != size()) resize(fitted);
  QRect placed = frameGeometry();
  placed.moveLeft(
      qBound(area.left(), placed.left(), qMax(area.left(), area.right() - placed.width())));
  placed.moveTop(
      qBound(area.top(), placed.top(), qMax(area.top(), area.bottom() - placed.height())));
  if (placed.topLeft() != frameGeometry().topLeft()) move(placed.topLeft());
}

void ManualWindow::SyncContents(const QUrl& source) {
  const QString file = source.fileName();
  for (int i = 0; i < contents_->count(); ++i) {
    if (contents_->item(i)->data(Qt::UserRole).toString() == file) {
      const QSignalBlocker block(contents_);
      contents_->setCurrentRow(i);
      return;
    }
  }
}

bool ManualWindow::FindNext() {
  const QString text = find_box_->text();
  if (text.isEmpty()) return false;
  if (browser_->find(text)) return true;
  // Past the last place: start again at the top.
  QTextCursor top = browser_->textCursor();
  top.movePosition(QTextCursor::Start);
  browser_->setTextCursor(top);
  return browser_->find(text);
}

ManualWindow* OpenManual(const QString& page, QWidget* from) {
  QWidget* owner = from ? from->window() : nullptr;
  // A modal dialog blocks every window that is not its own; the manual then becomes its own.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && owner != modal && !modal->isAncestorOf(owner)) owner = modal;
  if (!g_manual) {
    g_manual = new ManualWindow(owner);
  } else if (g_manual->parentWidget() != owner) {
    const QRect where = g_manual->geometry();
    g_manual->setParent(owner, Qt::Window);
    g_manual->setGeometry(where);
  }
  g_manual->ShowPage(page);
  g_manual->show();
  g_manual->raise();
  g_manual->activateWindow();
  return g_manual;
}

void InstallManualKey() {
  static ManualKey* key = nullptr;
  if (key) return;
  key = new ManualKey;
  qApp->installEventFilter(key);
}

}  // namespace pendulix
