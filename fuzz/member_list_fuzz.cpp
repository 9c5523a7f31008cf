// A member list reads without fault, and what is written from its rows reads back as them.
#include "fuzz_check.h"
#include "run/multi_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pendulix;
  const std::vector<int> rows = ReadMemberList(fuzz::Text(data, size));
  std::vector<int> usable;
  for (int row : rows) {
    if (row >= 0) usable.push_back(row);
  }
  FUZZ_CHECK(ReadMemberList(WriteMemberList(usable)) == usable);
  return 0;
}
