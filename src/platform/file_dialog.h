#pragma once
// The standard open-file dialog.

#include <string>
#include <vector>

namespace korvana {

struct FileFilter {
  std::string name;     // e.g. "WAV Files"
  std::string pattern;  // e.g. "*.wav"
};

// The filters as the common file dialogs take them: each name and pattern
// ended by a NUL, the list by one more.
std::string FileFilterList(const std::vector<FileFilter>& filters);

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // Shows the dialog owned by the main window, the first filter selected,
  // the name field starting with `initialName`. True, with the chosen full
  // path, when the user confirms; false when cancelled.
  virtual bool ChooseFileToOpen(const std::string& title, const std::vector<FileFilter>& filters,
                                const std::string& initialName, std::string* chosenPath) = 0;
};

}  // namespace korvana
