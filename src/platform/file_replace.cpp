/*
 * Both helpers wrap the streamed forms: a read appends every block, and a replacement hands over
 * the whole string as one block, with any failure becoming false.
 */
#include "platform/file_replace.h"

namespace korvana {

FileReadResult ReadWholeFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  return ReadFileBlocks(path, [bytes](const char* block, size_t size) {
    bytes->append(block, size);
    return true;
  });
}

bool ReplaceFileContents(const std::string& path, const std::string& bytes) {
  return ReplaceFileStreamed(path, [&bytes](const FileBlockWriter& write) {
           return write(bytes.data(), bytes.size());
         }) == FileReplaceResult::kReplaced;
}

}  // namespace korvana
