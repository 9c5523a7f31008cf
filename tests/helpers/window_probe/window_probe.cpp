// window_probe_app: a top-level window with a given title that the tests examine and drive from
// outside, as the scheduler would drive another program.
//
//   window_probe_app TITLE [--log FILE] [--ask-save] [--refuse-close] [--dialog] [--minimized]
//
//   --log FILE      append one line per event to FILE (see kLog* below)
//   --ask-save      a close request opens "Save changes?" (Yes closes, No closes, Cancel stays),
//                   a message box owned by the window, titled TITLE + " - Save"
//   --refuse-close  ignore close requests
//   --dialog        open a dialog owned by the window, titled TITLE + " - Dialog"
//   --minimized     start minimized
//
// Commands on standard input, one a line: "title TEXT" (new title), "dialog" (open the owned
// dialog), "minimize", "quit". The window holds a line edit whose text is logged as it changes,
// so typed keys can be checked.
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCommandLineParser>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr char kLogStarted[] = "started";
constexpr char kLogShown[] = "shown";
constexpr char kLogActivated[] = "activated";
constexpr char kLogDeactivated[] = "deactivated";
constexpr char kLogCloseRequested[] = "close-requested";
constexpr char kLogCloseRefused[] = "close-refused";
constexpr char kLogAskSave[] = "ask-save";
constexpr char kLogAnswer[] = "answer";
constexpr char kLogClosed[] = "closed";
constexpr char kLogDialogShown[] = "dialog-shown";
constexpr char kLogText[] = "text";
constexpr char kSaveQuestion[] = "Save changes?";
constexpr char kSaveSuffix[] = " - Save";
constexpr char kDialogSuffix[] = " - Dialog";

class Log {
 public:
  void Open(const QString& path) {
    file_.setFileName(path);
    if (!path.isEmpty()) file_.open(QIODevice::Append | QIODevice::Text);
  }
  void Write(const QString& line) {
    if (!file_.isOpen()) return;
    file_.write(line.toUtf8() + '\n');
    file_.flush();
  }

 private:
  QFile file_;
};

class ProbeWindow : public QWidget {
 public:
  ProbeWindow(Log& log, bool ask_save, bool refuse_close)
      : log_(log), ask_save_(ask_save), refuse_close_(refuse_close) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("window probe"), this));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("probeEdit"));
    layout->addWidget(edit);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
      log_.Write(QString::fromLatin1(kLogText) + ' ' + text);
    });
    resize(320, 120);
  }

  void OpenDialog() {
    auto* dialog = new QDialog(this);
    dialog->setWindowTitle(windowTitle() + QString::fromLatin1(kDialogSuffix));
    dialog->resize(200, 80);
    dialog->show();
    log_.Write(QString::fromLatin1(kLogDialogShown));
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    log_.Write(QString::fromLatin1(kLogShown));
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
      log_.Write(QString::fromLatin1(isActiveWindow() ? kLogActivated : kLogDeactivated));
    }
  }

  void closeEvent(QCloseEvent* event) override {
    log_.Write(QString::fromLatin1(kLogCloseRequested));
    if (refuse_close_) {
      log_.Write(QString::fromLatin1(kLogCloseRefused));
      event->ignore();
      return;
    }
    if (ask_save_ && !answered_) {
      event->ignore();
      AskSave();
      return;
    }
    log_.Write(QString::fromLatin1(kLogClosed));
    event->accept();
    QApplication::quit();
  }

 private:
  void AskSave() {
    if (question_) return;  // already asking
    log_.Write(QString::fromLatin1(kLogAskSave));
    question_ =
        new QMessageBox(QMessageBox::Question, windowTitle() + QString::fromLatin1(kSaveSuffix),
                        QString::fromLatin1(kSaveQuestion),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question_->setAttribute(Qt::WA_DeleteOnClose);
    question_->setDefaultButton(QMessageBox::Yes);
    connect(question_, &QMessageBox::finished, this, [this](int result) {
      const char* answer = result == QMessageBox::Yes  ? "yes"
                           : result == QMessageBox::No ? "no"
                                                       : "cancel";
      log_.Write(QString::fromLatin1(kLogAnswer) + ' ' + QString::fromLatin1(answer));
      if (result == QMessageBox::Yes || result == QMessageBox::No) {
        answered_ = true;
        close();
      }
    });
    question_->open();
  }

  Log& log_;
  bool ask_save_;
  bool refuse_close_;
  bool answered_ = false;
  QPointer<QMessageBox> question_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  QCommandLineParser parser;
  parser.addPositionalArgument(QStringLiteral("title"), QStringLiteral("window title"));
  const QCommandLineOption log_option(QStringLiteral("log"), QStringLiteral("log file"),
                                      QStringLiteral("file"));
  const QCommandLineOption ask_save_option(QStringLiteral("ask-save"));
  const QCommandLineOption refuse_close_option(QStringLiteral("refuse-close"));
  const QCommandLineOption dialog_option(QStringLiteral("dialog"));
  const QCommandLineOption minimized_option(QStringLiteral("minimized"));
  parser.addOptions(
      {log_option, ask_save_option, refuse_close_option, dialog_option, minimized_option});
  parser.process(app);
  if (parser.positionalArguments().isEmpty()) parser.showHelp(2);

  Log log;
  log.Open(parser.value(log_option));
  log.Write(QString::fromLatin1(kLogStarted) + ' ' +
            QString::number(QApplication::applicationPid()));

  ProbeWindow window(log, parser.isSet(ask_save_option), parser.isSet(refuse_close_option));
  window.setWindowTitle(parser.positionalArguments().first());
  if (parser.isSet(minimized_option)) {
    window.showMinimized();
  } else {
    window.show();
  }
  if (parser.isSet(dialog_option)) window.OpenDialog();

  QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&commands, &QSocketNotifier::activated, &window, [&] {
    char buffer[512];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
      commands.setEnabled(false);  // end of input: keep running until closed
      return;
    }
    pending.append(buffer, static_cast<qsizetype>(count));
    qsizetype end;
    while ((end = pending.indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(pending.left(end));
      pending.remove(0, end + 1);
      if (line.startsWith(QLatin1String("title "))) {
        window.setWindowTitle(line.mid(6));
      } else if (line == QLatin1String("dialog")) {
        window.OpenDialog();
      } else if (line == QLatin1String("minimize")) {
        window.showMinimized();
      } else if (line == QLatin1String("quit")) {
        QApplication::quit();
      }
    }
  });
  return app.exec();
}
