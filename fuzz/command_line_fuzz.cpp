// Arguments (the input split at NUL bytes, as argv is) never fault; the data file is an argument
// ending in ".dat" and lands in the settings as an absolute path of the file system.
#include "app/command_line.h"
#include "fuzz_check.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pendulix;
  QStringList arguments;
  for (const QByteArray& piece : fuzz::Bytes(data, size).split('\0')) {
    arguments << QString::fromLocal8Bit(piece);
  }
  const CommandLine cl = ParseArguments(arguments);
  FUZZ_CHECK(cl.data_file.isEmpty() || cl.data_file.endsWith(".dat", Qt::CaseInsensitive));
  FUZZ_CHECK(cl.startup.exit_delay >= -32768 && cl.startup.exit_delay <= 32767);
  fuzz::World world;
  ParseCommandLine(world.context, cl, QStringLiteral("/start"));
  const Settings& s = world.context.settings;
  if (!cl.data_file.isEmpty()) {
    FUZZ_CHECK(s.data_file_path.startsWith(u'/'));
    FUZZ_CHECK(s.data_file_path.endsWith(u'/'));
    FUZZ_CHECK(!s.data_file_name.contains(u'/'));
  }
  return 0;
}
