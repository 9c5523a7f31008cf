#pragma once

// A connection of its own to the X server for a thread that only copies the server's pictures
// onto a window (a server's pixmaps, windows and GCs serve every connection to it, whichever made
// them). Its copies are written straight onto its socket, one system call for all of a second's,
// where xcb polls the socket before each write; nothing is read from it but what `Settle` waits
// for. Nothing of the server's is made on it, so closing it frees nothing another connection uses.

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

#include "desktop/x11/server_pictures.h"

struct xcb_connection_t;

namespace pendulix {

class CopyLine {
 public:
  // A connection to the server the program's X connection `like` speaks to ($DISPLAY, as the
  // program's other connections), on which `window` is the window `like` sees: the same root,
  // place and size. Null when none could be had, or it reaches another server.
  static std::unique_ptr<CopyLine> Open(xcb_connection_t* like, std::uint32_t window);
  ~CopyLine();
  CopyLine(const CopyLine&) = delete;
  CopyLine& operator=(const CopyLine&) = delete;

  // Adds the copy that ServerPictures::Copy would ask for with `ids`.
  void Copy(const ServerPictures::Ids& ids, int picture, const QRect& part, QPoint to);
  // Writes the copies added since the last write. False when the server is gone or would not
  // take them at once: the line is broken from then on and sends nothing more.
  bool Send();
  // Waits until the server has carried out everything written here, so that nothing drawn
  // through another connection after it can be overtaken by it; at once when nothing was
  // written since. False when the server did not answer within a moment: broken then too.
  bool Settle();
  bool Broken() const { return socket_ < 0; }

 private:
  explicit CopyLine(xcb_connection_t* connection);
  void Break();

  xcb_connection_t* connection_;
  int socket_;
  std::vector<unsigned char> pending_;  // whole requests, none yet written
  bool unsettled_ = false;              // written since the server last answered
};

}  // namespace pendulix
