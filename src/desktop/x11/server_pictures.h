#pragma once

// Pictures kept by the X server for one window, and copies of their parts onto it. A part of a
// window that only ever shows one of a few known pictures (the clock's digits) is then drawn by
// one small request each, with no pixels sent and no reply waited for.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;

namespace pendulix {

class ServerPictures {
 public:
  // What a copy needs, as plain numbers: a thread of its own may copy with them, on any
  // connection to the server, for as long as the pictures stand.
  struct Ids {
    std::uint32_t window = 0;
    std::uint32_t pixmap = 0;
    std::uint32_t gc = 0;
    int height = 0;  // of one picture; they stand one above the other in the pixmap

    // Where `part` of picture `picture` lies in the pixmap.
    QRect Part(int picture, const QRect& part) const {
      return part.translated(0, picture * height);
    }
  };

  // Sends `pictures`, each `size` pixels of 32-bit 0xAARRGGBB units (QImage's RGB32 or its
  // ARGB32_Premultiplied of opaque pixels) in rows `stride` bytes apart, to the server of
  // `connection`, for `window`, which shows their colours. Null when the window's
  // pixels do not take such units as they are (another depth or visual), or the server refused.
  // Asks the server and waits for it: called when the pictures are made, not for each copy.
  static std::unique_ptr<ServerPictures> Make(xcb_connection_t* connection, std::uint32_t window,
                                              QSize size,
                                              const std::vector<const unsigned char*>& pictures,
                                              int stride);
  ~ServerPictures();
  ServerPictures(const ServerPictures&) = delete;
  ServerPictures& operator=(const ServerPictures&) = delete;

  // Copies `part` of picture `picture` onto the window with its corner at `to`. The copy draws
  // only where the window is visible and asks for no exposure events back.
  void Copy(int picture, const QRect& part, QPoint to);
  // Sends the copies asked for so far.
  void Flush();

  Ids Numbers() const { return {window_, pixmap_, gc_, height_}; }

  xcb_connection_t* Connection() const { return connection_; }
  std::uint32_t Window() const { return window_; }

 private:
  ServerPictures(xcb_connection_t* connection, std::uint32_t window, int height)
      : connection_(connection), window_(window), height_(height) {}

  xcb_connection_t* connection_;
  std::uint32_t window_;
  int height_;  // of one picture
  std::uint32_t pixmap_ = 0;
  std::uint32_t gc_ = 0;
};

}  // namespace pendulix
