// Wakes at every whole second and does nothing else, until it is ended by a signal.
#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Sleeps on a timer file armed for every whole second of the wall clock: one poll and one read
// a second, the fewest a waking program can make.
int Bare() {
  const int timer = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
  if (timer < 0) return 1;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  itimerspec every{};
  every.it_interval.tv_sec = 1;
  every.it_value.tv_sec = now.tv_sec + 1;
  if (timerfd_settime(timer, TFD_TIMER_ABSTIME, &every, nullptr) != 0) return 1;
  for (;;) {
    pollfd wait{timer, POLLIN, 0};
    if (poll(&wait, 1, -1) < 0) return 1;
    std::uint64_t expired = 0;
    if (read(timer, &expired, sizeof expired) < 0) return 1;
  }
}

// A shown window and a timer each second, the least a Qt desktop program wakes for.
int QtLoop(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("second_waker"));
  window.resize(320, 200);
  window.show();
  QTimer second;
  second.setTimerType(Qt::PreciseTimer);
  second.start(1000);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "bare") == 0) return Bare();
  if (argc == 2 && std::strcmp(argv[1], "qt") == 0) return QtLoop(argc, argv);
  std::fprintf(stderr, "usage: second_waker_app bare|qt\n");
  return 2;
}
