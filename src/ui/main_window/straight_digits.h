#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/main_window/clock_keeper.h"

class QScreen;
class QWidget;
class QWindow;

namespace pendulix {

class ServerPictures;

// The digits of a box's new second drawn straight onto its X window: pictures of the box, as Qt
// paints it, with every digit place showing one digit are made once and kept by the X server,
// and a new second copies the tile of each changed digit from the picture of its new digit. No
// repaint, no request to Qt, one copy for each changed digit and one flush: a Qt repaint of a
// few cells costs the program about twice as much a second.
//
// A digit's tile holds all its glyph paints and nothing of the digits beside it, so that a tile
// copied from another picture is what Qt paints there; the pictures are only used when that was
// seen to hold for every pair of digits side by side. Qt's backing store keeps the digits it last
// painted: before it shows them again on an expose of the window, the cells drawn since are
// given back to Qt to paint.
//
// Once a second has been drawn straight, and while no assistive technology listens (it reads
// the box's name, which changes only through Qt), the seconds that follow are drawn by a
// thread of their own (ClockKeeper) and the main thread sleeps. Anything that could move the
// box, cover it or change its pictures halts the thread first, and so does any paint of the
// box by Qt; the box's text is then set to what the window shows.
class StraightDigits final : public QObject {
 public:
  // Where a text's digits stand, as the box laid the text out.
  struct Places {
    QString form;                   // the text with every digit a zero
    QList<qsizetype> digits;        // the index in the text of each digit, in order
    QList<QRect> cells;             // per digit: what any digit there may paint, in the box
    unsigned long long layout = 0;  // counts the box's layouts: a new one may move every cell
  };
  // A picture of `part` of the box, the box showing `text` (a text of the same form), in
  // `format`, that of the window's backing store.
  using Picture =
      std::function<QImage(const QString& text, const QRect& part, QImage::Format format)>;

  explicit StraightDigits(QWidget& box);
  ~StraightDigits() override;

  // Draws the digits in which `text` differs from `old`, the text the box shows now. False when
  // they could not be drawn straight exactly (not X11, a pixel ratio other than 1, the box not
  // wholly shown or not of one colour behind its text, the window not exposed): then nothing was
  // drawn and Qt must paint them.
  bool Draw(const Places& places, const QString& old, const QString& text, const Picture& picture);
  // Makes the pictures anew when next needed: the box's font, style or colours changed.
  void Forget();
  // Whether a thread of its own keeps the box's seconds now.
  bool Keeping() const { return keeper_.Running(); }
  // Whether that thread goes on and the window shows `text` now: nothing need be drawn for it.
  bool Showing(const QString& text) { return keeper_.Shows(text.toStdU16String()); }
  // Stops that thread; `shown` is then told what the window shows.
  void Halt();
  void OnHalted(std::function<void(const QString& shown)> shown) { halted_ = std::move(shown); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the pictures were made for: when any of it changes they are made anew.
  struct MadeFor {
    unsigned long long layout = 0;
    QString form;
    unsigned long long window = 0;
    QPoint at;  // the box's corner in the window
    QSize size;
    const QScreen* screen = nullptr;
    bool operator==(const MadeFor&) const = default;
  };

  bool Possible() const;
  MadeFor Now(const QString& form, unsigned long long layout) const;
  // Makes the pictures; false when the straight way could not be exact.
  bool Make(const Places& places, const Picture& picture);
  // Finds each digit place's tile from the columns of the pictures that change with the digits
  // of the even places and with those of the odd places; false where two digits share a column.
  bool FindTiles(const Places& places, const std::vector<bool>& with_even,
                 const std::vector<bool>& with_odd);
  void Watch(QWindow* window);
  // Hands the seconds after `text`, drawn now, to the keeper.
  void Keep(const Places& places, const QString& text);
  // Whether the keeper's pictures and places still stand for the box as it is.
  bool StillKeepable() const;

  QWidget& box_;
  std::optional<MadeFor> made_for_;           // what the pictures (or the failure) were made for
  std::unique_ptr<ServerPictures> pictures_;  // null when they could not be made
  QRect area_;                                // what the pictures show of the box
  QList<QRect> tiles_;                        // per digit: the part of the box that is its own
  QRegion stale_;                             // drawn straight since the window was last exposed
  QPointer<QWindow> watched_;
  std::function<void(const QString&)> halted_;
  QMetaObject::Connection before_sleep_;
  // The keeper's own connection to the server, made when first needed and again when broken.
  std::unique_ptr<CopyLine> line_;
  // Stopped before the pictures it copies from and its line are freed.
  ClockKeeper keeper_;
};

}  // namespace pendulix
