/*
 * Lets a test turn clock setting into lines appended to a file, and tells the caller whether the
 * line was written.
 */
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "platform/wall_clock.h"

namespace korvana {

bool RecordClockRequestInstead(int64_t unixMilliseconds, bool* recorded) {
  const char* path = std::getenv(kClockRecordVariable);
  if (path == nullptr || path[0] == '\0') return false;
  std::FILE* file = std::fopen(path, "a");
  *recorded = file != nullptr && std::fprintf(file, "set %" PRId64 "\n", unixMilliseconds) > 0;
  if (file != nullptr && std::fclose(file) != 0) *recorded = false;
  return true;
}

}  // namespace korvana
