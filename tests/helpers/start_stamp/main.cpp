// Records the moment it was started, for measuring how late a launch is. The clock is read
// before anything else.
#include <time.h>

#include <cstdio>

int main(int argc, char** argv) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (argc < 2) {
    std::fprintf(stderr, "usage: start_stamp_app FILE\n");
    return 2;
  }
  // Written beside the file and renamed: whoever polls for it never reads half a line.
  char part[4096];
  if (std::snprintf(part, sizeof part, "%s.part", argv[1]) >= static_cast<int>(sizeof part)) {
    return 1;
  }
  std::FILE* out = std::fopen(part, "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
  if (std::fclose(out) != 0) return 1;
  return std::rename(part, argv[1]) == 0 ? 0 : 1;
}
