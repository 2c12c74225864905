/*
 * Splits a remembered calendar file into the folder and name the save dialog proposes, and picks
 * how a finished export is announced for a given message mode.
 */
#include "shell/export_location.h"

#include "shell/program_state.h"

namespace korvana {

ProposedFile ProposeCalendarFile(const std::string& remembered, const std::string& documents,
                                 const std::string& defaultName) {
  const size_t slash = remembered.find_last_of("\\/");
  // A separator at the start or end, as in "/a.ics" or "C:\dir\", falls back to Documents;
  // "C:\dir\a.ics" splits at index 6 into "C:\dir" and "a.ics".
  if (slash == std::string::npos || slash == 0 || slash + 1 == remembered.size()) {
    return {documents, defaultName};
  }
  return {remembered.substr(0, slash), remembered.substr(slash + 1)};
}

ExportNotice ExportNoticeFor(int messageMode) {
  if (messageMode == kMessagesNone) return ExportNotice::kNone;
  if (messageMode == kMessagesBalloon) return ExportNotice::kBalloon;
  return ExportNotice::kBoxWithOpen;
}

}  // namespace korvana
