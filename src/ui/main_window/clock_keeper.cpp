#include "ui/main_window/clock_keeper.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "store/clock_text.h"

namespace pendulix {
namespace {

constexpr std::size_t kTimeChars = std::tuple_size_v<ClockTimeCharacters>;

// Arms `timer` for the start of every second of the wall clock from the next on, once: no call
// a second to arm it again. A setting of the clock cancels the wait.
bool ArmForEverySecond(int timer) {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  itimerspec at{};
  at.it_value.tv_sec = now.tv_sec + 1;
  at.it_interval.tv_sec = 1;
  return timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr) == 0;
}

}  // namespace

bool ClockKeeper::TimeOf(long long seconds, Day& day, ClockTimeCharacters& chars) {
  const time_t t = static_cast<time_t>(seconds);
  tm local{};
  if (localtime_r(&t, &local) == nullptr) return false;
  const Day now{local.tm_year, local.tm_yday, local.tm_gmtoff};
  const bool same =
      now.year == day.year && now.day_of_year == day.day_of_year && now.offset == day.offset;
  day = now;
  chars = ClockTimeChars(local.tm_hour, local.tm_min, local.tm_sec);
  return same;
}

bool ClockKeeper::Start(Digits digits) {
  Stop();
  if (digits.text.size() < kTimeChars || digits.tiles.empty() || !digits.line ||
      digits.line->Broken())
    return false;
  // The text must be that of this second: the thread goes on from it.
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  Day day;
  ClockTimeCharacters chars{};
  TimeOf(now.tv_sec, day, chars);
  if (digits.text.compare(digits.text.size() - kTimeChars, kTimeChars, chars.data(), kTimeChars) !=
      0)
    return false;
  // The thread waits in a read of the timer alone, and is woken by the timer to be stopped: an
  // idle second costs it that read and the copies' write.
  const int timer = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
  if (timer < 0 || !ArmForEverySecond(timer)) {
    if (timer >= 0) close(timer);
    return false;
  }
  {
    const std::lock_guard lock(mutex_);
    digits_ = std::move(digits);
    day_ = day;
    stopping_ = false;
    handing_back_ = false;
  }
  timer_ = timer;
  thread_ = std::thread([this, timer] { Run(timer); });
  return true;
}

std::u16string ClockKeeper::Stop() {
  if (!thread_.joinable()) return {};
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The timer expires at once: the thread's read returns, and it sees it is to stop.
  itimerspec now{};
  now.it_value.tv_nsec = 1;
  static_cast<void>(timerfd_settime(timer_, 0, &now, nullptr));
  thread_.join();
  close(timer_);
  timer_ = -1;
  // The server takes each connection's requests in turn: a draw the main thread makes next on
  // its own could otherwise land before the thread's last copies.
  static_cast<void>(digits_.line->Settle());
  return digits_.text;
}

bool ClockKeeper::Shows(const std::u16string& text) {
  if (!Running()) return false;
  const std::lock_guard lock(mutex_);
  return !stopping_ && !handing_back_ && digits_.text == text;
}

void ClockKeeper::Run(int timer) {
  for (;;) {
    std::uint64_t expired = 0;
    // The clock was set (by hand, by NTP, a resume): the main thread looks at the new time.
    if (read(timer, &expired, sizeof expired) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) break;
    const std::unique_lock lock(mutex_);
    if (stopping_) return;
    ClockTimeCharacters chars{};
    // A new day or another offset changes more than digits.
    if (!TimeOf(now.tv_sec, day_, chars)) break;
    std::u16string& text = digits_.text;
    const std::size_t start = text.size() - kTimeChars;
    bool drew = false;
    for (const Tile& tile : digits_.tiles) {
      const std::size_t i = static_cast<std::size_t>(tile.index);
      if (i < start || i >= text.size() || text[i] == chars[i - start]) continue;
      digits_.line->Copy(digits_.pictures, chars[i - start] - u'0', tile.part, tile.to);
      drew = true;
    }
    // The server is gone, or has stopped taking what is sent.
    if (drew && !digits_.line->Send()) break;
    std::copy(chars.begin(), chars.end(), text.begin() + static_cast<std::ptrdiff_t>(start));
  }
  {
    const std::lock_guard lock(mutex_);
    handing_back_ = true;
  }
  hand_back_();
}

}  // namespace pendulix
