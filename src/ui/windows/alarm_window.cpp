#include "ui/windows/alarm_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "run/log.h"
#include "store/context.h"
#include "ui/app_identity.h"
#include "ui/forms/centre_form.h"
#include "ui/forms/window_functions.h"
#include "ui/twips.h"

namespace pendulix {

namespace {

// A flashing alarm asks the desktop for the user's attention and keeps asking until the user
// turns to the window, which answers the request (the window manager and Qt withdraw it then);
// the window manager shows it in its own way, blinking the frame or the task-bar entry. Asked
// and withdrawn again every second, a request came while openbox still blinked the frame for
// the last one; openbox 3.6 then runs two blink timers, forgets one, and that one works on the
// frame after the window has closed, which ends the window manager. A request the user has
// answered by turning to the window is asked again only this long after, well past a window
// manager's blink (openbox's is 600 ms).
constexpr qint64 kAttentionPauseMs = 3000;

// Said in the log the first time only: a desktop without the service stays without it.
bool& NoServiceLogged() {
  static bool logged = false;
  return logged;
}

QPointer<AlarmWindow>& OpenWindow() {
  static QPointer<AlarmWindow> window;
  return window;
}

// How the alarm text breaks: at word boundaries, and inside a word that is wider than a line
// (a long path or address without blanks), which would be cut off at the frame otherwise.
QTextOption AlarmTextOption(Qt::Alignment alignment) {
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// The height `text` takes in `font`, broken into lines of `width` pixels as it is painted.
int WrappedHeight(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  layout.setTextOption(AlarmTextOption(Qt::AlignLeft | Qt::AlignTop));
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    height += line.height();
  }
  layout.endLayout();
  return static_cast<int>(std::ceil(height));
}

// The alarm's text box: a plain text painted with the alarm's wrapping; the rest is a label's.
class AlarmText final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(QRectF(area), text(), AlarmTextOption(alignment()));
  }
};

QFont SansSerif(double points) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

}  // namespace

AlarmWindow::AlarmWindow(Context& context, QWidget* parent)
    : QDialog(parent), context_(context), run_(context) {
  setObjectName(kAlarmWindowName);
  setAttribute(Qt::WA_DeleteOnClose);
  // A tool window keeps out of the task bar; a title without a close box, no minimise or
  // maximise button.
  setWindowFlags(Qt::Tool);
  SetWindowFunctions(this, WindowFunctions::kMoveOnly);

  label_ = new AlarmText(this);
  label_->setObjectName(kAlarmLabelName);
  label_->setFont(SansSerif(kAlarmTextPoints));
  label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label_->setAutoFillBackground(false);
  // The text is the user's own: never read as markup.
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setMargin(ScaledPixels(2, this));

  close_ = new QPushButton(kAlarmCloseCaption, this);
  close_->setObjectName(kAlarmCloseButtonName);
  close_->setFont(SansSerif(kAlarmButtonPoints));
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &AlarmWindow::CloseByUser);

  second_timer_ = new QTimer(this);
  second_timer_->setObjectName(kAlarmSecondTimerName);
  second_timer_->setInterval(kAlarmSecondInterval);
  connect(second_timer_, &QTimer::timeout, this, &AlarmWindow::OnSecondTimer);
  minute_timer_ = new QTimer(this);
  minute_timer_->setObjectName(kAlarmMinuteTimerName);
  minute_timer_->setInterval(kAlarmMinuteInterval);
  connect(minute_timer_, &QTimer::timeout, this, &AlarmWindow::OnMinuteTimer);

  // The opening, in its order.
  run_.LogOpening();
  const Row row = run_.CurrentRow();
  setWindowTitle(row[kSlotDescription]);
  ApplySize();
  label_->setText(row[kSlotMessage]);
  CentreForm(this);
  run_.Start();
  SendNotification(row);
  // Set before the window is first shown, which is when the window manager reads it.
  if (AlarmFeaturesOf(row[kSlotStyle]).on_top) setWindowFlag(Qt::WindowStaysOnTopHint, true);

  second_timer_->start();
  minute_timer_->start();
  close_->setFocus();
}

AlarmWindow::~AlarmWindow() = default;

