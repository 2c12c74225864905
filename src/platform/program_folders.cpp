/*
 * Chooses where settings and reports go: the program's folder when it is writable, or else Korvana
 * folders under the user's application data and Documents.
 */
#include "platform/program_folders.h"

namespace korvana {

namespace {

bool EndsInSeparator(const std::string& folder) {
  return !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
}

// `parent`\Korvana\ with the parent's own kind of separator ("" for none).
std::string UserFolder(const std::string& parent) {
  if (parent.empty()) return "";
  // A parent containing any backslash gets backslashes; for example, C:\Data gives
  // C:\Data\Korvana\.
  const char separator = parent.find('\\') != std::string::npos ? '\\' : '/';
  std::string folder = parent;
  if (!EndsInSeparator(folder)) folder.push_back(separator);
  return folder + kUserFolderName + separator;
}

}  // namespace

ProgramFolders ChooseProgramFolders(const std::string& program, bool writable,
                                    const std::string& localAppData,
                                    const std::string& documents) {
  ProgramFolders folders{program, program, true};
  if (writable) return folders;
  const std::string settings = UserFolder(localAppData);
  const std::string reports = UserFolder(documents);
  if (!settings.empty()) folders.settings = settings;
  // Without Documents, the reports follow the settings, which may still be the program's folder.
  folders.reports = !reports.empty() ? reports : folders.settings;
  // True when both fall back to the program's folder, as when the system names neither user
  // folder.
  folders.besideProgram = folders.settings == program && folders.reports == program;
  return folders;
}

}  // namespace korvana
