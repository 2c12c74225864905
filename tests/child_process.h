#pragma once
// Runs a check in a child process under limits of its own (address space,
// file size), so that the limits never reach the test program. POSIX only.

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace korvana::testing {

// Allows the calling (child) process `extraBytes` of address space beyond
// what it has now.
inline void LimitAddressSpace(uint64_t extraBytes) {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  const rlim_t limit = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + extraBytes;
  const rlimit bound = {limit, limit};
  setrlimit(RLIMIT_AS, &bound);
}

// Forks; the child calls `limit`, then `check`, and exits 0 when it holds.
// Empty when the check held, else what went wrong.
inline std::string FailureInChild(const std::function<void()>& limit,
                                  const std::function<bool()>& check) {
  const pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    limit();
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return "waitpid failed";
  if (!WIFEXITED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return WEXITSTATUS(status) == 0 ? "" : "the check failed";
}

}  // namespace korvana::testing
#endif
