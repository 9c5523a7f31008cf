// Any bytes as a data file: what a load gave is what the save wrote (slot for slot, read back as
// the same text), loading that again changes nothing the repairs of a load do not change, and
// the backup holds the bytes that were replaced.
#include <QFile>

#include "fuzz_check.h"
#include "fuzz_world.h"
#include "store/data_file.h"
#include "store/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pendulix;
  fuzz::World world;
  Context& context = world.context;
  const QString path = world.Folder() + QStringLiteral("Event.dat");
  const QByteArray bytes = fuzz::Bytes(data, size);
  {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }
  LoadEventFile(context);
  RefreshRowCount(context);
  FUZZ_CHECK(context.table.Count() >= 1);
  const std::vector<Row> loaded = context.table.rows;
  FUZZ_CHECK(SaveEventFile(context));
  QFile backup(path + QStringLiteral(".bak"));
  FUZZ_CHECK(backup.open(QIODevice::ReadOnly) && backup.readAll() == bytes);
  QFile saved(path);
  FUZZ_CHECK(saved.open(QIODevice::ReadOnly));
  const QStringList lines = SplitLines(DecodeText(saved.readAll()));
  FUZZ_CHECK(lines.size() == static_cast<qsizetype>(loaded.size()) * kSlotCount);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i] == loaded[i / kSlotCount][i % kSlotCount]);
  }
  LoadEventFile(context);
  std::vector<Row> repaired = loaded;
  context.table.rows.swap(repaired);
  NormaliseEventTable(context);
  context.table.rows.swap(repaired);
  FUZZ_CHECK(context.table.rows == repaired);
  return 0;
}
