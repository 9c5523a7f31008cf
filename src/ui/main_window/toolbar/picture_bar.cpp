/*
 * Builds a row of icon buttons whose frames are painted by the row itself, since they lie outside
 * each button's own rectangle. A press that is allowed marks the button sunken and asks its parent
 * to repaint; the release clears the mark before Qt's own handling can emit the click. That click
 * is turned into the button's command signal only if the command is still allowed.
 */
#include "ui/main_window/toolbar/picture_bar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "ui/main_window/toolbar/draw_frame.h"
#include "ui/twips.h"

// Our own pictures live in a static library: their resources are linked only when named.
static void InitToolbarResources() { Q_INIT_RESOURCE(toolbar); }

namespace pendulix {
namespace {

constexpr int kIconPixels = 22;
constexpr int kFrameOffset = 1;
constexpr int kFrameWidth = 2;
// Room between pictures for two frames.
constexpr int kPictureSpacing = 8;

}  // namespace

QIcon ToolbarIcon(const QString& theme_name) {
  // The static's initialiser runs once, at the first call, so the resources are registered before
  // any fallback path is looked up.
  static const bool kResources = (InitToolbarResources(), true);
  (void)kResources;
  return QIcon::fromTheme(theme_name,
                          QIcon(QStringLiteral(":/pendulix/toolbar/%1.svg").arg(theme_name)));
}

ToolbarPicture::ToolbarPicture(const QIcon& icon, const QString& name, QWidget* parent)
    : QAbstractButton(parent) {
  setIcon(icon);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(name);
  setMouseTracking(true);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Asked again here because the answer may have changed since the press, and a click can also
    // come without a mouse press, as from a screen reader.
    if (Allowed()) Q_EMIT Triggered();
  });
}

QSize ToolbarPicture::sizeHint() const {
  const int side = ScaledPixels(kIconPixels, this);
  return QSize(side, side);
}

void ToolbarPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // QIcon picks (or renders, for our SVG pictures) the size of the screen's pixel ratio.
  icon().paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void ToolbarPicture::mousePressEvent(QMouseEvent* event) {
  // Without the base call the button never goes down, so releasing the mouse makes no click.
  if (!Allowed()) {
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton) SetSunken(true);
  QAbstractButton::mousePressEvent(event);
}

void ToolbarPicture::mouseReleaseEvent(QMouseEvent* event) {
  SetSunken(false);
  QAbstractButton::mouseReleaseEvent(event);
}

void ToolbarPicture::SetSunken(bool sunken) {
  if (sunken_ == sunken) return;
  sunken_ = sunken;
  // The frame is drawn by the bar around the picture.
  if (parentWidget()) parentWidget()->update();
}

PictureBar::PictureBar(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  // 1 + 2 + 1 = 4 before scaling, enough for the outermost ring, 2 pixels outside the picture.
  const int margin = ScaledPixels(kFrameOffset + kFrameWidth + 1, this);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(ScaledPixels(kPictureSpacing, this));
  layout->addStretch(1);
}

ToolbarPicture* PictureBar::AddPicture(const QString& theme_name, const QString& name,
                                       const char* object_name) {
  auto* picture = new ToolbarPicture(ToolbarIcon(theme_name), name, this);
  picture->setObjectName(QLatin1String(object_name));
  auto* layout = static_cast<QHBoxLayout*>(this->layout());
  // The count is also the index of the trailing stretch: the third picture goes in at 2, so this
  // must precede the append.
  layout->insertWidget(static_cast<int>(pictures_.size()), picture);
  pictures_.append(picture);
  return picture;
}

void PictureBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (ToolbarPicture* picture : pictures_) {
    // A hidden picture keeps its geometry and would otherwise leave an empty frame.
    if (!picture->isVisible()) continue;
    DrawFrame(painter, picture->geometry(), kFrameOffset,
              picture->Sunken() ? FrameStyle::kSunken : FrameStyle::kRaised, kFrameWidth);
  }
}

}  // namespace pendulix
