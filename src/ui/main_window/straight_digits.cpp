#include "ui/main_window/straight_digits.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "desktop/x11/copy_line.h"
#include "desktop/x11/server_pictures.h"
#include "ui/main_window/shown_whole.h"

namespace pendulix {
namespace {

// How far beside the digits' cells the pictures reach, in pixels.
constexpr int kBeside = 3;

bool OnX11() {
  // The platform is chosen once, before the first window.
  static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
  return x11;
}

// The text of the form whose digits are `even` at the even digit places and `odd` at the odd.
QString Alternating(const StraightDigits::Places& places, int even, int odd) {
  QString text = places.form;
  for (qsizetype k = 0; k < places.digits.size(); ++k)
    text[places.digits[k]] = QChar(u'0' + (k % 2 ? odd : even));
  return text;
}

// The format of the window's backing store, when it holds its pixels as the pictures are sent:
// 32-bit units 0xAARRGGBB (Qt keeps an opaque window's pixels with an alpha byte, for speed),
// of which the server takes the colours.
QImage::Format StoredFormat(QWidget& window) {
  QBackingStore* store = window.backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return QImage::Format_Invalid;
  const QImage::Format format = static_cast<QImage*>(device)->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
    return QImage::Format_Invalid;
  return format;
}

}  // namespace

StraightDigits::StraightDigits(QWidget& box)
    : box_(box), keeper_([this] {
        // From the keeper's thread: the main thread takes the clock back.
        QMetaObject::invokeMethod(
            this, [this] { Halt(); }, Qt::QueuedConnection);
      }) {
  box_.installEventFilter(this);
}

StraightDigits::~StraightDigits() {
  keeper_.Stop();
  QObject::disconnect(before_sleep_);
  if (watched_) watched_->removeEventFilter(this);
  // Without the application its connection to the server has gone, and the pictures with it.
  if (!qGuiApp) static_cast<void>(pictures_.release());
}

bool StraightDigits::Possible() const {
  if (!OnX11() || box_.devicePixelRatioF() != 1 || !box_.updatesEnabled()) return false;
  // The pictures are of the box alone: its own background covers what lies behind it.
  const QBrush background = box_.palette().brush(box_.backgroundRole());
  if (!box_.autoFillBackground() || background.style() != Qt::SolidPattern ||
      !background.isOpaque() || box_.testAttribute(Qt::WA_StyledBackground))
    return false;
  const QWidget* window = box_.window();
  const QWindow* handle = window->windowHandle();
  return handle && handle->isExposed() && !window->isMinimized() && window->internalWinId() &&
         ShownWhole(box_);
}

StraightDigits::MadeFor StraightDigits::Now(const QString& form, unsigned long long layout) const {
  const QWidget* window = box_.window();
  MadeFor now;
  now.layout = layout;
  now.form = form;
  now.window = window->internalWinId();
  now.at = box_.mapTo(window, QPoint());
  now.size = box_.size();
  now.screen = window->screen();
  return now;
}

bool StraightDigits::Draw(const Places& places, const QString& old, const QString& text,
                          const Picture& picture) {
  Halt();
  if (!Possible()) return false;
  const MadeFor now = Now(places.form, places.layout);
  if (!made_for_ || !(*made_for_ == now)) {
    made_for_ = now;
    pictures_.reset();
    if (Make(places, picture)) {
      Watch(box_.window()->windowHandle());
      // Qt paints the box once more as it stands now: the window may still show it as it was
      // where it stood before, which the backing store's moves do not repaint.
      box_.update();
      stale_ = QRegion();
    }
    return false;
  }
  if (!pictures_) return false;
  for (qsizetype k = 0; k < places.digits.size(); ++k) {
    const qsizetype i = places.digits[k];
    if (text[i] == old[i]) continue;
    const QRect& tile = tiles_[k];
    pictures_->Copy(text[i].unicode() - u'0', tile.translated(-area_.topLeft()),
                    now.at + tile.topLeft());
    stale_ += tile;
  }
  pictures_->Flush();
  if (!QAccessible::isActive()) Keep(places, text);
  return true;
}

void StraightDigits::Keep(const Places& places, const QString& text) {
  if (!line_ || line_->Broken()) {
    line_ = CopyLine::Open(pictures_->Connection(), pictures_->Window());
    if (!line_) return;
  }
  ClockKeeper::Digits digits;
  digits.pictures = pictures_->Numbers();
  digits.line = line_.get();
  digits.text = text.toStdU16String();
  for (qsizetype k = 0; k < places.digits.size(); ++k) {
    const QRect& tile = tiles_[k];
    digits.tiles.push_back({static_cast<int>(places.digits[k]), tile.translated(-area_.topLeft()),
                            made_for_->at + tile.topLeft()});
  }
  if (!keeper_.Start(std::move(digits))) return;
  // Every tile may be drawn from now on.
  for (const QRect& tile : tiles_) stale_ += tile;
  if (!before_sleep_) {
    // What moves or covers the box without an event of its own or its window's is seen before
    // the main thread sleeps again.
    before_sleep_ = connect(QAbstractEventDispatcher::instance(),
                            &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                              if (!keeper_.Running() || StillKeepable()) return;
                              Halt();
                              // The loop goes round once more, so that the clock's tick sees
                              // the box needs it again before the program sleeps.
                              QMetaObject::invokeMethod(
                                  this, [] {}, Qt::QueuedConnection);
                            });
  }
}

