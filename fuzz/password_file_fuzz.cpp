// Any bytes as the password file: ten values come out, and writing them and reading again gives
// the same row.
#include "fuzz_check.h"
#include "protect/password_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pendulix;
  const PasswordFileContent content = ParsePasswordFile(fuzz::Bytes(data, size));
  FUZZ_CHECK(content.row.size() == 10);
  const PasswordFileContent back = ParsePasswordFile(PasswordFileBytes(content.row));
  FUZZ_CHECK(back.whole && back.row == content.row);
  return 0;
}
