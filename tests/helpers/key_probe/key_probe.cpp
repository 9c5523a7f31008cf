// key_probe_app TITLE FILE: shows a window titled TITLE and appends to FILE, flushed at once,
//   "ready" each time the window has the keyboard focus, and for every key pressed in it
//   "press<TAB>KEY<TAB>TEXT<TAB>KEYSYM", where KEY is the key with its modifiers as Qt names it
//   ("Ctrl+A", "Shift+Backtab", "F5"), TEXT the code points of the text it types, in hex,
//   separated by blanks, and KEYSYM the X keysym in hex. Modifier keys on their own are not
//   recorded.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextStream>
#include <QWidget>
#include <cstdio>

namespace {

class ProbeWindow : public QWidget {
 public:
  explicit ProbeWindow(QFile* out) : out_(out) {
    setFocusPolicy(Qt::StrongFocus);
    resize(320, 120);
  }

 protected:
  bool event(QEvent* event) override {
    // Taken here, before QWidget turns Tab into a focus change.
    if (event->type() == QEvent::KeyPress) {
      Record(static_cast<QKeyEvent*>(event));
      return true;
    }
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::FocusIn) {
      if (isActiveWindow() && hasFocus()) Write("ready");
    }
    return QWidget::event(event);
  }

 private:
  void Record(QKeyEvent* event) {
    switch (event->key()) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Meta:
      case Qt::Key_Super_L:
      case Qt::Key_Super_R:
        return;
      default:
        break;
    }
    QString key = QKeySequence(QKeyCombination(event->modifiers(), Qt::Key(event->key())))
                      .toString(QKeySequence::PortableText);
    QStringList text;
    for (char32_t c : event->text().toUcs4()) text << QString::number(c, 16);
    Write(QStringLiteral("press\t%1\t%2\t%3")
              .arg(key, text.join(u' '), QString::number(event->nativeVirtualKey(), 16)));
  }

  void Write(const QString& line) {
    out_->write((line + u'\n').toUtf8());
    out_->flush();
  }

  QFile* out_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: key_probe_app TITLE FILE\n");
    return 2;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) return 1;
  ProbeWindow window(&out);
  window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
  window.show();
  window.activateWindow();
  window.setFocus();
  return app.exec();
}