bool StraightDigits::StillKeepable() const {
  return pictures_ && made_for_ && !QAccessible::isActive() && Possible() &&
         *made_for_ == Now(made_for_->form, made_for_->layout);
}

void StraightDigits::Halt() {
  if (!keeper_.Running()) return;
  const std::u16string shown = keeper_.Stop();
  if (halted_ && !shown.empty()) halted_(QString::fromStdU16String(shown));
}

void StraightDigits::Forget() {
  Halt();
  made_for_.reset();
  pictures_.reset();
}

bool StraightDigits::Make(const Places& places, const Picture& picture) {
  QWidget* window = box_.window();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const QImage::Format format = StoredFormat(*window);
  if (!x11 || format == QImage::Format_Invalid || places.cells.isEmpty()) return false;
  // The box's full height, and a little beside the digits' cells: a hinted glyph may paint a
  // pixel past what its outline tells.
  QRect cells;
  for (const QRect& cell : places.cells) cells |= cell;
  area_ = QRect(cells.left() - kBeside, 0, cells.width() + 2 * kBeside, box_.height())
              .intersected(box_.rect());
  if (area_.isEmpty()) return false;

  // The box with every pair of digits side by side: the even places showing one digit, the odd
  // places another. Which columns change with the digits of the even places, which with those
  // of the odd places: each picture is held against the one with the even places 0 and the one
  // with the odd places 0, and only those and the pictures of one digit everywhere are kept.
  const auto shows = [&](int even, int odd) {
    QImage shown = picture(Alternating(places, even, odd), area_, format);
    return shown.format() == format && shown.size() == area_.size() ? shown : QImage();
  };
  std::vector<QImage> even_zero(10), odd_zero(10), sheets(10);
  for (int d = 0; d <= 9; ++d) {
    even_zero[d] = shows(0, d);
    odd_zero[d] = d == 0 ? even_zero[0] : shows(d, 0);
    if (even_zero[d].isNull() || odd_zero[d].isNull()) return false;
  }
  std::vector<bool> with_even(area_.width()), with_odd(area_.width());
  for (int even = 0; even <= 9; ++even) {
    for (int odd = 0; odd <= 9; ++odd) {
      const QImage shown = even == 0  ? even_zero[odd]
                           : odd == 0 ? odd_zero[even]
                                      : shows(even, odd);
      if (shown.isNull()) return false;
      for (int y = 0; y < shown.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(shown.constScanLine(y));
        const auto* row_even = reinterpret_cast<const quint32*>(even_zero[odd].constScanLine(y));
        const auto* row_odd = reinterpret_cast<const quint32*>(odd_zero[even].constScanLine(y));
        for (int x = 0; x < area_.width(); ++x) {
          if (row[x] != row_even[x]) with_even[x] = true;
          if (row[x] != row_odd[x]) with_odd[x] = true;
        }
      }
      if (even == odd) sheets[even] = shown;
    }
  }
  if (!FindTiles(places, with_even, with_odd)) return false;
  std::vector<const unsigned char*> digits;
  for (const QImage& sheet : sheets) digits.push_back(sheet.constBits());
  pictures_ = ServerPictures::Make(x11->connection(), window->internalWinId(), area_.size(), digits,
                                   static_cast<int>(sheets[0].bytesPerLine()));
  return pictures_ != nullptr;
}

