/*
 * Fills one OPENFILENAMEA whose pointers point into the record's own strings and buffer. Either
 * Choose call shows the dialog and then reads the path back from that same buffer.
 */
#include "platform/file_dialog_win.h"

namespace korvana::win {

FileDialogRecord::FileDialogRecord(HWND owner, const std::string& title,
                                   const std::vector<FileFilter>& filters,
                                   const std::string& initialName)
    : title_(title), filters_(FileFilterList(filters)) {
  // copy writes no terminator; the zeroed buffer and the one byte held back keep the name ended,
  // and a longer name is cut off.
  initialName.copy(file_, sizeof file_ - 1);
  record_.lStructSize = sizeof record_;
  record_.hwndOwner = owner;
  record_.lpstrFilter = filters_.c_str();
  record_.nFilterIndex = 1;
  record_.lpstrFile = file_;
  record_.nMaxFile = sizeof file_;
  record_.lpstrTitle = title_.c_str();
  record_.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
}

bool FileDialogRecord::ChooseToOpen(std::string* path) {
  if (!GetOpenFileNameA(&record_)) return false;
  *path = file_;
  return true;
}

bool FileDialogRecord::ChooseToSave(std::string* path) {
  if (!GetSaveFileNameA(&record_)) return false;
  *path = file_;
  return true;
}

}  // namespace korvana::win
