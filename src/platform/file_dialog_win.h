#pragma once
// The common open and save dialogs as every part of the tray program fills
// them: one record with the owner, the title, the filters (the first
// selected), the name field and its buffer; each caller adds its own
// starting folder, default extension and flags before showing it.

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "platform/file_dialog.h"

namespace korvana::win {

class FileDialogRecord {
 public:
  // Room for a long path in UTF-8, where a letter outside ASCII takes two
  // or three bytes.
  static constexpr size_t kPathBytes = 1024;

  FileDialogRecord(HWND owner, const std::string& title, const std::vector<FileFilter>& filters,
                   const std::string& initialName);
  FileDialogRecord(const FileDialogRecord&) = delete;
  FileDialogRecord& operator=(const FileDialogRecord&) = delete;

  // The record itself, for what only one dialog needs.
  OPENFILENAMEA& Fields() { return record_; }

  // Show the dialog; true, with the chosen full path, when the user confirms.
  bool ChooseToOpen(std::string* path);
  bool ChooseToSave(std::string* path);

 private:
  std::string title_;
  std::string filters_;
  char file_[kPathBytes] = {};
  OPENFILENAMEA record_ = {};
};

}  // namespace korvana::win