bool StraightDigits::FindTiles(const Places& places, const std::vector<bool>& with_even,
                               const std::vector<bool>& with_odd) {
  // A column that changes with the digits of both kinds of place shows parts of two digits side
  // by side: no picture of one digit could stand for it.
  const int width = area_.width();
  // Each changing column belongs to the nearest digit place of its kind; a place's tile spans
  // its columns, the box's full height.
  const qsizetype n = places.cells.size();
  std::vector<int> first(n, width), last(n, -1);
  for (int x = 0; x < width; ++x) {
    if (with_even[x] && with_odd[x]) return false;
    if (!with_even[x] && !with_odd[x]) continue;
    // Changes at the pictures' edge may go on beyond it.
    if ((x == 0 && area_.left() > 0) || (x == width - 1 && area_.right() < box_.width() - 1))
      return false;
    const int kind = with_even[x] ? 0 : 1;
    qsizetype nearest = -1;
    int distance = 0;
    for (qsizetype k = kind; k < n; k += 2) {
      const int d = std::abs(places.cells[k].center().x() - area_.left() - x);
      if (nearest < 0 || d < distance) {
        nearest = k;
        distance = d;
      }
    }
    if (nearest < 0) return false;
    first[nearest] = std::min(first[nearest], x);
    last[nearest] = std::max(last[nearest], x);
  }
  tiles_.clear();
  for (qsizetype k = 0; k < n; ++k) {
    // Every digit looks different from the others: a place whose pixels never change is not
    // where the layout put it.
    if (last[k] < first[k]) return false;
    tiles_.push_back(QRect(area_.left() + first[k], 0, last[k] - first[k] + 1, area_.height()));
    // Tiles apart: a tile holds no column of another place.
    for (qsizetype j = 0; j < k; ++j) {
      if (tiles_[j].intersects(tiles_[k])) return false;
    }
  }
  return true;
}

void StraightDigits::Watch(QWindow* window) {
  if (watched_ == window) return;
  if (watched_) watched_->removeEventFilter(this);
  watched_ = window;
  if (window) window->installEventFilter(this);
}

bool StraightDigits::eventFilter(QObject* watched, QEvent* event) {
  if (keeper_.Running()) {
    switch (event->type()) {
      // The box or its window moved, changed, went out of sight or is painted by Qt: no draw of
      // the keeper's may land after.
      case QEvent::Expose:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Paint:
      case QEvent::WindowStateChange:
      case QEvent::Close:
      case QEvent::PlatformSurface:
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::PaletteChange:
      case QEvent::EnabledChange:
      case QEvent::ScreenChangeInternal:
      case QEvent::ParentChange:
        if (watched == &box_ || watched == watched_) Halt();
        break;
      default:
        break;
    }
  }
  // On an expose Qt shows what its backing store holds, the digits it painted last, unless the
  // box waits to be painted: the cells drawn since are given back to it first.
  if (event->type() == QEvent::Expose && watched == watched_ && !stale_.isEmpty()) {
    box_.update(stale_);
    stale_ = QRegion();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace pendulix
