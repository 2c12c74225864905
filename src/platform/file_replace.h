#pragma once
// Whole-file reads and all-or-nothing replacement of a file's contents.

#include <cstddef>
#include <functional>
#include <string>

namespace korvana {

enum class FileReadResult { kRead, kMissing, kUnreadable };

// Reads the whole file as bytes. kMissing when nothing exists at `path`;
// kUnreadable when something exists but cannot be read (a folder, no access).
FileReadResult ReadWholeFile(const std::string& path, std::string* bytes);

// Reads the file a block at a time, handing each block to `take` in order
// (it returns false to stop early), so that memory does not grow with the
// file. The same results as ReadWholeFile.
FileReadResult ReadFileBlocks(const std::string& path,
                              const std::function<bool(const char* bytes, size_t size)>& take);

// Gives the file at `path` exactly `bytes`, or leaves it as it was: the bytes
// go to a new file beside it, which then takes its place. Fails (returning
// false, nothing changed) when the file is read-only, when its folder is
// missing or not writable, or when the disk refuses the bytes. A file that
// is replaced keeps its permissions, and its owner and group where the
// process may give them; a link is followed to its target. Nothing but a
// regular file is ever replaced (a device or folder makes it fail).
bool ReplaceFileContents(const std::string& path, const std::string& bytes);

// How a streamed replacement ended; the file at the path is unchanged unless
// it is kReplaced.
enum class FileReplaceResult {
  kReplaced,
  kNotCreated,    // the new file could not be made (read-only file or folder, no folder)
  kWriteFailed,   // the disk refused bytes
  kNotCommitted,  // the new file could not be flushed or put in the old one's place
  kGivenUp,       // `produce` gave up
};
// Takes the bytes `produce` hands to `write` a block at a time, so that a
// long file need not be held in memory.
using FileBlockWriter = std::function<bool(const char* bytes, size_t size)>;

// ReplaceFileContents for bytes made on the way: `produce` calls `write`
// for each block and returns false to give up (its own read failed, say),
// or true when all is written. `write` returns false once the disk refuses
// bytes; `produce` should then stop. On failure *errorNumber (when given)
// receives the error as an errno value (EACCES, ENOENT, ENOSPC, ...; EIO
// when there is no better one); after kGivenUp it is left alone.
FileReplaceResult ReplaceFileStreamed(const std::string& path,
                                      const std::function<bool(const FileBlockWriter&)>& produce,
                                      int* errorNumber = nullptr);

}  // namespace korvana
