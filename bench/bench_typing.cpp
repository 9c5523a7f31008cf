// Typing throughput into a real X client: the key probe window, which records every key it
// receives. Each round types a 1,000-character text and waits until the probe has all of it; a
// lost or reordered character fails the run. Needs an X display with a window manager
// (scripts/xsession).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <random>

#include "desktop/x11/xtest_typist.h"
#include "support/wait_until.h"

// X11 headers last: their macros would break the Qt headers above.
#include <X11/Xlib.h>

namespace {

constexpr int kLength = 1000;

QString TextToType() {
  const QString chars = QStringLiteral(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:!?-_/\\\"'@#$&*=<>|");
  std::mt19937 random(7);
  QString text;
  for (int i = 0; i < kLength; ++i) text += chars[random() % chars.size()];
  return text;
}

// The characters the probe has received, in order.
QString Received(const QString& file) {
  QFile log(file);
  if (!log.open(QIODevice::ReadOnly)) return {};
  QString out;
  for (const QByteArray& line : log.readAll().split('\n')) {
    QList<QByteArray> fields = line.split('\t');
    if (fields.size() < 3 || fields[0] != "press") continue;
    for (const QByteArray& hex : fields[2].split(' ')) {
      if (hex.isEmpty()) continue;
      char32_t c = hex.toUInt(nullptr, 16);
      out += QString::fromUcs4(&c, 1);
    }
  }
  return out;
}

void BM_TypeIntoKeyProbe(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    state.SkipWithError("no X display");
    return;
  }
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("keys.log"));
  QProcess probe;
  probe.start(QStringLiteral(PENDULIX_HELPERS_DIR "/key_probe_app"),
              {QStringLiteral("bench typing"), file});
  auto ready = [&file] {
    QFile log(file);
    return log.open(QIODevice::ReadOnly) && log.readAll().contains("ready\n");
  };
  if (!pendulix::testing::WaitUntil(ready, 15000, 1)) {
    state.SkipWithError("the key probe did not get the focus");
    XCloseDisplay(display);
    return;
  }
  const QString text = TextToType();
  pendulix::XTestTypist typist(display);
  QString expected;
  for (auto _ : state) {
    expected += text;
    typist.Type(text);
    if (!pendulix::testing::WaitUntil([&] { return Received(file).size() >= expected.size(); },
                                      30000, 1) ||
        Received(file) != expected) {
      state.SkipWithError("characters were lost or reordered");
      break;
    }
  }
  state.counters["chars_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kLength, benchmark::Counter::kIsRate);
  probe.kill();
  probe.waitForFinished(5000);
  XCloseDisplay(display);
}
BENCHMARK(BM_TypeIntoKeyProbe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The fixed cost of one piece (reading the server's state and map, letting go of modifiers,
// the final sync): one key into whatever has the focus.
void BM_TypeOneKeyPiece(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    state.SkipWithError("no X display");
    return;
  }
  pendulix::XTestTypist typist(display);
  for (auto _ : state) typist.Type(QStringLiteral("{SCROLLLOCK}"));
  XCloseDisplay(display);
}
BENCHMARK(BM_TypeOneKeyPiece)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

}  // namespace
