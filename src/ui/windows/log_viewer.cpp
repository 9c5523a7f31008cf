#include "ui/windows/log_viewer.h"

#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "run/log.h"
#include "store/context.h"
#include "ui/forms/centre_form.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/window_functions.h"
#include "ui/main_window/main_window_names.h"
#include "ui/twips.h"

namespace pendulix {
namespace {

// The viewer's own texts.
const QString kFormName = QStringLiteral("frmElog");
const QString kTextBoxName = QStringLiteral("Text1");
const QString kFileMenu = QStringLiteral("&File");
const QString kFileMenuName = QStringLiteral("mnuFile");
const QString kPrintItem = QStringLiteral("&Print Log");
const QString kPrintItemName = QStringLiteral("mnuPrint");
const QString kClearItem = QStringLiteral("&Clear Log");
const QString kClearItemName = QStringLiteral("mnuClear");
const QString kExitItem = QStringLiteral("E&xit");
const QString kExitItemName = QStringLiteral("mnuExit");
const QString kPrintTitle = QStringLiteral("Print Log File");
const QString kPrintQuestion = QStringLiteral("Print \"Pendulix.log\" to system default printer?");
const QString kPrintHeadingTail = QStringLiteral(" Log File");
const QString kPrintedLine = QStringLiteral("Printed %1 at %2");

constexpr double kViewFontPoints = 8.25;
constexpr int kTextInset = 2;      // pixels between the window's edge and the text box
constexpr int kOffsetTwips = 100;  // right and down from the centre of the screen
constexpr int kPrintHeadingPoints = 12;
constexpr int kPrintBodyPoints = 10;
const QSize kDefaultSize(560, 380);

}  // namespace

LogViewer::LogViewer(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(kFormName);
  setWindowTitle(kLogViewerCaption);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // Moved, sized and closed; File > Exit closes it too.
  SetWindowFunctions(this, WindowFunctions::kMoveAndClose);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kTextInset, kTextInset, kTextInset, kTextInset);
  auto* menu_bar = new QMenuBar(this);
  layout->setMenuBar(menu_bar);
  QMenu* file_menu = menu_bar->addMenu(kFileMenu);
  file_menu->setObjectName(kFileMenuName);
  QAction* print = file_menu->addAction(kPrintItem, this, &LogViewer::PrintLog);
  print->setObjectName(kPrintItemName);
  QAction* clear = file_menu->addAction(kClearItem, this, &LogViewer::ClearLog);
  clear->setObjectName(kClearItemName);
  file_menu->addSeparator();
  QAction* exit = file_menu->addAction(kExitItem, this, &QDialog::reject);
  exit->setObjectName(kExitItemName);

  text_ = new QPlainTextEdit(this);
  text_->setObjectName(kTextBoxName);
  // The view has no caption of its own: it is named after the window's.
  NameControl(text_, kLogViewerCaption);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSizeF(kViewFontPoints);
  text_->setFont(font);
  // The text is read and scrolled with the mouse only: no key may change or even reach it.
  text_->installEventFilter(this);
  text_->viewport()->installEventFilter(this);
  text_->hide();
  layout->addWidget(text_);

  resize(kDefaultSize);
  PlaceOnScreen();

  view_text_ = OpenLogView(context_);
  text_->setPlainText(view_text_);
}

void LogViewer::PlaceOnScreen() {
  CentreForm(this);
  int offset = TwipsToPixels(kOffsetTwips, this);
  move(pos() + QPoint(offset, offset));
}

void LogViewer::ShowText() {
  if (text_->isHidden()) text_->show();
}

bool LogViewer::event(QEvent* event) {
  // The text box stays hidden until the window is up, so that it never paints half-filled; a
  // window manager that does not activate us still gets the text shown.
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) ShowText();
  return QDialog::event(event);
}

bool LogViewer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) return true;
  return QDialog::eventFilter(watched, event);
}

void LogViewer::PrintLog() {
  Question question;
  question.text = kPrintQuestion;
  question.title = kPrintTitle;
  if (context_.host.Ask(question) != Answer::kYes) return;

  QPrinter printer(QPrinter::HighResolution);
  if (!print_file_.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(print_file_);
  }
  QTextDocument document;
  FillPrintDocument(document);
  // A missing or refusing printer is not worth a message: the user sees nothing came out.
  document.print(&printer);
}

void LogViewer::FillPrintDocument(QTextDocument& document) const {
  QTextCursor cursor(&document);
  QTextCharFormat heading;
  heading.setFontPointSize(kPrintHeadingPoints);
  heading.setFontWeight(QFont::Bold);
  heading.setFontUnderline(true);
  cursor.insertText(context_.application_title + kPrintHeadingTail, heading);
  cursor.insertBlock();
  QTextCharFormat printed = heading;
  printed.setFontUnderline(false);
  printed.setFontPointSize(kPrintBodyPoints);
  QDateTime now = context_.clock.Now();
  cursor.insertText(kPrintedLine.arg(SystemDateText(now), SystemTimeText(now)), printed);
  cursor.insertBlock();
  QTextCharFormat body = printed;
  body.setFontWeight(QFont::Normal);
  cursor.insertText(view_text_, body);
}

void LogViewer::ClearLog() {
  if (!pendulix::ClearLog(context_)) return;
  view_text_.clear();
  text_->setPlainText(view_text_);
}

void ShowLogViewer(Context& context, QWidget* parent) {
  context.host.ProcessEvents();
  context.host.SetBusyPointer(true);
  if (!LogFileExists(context)) {
    Question message;
    message.text = kLogFileMissingMessage;
    message.title = context.application_title;
    message.buttons = Buttons::kOk;
    message.icon = Icon::kNone;
    message.default_first = true;
    context.host.Ask(message);
    context.host.SetBusyPointer(false);
    return;
  }
  // The hourglass stays from the reading (and any purge) until the viewer has closed.
  // Held by QPointer: a tick that ends the program while the viewer is open may take the main
  // window, and this child with it, away under us.
  QPointer<LogViewer> viewer = new LogViewer(context, parent);
  viewer->exec();
  delete viewer;
  context.host.SetBusyPointer(false);
}

}  // namespace pendulix
