#pragma once

#include <QString>
#include <memory>

// Kept opaque here so that no X11 header (and its None, Bool, KeyPress... macros) reaches the
// files that include this one.
typedef struct _XDisplay Display;

namespace pendulix {

// Types send-keys sequences into whatever window has the keyboard focus, with XTest key events
// as if the user pressed the keys. It works from the server's current keyboard map and group, so
// the characters arrive as written under any layout, with Caps Lock on and while the user still
// holds a modifier key; characters that no key of the map gives are typed through a spare
// keycode mapped for the moment.
class XTestTypist {
 public:
  // `display` stays owned by the caller and must outlive the typist; null types nothing.
  explicit XTestTypist(Display* display);
  ~XTestTypist();
  XTestTypist(const XTestTypist&) = delete;
  XTestTypist& operator=(const XTestTypist&) = delete;

  // Types one piece in send-keys notation and returns once the X server has processed the keys.
  // Returns 0, or kErrorInvalidCall (5) when the piece cannot be read; then nothing is typed.
  int Type(const QString& sequence);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pendulix
