#include "platform/program_folders_win.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace korvana::win {

namespace {

std::string KnownFolder(int csidl) {
  char folder[MAX_PATH] = "";
  if (SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) return "";
  return folder;
}

// Whether a file can be made in the folder: a trial file of this process's
// own name, gone again when closed. (The folder's attributes say nothing:
// the read-only bit of a folder is not about its files, and the access
// rights decide. GetTempFileName is no test either: Wine's returns a name
// even when it could not make the file.)
bool FolderIsWritable(const std::string& folder) {
  const std::string trial =
      folder + "korvana-trial-" + std::to_string(GetCurrentProcessId()) + ".tmp";
  HANDLE file = CreateFileA(trial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

std::string DocumentsFolder() { return KnownFolder(CSIDL_PERSONAL); }

bool MakeFolder(const std::string& folder) {
  if (CreateDirectoryA(folder.c_str(), nullptr)) return true;
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

ProgramFolders HostProgramFolders(const std::string& program, const std::string& iniName) {
  const ProgramFolders folders = ChooseProgramFolders(
      program, FolderIsWritable(program), KnownFolder(CSIDL_LOCAL_APPDATA), DocumentsFolder());
  if (folders.settings != program && MakeFolder(folders.settings)) {
    // Fails, and changes nothing, when the user's copy is there already.
    CopyFileA((program + iniName).c_str(), (folders.settings + iniName).c_str(), TRUE);
  }
  return folders;
}

}  // namespace korvana::win
