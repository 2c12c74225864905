#pragma once
// The list of time servers as a person sees it: the hosts a fresh settings
// file starts with, and the whole list read and written in order (the
// "Time Servers…" editor of the Options dialog).

#include <string>
#include <vector>

namespace korvana {

// Public NTP services run for anyone's use; a fresh settings file lists
// them so that the clock check works out of the box.
extern const char* const kDefaultTimeServers[4];

// On a first start (the "Calculation Parameters" section holds no key yet)
// writes kDefaultTimeServers as Host0.. into a "Time Servers" section that
// holds no key. A file that already has its servers, or a settings file of
// an earlier start without any, is left alone. True when it wrote.
bool SeedDefaultTimeServers(const std::string& iniPath);

// The values of the host keys that are asked, in the order they are asked.
std::vector<std::string> ReadTimeServerList(const std::string& iniPath);

// Writes `hosts` as Host0, Host1, ... and empties every other host key the
// section holds, so that the list asked is exactly `hosts`; blank entries
// are left out. False when the file could not be written.
bool WriteTimeServerList(const std::string& iniPath, const std::vector<std::string>& hosts);

// Editing the list in the editor; each returns the index of the entry to
// select afterwards (-1 for none).
// Appends `host` with its surrounding blanks removed; -1 (and nothing
// added) when it is blank. A host already listed is selected, not added twice.
int AddTimeServer(std::vector<std::string>& hosts, const std::string& host);
// Removes the entry at `index`; the entry that took its place, else the
// one before it, is selected. Out of range: nothing changes, -1.
int RemoveTimeServer(std::vector<std::string>& hosts, int index);
// Moves the entry at `index` by `step` places (-1 up, +1 down), held within
// the list; the moved entry stays selected.
int MoveTimeServer(std::vector<std::string>& hosts, int index, int step);

}  // namespace korvana
