/*
 * Reads files and replaces them on Windows. ReadFileBlocks rejects folders and reads 64 KiB
 * blocks. ReplaceFileStreamed takes the full path and refuses folders and read-only files. It
 * writes through produce to a file named with ".new" appended, flushes it, and moves it over the
 * target. Windows error codes go through ErrnoOf, so callers get errno values as they do from the
 * POSIX form.
 */
#include "platform/file_replace.h"

#include <windows.h>

#include <cerrno>
#include <vector>

namespace korvana {

FileReadResult ReadFileBlocks(const std::string& path,
                              const std::function<bool(const char* bytes, size_t size)>& take) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // A missing file and a missing folder on the way both count as nothing there.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? FileReadResult::kMissing
               : FileReadResult::kUnreadable;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileReadResult::kUnreadable;
  // Sharing both read and write lets the open succeed while other programs hold the file open for
  // either.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FileReadResult::kUnreadable;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      CloseHandle(file);
      return FileReadResult::kUnreadable;
    }
    if (got == 0) break;
    // When take returns false, reading ends but the result is still kRead.
    if (!take(buffer, got)) break;
  }
  CloseHandle(file);
  return FileReadResult::kRead;
}

namespace {

// The errno value nearest to a Windows error, for the messages that show
// the runtime's text of it.
int ErrnoOf(DWORD error) {
  // Sharing and lock violations count as EACCES, because another process holds the file; any code
  // not listed becomes EIO.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
}

}  // namespace

FileReplaceResult ReplaceFileStreamed(const std::string& path,
                                      const std::function<bool(const FileBlockWriter&)>& produce,
                                      int* errorNumber) {
  auto failed = [errorNumber](FileReplaceResult result, int error) {
    // Unlike the POSIX form, this stores error as given; each call here passes a nonzero errno
    // value.
    if (errorNumber != nullptr) *errorNumber = error;
    return result;
  };
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  // A zero length means failure; a length of MAX_PATH or more is the size the buffer would have
  // needed, so the path did not fit.
  if (length == 0 || length >= MAX_PATH) return failed(FileReplaceResult::kNotCreated, ENAMETOOLONG);
  const DWORD attributes = GetFileAttributesA(full);
  // A missing file passes these checks, since its attributes are INVALID_FILE_ATTRIBUTES, and it
  // will be created.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return failed(FileReplaceResult::kNotCreated, EISDIR);
  // A read-only target is refused before any temporary file is made.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return failed(FileReplaceResult::kNotCreated, EACCES);

  // The temporary has a fixed name, so CREATE_ALWAYS overwrites any file of that name, and share
  // mode 0 keeps other openers out while it is written.
  const std::string temp = std::string(full) + ".new";
  HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return failed(FileReplaceResult::kNotCreated, ErrnoOf(GetLastError()));
  DWORD writeError = 0;
  const bool produced = produce([file, &writeError](const char* bytes, size_t size) {
    if (writeError != 0) return false;
    while (size > 0) {
      // WriteFile takes a DWORD count, so a block over 1 GiB goes in 1 GiB pieces; for example,
      // 3.5 GiB is written as 1 + 1 + 1 + 0.5.
      const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
      DWORD written = 0;
      // A short write also counts as a failure.
      if (!WriteFile(file, bytes, chunk, &written, nullptr) || written != chunk) {
        // When GetLastError gives 0, ERROR_WRITE_FAULT is used, so writeError is never 0 after a
        // failure.
        writeError = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
        return false;
      }
      bytes += chunk;
      size -= chunk;
    }
    return true;
  });
  FileReplaceResult result = FileReplaceResult::kReplaced;
  int error = 0;
  if (writeError != 0) {
    result = FileReplaceResult::kWriteFailed;
    error = ErrnoOf(writeError);
  } else if (!produced) {
    result = FileReplaceResult::kGivenUp;
  } else if (!FlushFileBuffers(file)) {
    result = FileReplaceResult::kNotCommitted;
    error = ErrnoOf(GetLastError());
  }
  // The handle was opened without sharing, so it is closed before MoveFileEx moves the file.
  CloseHandle(file);
  // MOVEFILE_WRITE_THROUGH makes the call return only once the move has been written to disk.
  if (result == FileReplaceResult::kReplaced &&
      !MoveFileExA(temp.c_str(), full, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    result = FileReplaceResult::kNotCommitted;
    error = ErrnoOf(GetLastError());
  }
  if (result == FileReplaceResult::kReplaced) return result;
  // The temporary is deleted on every failure, and kGivenUp leaves the error number untouched.
  DeleteFileA(temp.c_str());
  return result == FileReplaceResult::kGivenUp ? result : failed(result, error);
}

}  // namespace korvana
