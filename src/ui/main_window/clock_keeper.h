#pragma once

#include <QPoint>
#include <QRect>
#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/x11/copy_line.h"
#include "desktop/x11/server_pictures.h"
#include "store/clock_text.h"

namespace pendulix {

// The clock box's seconds kept by a thread of its own, while the program's main thread sleeps
// until something is due: waking Qt's event loop once a second costs the idle program more than
// all the clock's own drawing. The thread sleeps on a timer of the wall clock until each next
// second, works out the local time and, when only digits of the time at the text's end change,
// copies the changed digits' tiles from the server's pictures onto the window. It touches no Qt
// object: everything it draws with is copied to it when it starts. Whatever it cannot be sure of
// (a new day, another zone offset, a clock set by hand or a resume) it leaves to the main thread:
// it draws nothing, calls `hand_back` (from its own thread) and stops.
class ClockKeeper {
 public:
  struct Tile {
    int index = 0;  // the digit's place in the text
    QRect part;     // of the pictures
    QPoint to;      // on the window
  };
  struct Digits {
    ServerPictures::Ids pictures;
    CopyLine* line = nullptr;  // the thread's own connection to the server, for it alone
    std::vector<Tile> tiles;
    std::u16string text;  // what the window shows now
  };

  explicit ClockKeeper(std::function<void()> hand_back) : hand_back_(std::move(hand_back)) {}
  ~ClockKeeper() { Stop(); }
  ClockKeeper(const ClockKeeper&) = delete;
  ClockKeeper& operator=(const ClockKeeper&) = delete;

  // Keeps the seconds of `digits` from the next second on. False (and nothing kept) when its
  // text does not end in the time of this second as the clock shows it, it has no line to the
  // server, or no timer was had.
  bool Start(Digits digits);
  // Stops the thread and waits for it, and for the server to have drawn what it sent: nothing
  // of it lands after. Returns what the window shows, empty when nothing was kept.
  std::u16string Stop();
  bool Running() const { return thread_.joinable(); }
  // Whether the thread goes on and the window shows `text` now.
  bool Shows(const std::u16string& text);

  // The time characters of the clock's text at `seconds` since the epoch, in `chars`, and its
  // day and zone offset, in `day`: false when that day or offset is not the one `day` held.
  struct Day {
    int year = 0;
    int day_of_year = 0;
    long offset = 0;
  };
  static bool TimeOf(long long seconds, Day& day, ClockTimeCharacters& chars);

 private:
  void Run(int timer);

  std::function<void()> hand_back_;
  std::mutex mutex_;  // held while the thread draws, and while it is told to stop
  Digits digits_;
  Day day_;
  bool stopping_ = false;
  bool handing_back_ = false;  // the thread draws no more: the main thread takes the clock back
  int timer_ = -1;
  std::thread thread_;
};

}  // namespace pendulix