void AlarmWindow::ApplySize() {
  const QString text = run_.CurrentRow()[kSlotMessage];
  // What the text needs, wrapped in the label's font and width: this desktop's fonts run larger
  // than the ones the old rule was made for, and less would cut the text through.
  const int chrome = 2 * (label_->frameWidth() + label_->margin());
  const int text_width = TwipsToPixels(AlarmLayoutFor(0).label_width, this) - chrome;
  const int wrapped = WrappedHeight(text, label_->font(), std::max(1, text_width));
  // One descent more, so the last line's descenders clear the sunken frame.
  const QFontMetrics metrics(label_->font());
  const int needed = std::max(wrapped, metrics.height()) + metrics.descent() + chrome;
  int screen_twips = 0;
  if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    screen_twips = PixelsToTwips(screen->availableGeometry().height(), this);
  }
  // A text taller than the screen (every long word now breaks into lines) is cut at the
  // screen's bottom rather than taking the button off it.
  int needed_twips = PixelsToTwips(needed, this);
  if (screen_twips > kAlarmBaseHeight)
    needed_twips = std::min(needed_twips, screen_twips - kAlarmBaseHeight);
  const AlarmLayout l = AlarmLayoutFor(static_cast<int>(text.size()), needed_twips, screen_twips);
  auto px = [this](int twips) { return TwipsToPixels(twips, this); };
  setFixedSize(px(l.client_width), px(l.client_height));
  label_->setGeometry(px(l.label_left), px(l.label_top), px(l.label_width), px(l.label_height));
  close_->setGeometry(px(l.button_left), px(l.button_top), px(l.button_width), px(l.button_height));
}

void AlarmWindow::SendNotification(const Row& row) {
  Notifications* notifications = context_.desktop.notifications;
  if (!context_.settings.notifies() || notifications == nullptr) return;
  Notifications::Request request;
  request.app_icon = kAppId;
  request.summary = row[kSlotDescription];
  request.body = row[kSlotMessage];
  request.critical = AlarmFeaturesOf(row[kSlotStyle]).on_top;
  QPointer<AlarmWindow> self(this);
  Context* context = &context_;
  notification_ = notifications->Show(
      request,
      [self] {
        if (self) self->CloseByUser();
      },
      [context] {
        if (NoServiceLogged()) return;
        NoServiceLogged() = true;
        AppendLog(*context, {kLogNoNotificationService, kLogBlankLine});
      });
}

void AlarmWindow::OnSecondTimer() {
  if (finished_) return;
  const AlarmRun::SecondTick tick = run_.OnSecond();
  if (tick.flash) {
    ++flash_count_;
    AskForAttention();
  }
  if (tick.recolour) {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText,
                     QColor(tick.colour.red, tick.colour.green, tick.colour.blue));
    label_->setPalette(palette);
    label_->setText(run_.CurrentRow()[kSlotMessage]);
  }
}

void AlarmWindow::AskForAttention() {
  if (isActiveWindow()) return;
  if (answered_.isValid() && answered_.elapsed() < kAttentionPauseMs) return;
  // Without a time limit: asked once, it stands until the window becomes active; Qt sends
  // nothing more while it stands.
  QApplication::alert(this, 0);
  asking_ = true;
}

void AlarmWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !asking_) return;
  // The user's turning to the window answered the request, and withdrew it.
  asking_ = false;
  answered_.start();
}

void AlarmWindow::OnMinuteTimer() {
  if (finished_) return;
  if (run_.OnMinute()) ShutWindow();
}

void AlarmWindow::CloseByUser() {
  if (finished_) return;
  run_.LogUserClose();
  ShutWindow();
}

void AlarmWindow::ShutWindow() {
  Finish();
  close();
}

void AlarmWindow::Finish() {
  if (finished_) return;
  finished_ = true;
  second_timer_->stop();
  minute_timer_->stop();
  if (notification_ != 0 && context_.desktop.notifications != nullptr) {
    context_.desktop.notifications->Close(notification_);
    notification_ = 0;
  }
  run_.Finish();
}

void AlarmWindow::closeEvent(QCloseEvent* event) {
  // The title bar (or the window manager's menu) cannot close an alarm; the program can, when it
  // ends, and then the closing steps still run.
  if (event->spontaneous() && !finished_) {
    event->ignore();
    return;
  }
  Finish();
  event->accept();
}

void ShowAlarmWindow(Context& context) {
  AlarmWindow* open = OpenWindow();
  if (open && open->IsOpen()) return;
  auto* window = new AlarmWindow(context);
  OpenWindow() = window;
  window->show();
}

AlarmWindow* OpenAlarmWindow() {
  AlarmWindow* open = OpenWindow();
  return open && open->IsOpen() ? open : nullptr;
}

}  // namespace pendulix
