// Any bytes as the settings file: every number read is in its range, a write and a read give the
// same settings, and a second write gives the same bytes as the first.
#include <QFile>

#include "fuzz_check.h"
#include "fuzz_world.h"
#include "store/settings_file.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pendulix;
  fuzz::World world;
  Context& context = world.context;
  const QByteArray bytes = fuzz::Bytes(data, size);
  {
    QFile file(context.SettingsFile());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }
  GetSetup(context);
  const Settings& s = context.settings;
  FUZZ_CHECK(s.check_freq >= 100 && s.check_freq <= 1000);
  FUZZ_CHECK(s.window_style.size() <= 127 && s.error_message.size() <= 127);
  FUZZ_CHECK(WriteSetup(context));
  const QByteArray first = ReadAll(context.SettingsFile());
  const Settings before = s;
  GetSetup(context);
  FUZZ_CHECK(context.settings.window_style == before.window_style);
  FUZZ_CHECK(context.settings.data_file_name == before.data_file_name);
  FUZZ_CHECK(context.settings.check_freq == before.check_freq);
  FUZZ_CHECK(context.settings.event_sort == before.event_sort);
  FUZZ_CHECK(WriteSetup(context));
  FUZZ_CHECK(ReadAll(context.SettingsFile()) == first);
  return 0;
}
