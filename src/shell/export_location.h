#pragma once
// Where "Export to Calendar" proposes to save, and how it tells the user
// where it wrote: the decisions, without the dialogs.

#include <string>

namespace korvana {

// The "Options" key that remembers the last file the user chose.
inline constexpr char kCalendarFileKey[] = "Calendar File";

struct ProposedFile {
  std::string folder;  // where the save dialog opens
  std::string name;    // the name it proposes
};

// The remembered file (a full Windows or POSIX path) split into its folder
// and name; without one, or with one that names no folder, the user's
// Documents folder and `defaultName`.
ProposedFile ProposeCalendarFile(const std::string& remembered, const std::string& documents,
                                 const std::string& defaultName);

// How the user hears of a finished export, by the message mode (0 none,
// 1 balloon, 2 box; anything else as a box): the box also offers to open it.
enum class ExportNotice { kNone, kBalloon, kBoxWithOpen };
ExportNotice ExportNoticeFor(int messageMode);

}  // namespace korvana
