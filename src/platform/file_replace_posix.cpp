/*
 * Reads files and replaces them all at once on POSIX. ReadFileBlocks checks that the path is a
 * regular file, then reads 64 KiB blocks until the end, an error, or the callback stops it.
 * ReplaceFileStreamed resolves a link and checks the target, then makes a unique temporary file
 * beside it. It lets produce write through WriteAll, then sets the mode, syncs, closes and renames
 * the temporary over the target. On any failure after mkstemp it unlinks the temporary and leaves
 * the target as it was.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace korvana {

FileReadResult ReadFileBlocks(const std::string& path,
                              const std::function<bool(const char* bytes, size_t size)>& take) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    // ENOTDIR means a component of the path is a file, so nothing can exist there; other errors,
    // such as EACCES, count as unreadable.
    return errno == ENOENT || errno == ENOTDIR ? FileReadResult::kMissing
                                               : FileReadResult::kUnreadable;
  }
  if (!S_ISREG(info.st_mode)) return FileReadResult::kUnreadable;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileReadResult::kUnreadable;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A read interrupted by a signal is retried, not reported.
      if (errno == EINTR) continue;
      close(fd);
      return FileReadResult::kUnreadable;
    }
    if (n == 0) break;
    // When take stops early, the result is still kRead.
    if (!take(buffer, static_cast<size_t>(n))) break;
  }
  close(fd);
  return FileReadResult::kRead;
}

namespace {

// write may take fewer bytes than asked, so this loops until all are written or an error other
// than EINTR occurs.
bool WriteAll(int fd, const char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FileReplaceResult ReplaceFileStreamed(const std::string& path,
                                      const std::function<bool(const FileBlockWriter&)>& produce,
                                      int* errorNumber) {
  auto failed = [errorNumber](FileReplaceResult result, int error) {
    // A failure with errno 0 still reports EIO, so the caller always gets a nonzero number.
    if (errorNumber != nullptr) *errorNumber = error != 0 ? error : EIO;
    return result;
  };
  std::string target = path;
  struct stat info;
  mode_t mode = 0;
  bool replacing = false;
  // lstat sees the link itself; realpath follows the whole chain, so the rename replaces the
  // target and not the link.
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr)
      return failed(FileReplaceResult::kNotCreated, errno);
    target = resolved;
  }
  if (stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode))
      return failed(FileReplaceResult::kNotCreated, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    // NOTE: root may write anything, so the permission bits are asked
    // directly: a file nobody may write is read-only, as on Windows.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(target.c_str(), W_OK) != 0)
      return failed(FileReplaceResult::kNotCreated, EACCES);
    // Keeps the permission bits, including the set-id and sticky bits, for the new file.
    mode = info.st_mode & 07777;
    replacing = true;
  } else {
    // umask can only be read by setting it, so it is put back at once; for example, umask 022
    // gives mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }

  std::vector<char> temp(target.begin(), target.end());
  const char suffix[] = ".new-XXXXXX";
  // sizeof suffix counts the NUL, so the vector holds a C string in which mkstemp replaces the six
  // Xs.
  temp.insert(temp.end(), suffix, suffix + sizeof suffix);
  const int fd = mkstemp(temp.data());
  if (fd < 0) return failed(FileReplaceResult::kNotCreated, errno);
  // The new file keeps the old one's owner and group where it may (root
  // may; others may keep a group they belong to); a failure there is no
  // reason to refuse the write. The mode is set after the owner, which
  // would clear set-id bits.
  const bool ownerKept = !replacing || fchown(fd, info.st_uid, info.st_gid) == 0 ||
                         fchown(fd, static_cast<uid_t>(-1), info.st_gid) == 0;
  (void)ownerKept;
  int writeError = 0;
  const bool produced = produce([fd, &writeError](const char* bytes, size_t size) {
    // After one failure, every later block is refused too.
    if (writeError != 0) return false;
    if (WriteAll(fd, bytes, size)) return true;
    writeError = errno != 0 ? errno : EIO;
    return false;
  });
  FileReplaceResult result = FileReplaceResult::kReplaced;
  int error = 0;
  if (writeError != 0) {
    result = FileReplaceResult::kWriteFailed;
    error = writeError;
  } else if (!produced) {
    result = FileReplaceResult::kGivenUp;
  } else if (fchmod(fd, mode) != 0 || fsync(fd) != 0) {
    result = FileReplaceResult::kNotCommitted;
    error = errno;
  }
  // A close error counts only when nothing failed earlier, so the first error is the one kept.
  if (close(fd) != 0 && result == FileReplaceResult::kReplaced) {
    result = FileReplaceResult::kNotCommitted;
    error = errno;
  }
  if (result == FileReplaceResult::kReplaced && rename(temp.data(), target.c_str()) != 0) {
    result = FileReplaceResult::kNotCommitted;
    error = errno;
  }
  if (result == FileReplaceResult::kReplaced) return result;
  // The temporary is removed on every failure path.
  unlink(temp.data());
  return result == FileReplaceResult::kGivenUp ? result : failed(result, error);
}

}  // namespace korvana
