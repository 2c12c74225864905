/*
 * Joins the filters into the list that ends in a double NUL; an empty vector gives a single NUL.
 */
#include "platform/file_dialog.h"

namespace korvana {

std::string FileFilterList(const std::vector<FileFilter>& filters) {
  std::string list;
  for (const FileFilter& filter : filters) {
    list += filter.name;
    list.push_back('\0');
    list += filter.pattern;
    list.push_back('\0');
  }
  list.push_back('\0');
  return list;
}

}  // namespace korvana
