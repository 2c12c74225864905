/*
 * Keeps the "Time Servers" section as an ordered list of host texts: defaults are seeded on a
 * first start, the asked hosts are read back through ReadTimeServerSettings, and an edited list is
 * written as Host0, Host1 and so on. The editor changes its vector in memory with the add, remove
 * and move functions, each giving the index to select, then hands it to WriteTimeServerList.
 */
#include "nettime/time_server_list.h"

#include "nettime/time_protocol.h"
#include "settings/ini_file.h"
#include "settings/schema.h"

namespace korvana {

const char* const kDefaultTimeServers[4] = {
    "ntp:pool.ntp.org",
    "ntp:time.cloudflare.com",
    "ntp:time.google.com",
    "ntp:time.windows.com",
};

bool SeedDefaultTimeServers(const std::string& iniPath) {
  if (IniSectionHasKeys(iniPath, kCalcSection)) return false;
  if (IniSectionHasKeys(iniPath, kTimeServersSection)) return false;
  int index = 0;
  for (const char* host : kDefaultTimeServers) {
    // A failed write returns false at once, so the section may hold only some of the defaults.
    if (!WriteIniString(iniPath, kTimeServersSection, HostKeyText(index++), host)) return false;
  }
  return true;
}

std::vector<std::string> ReadTimeServerList(const std::string& iniPath) {
  std::vector<std::string> hosts;
  for (const TimeServerHost& host : ReadTimeServerSettings(iniPath).hosts) {
    hosts.push_back(host.value);
  }
  return hosts;
}

bool WriteTimeServerList(const std::string& iniPath, const std::vector<std::string>& hosts) {
  // Keys beyond MaxHost are never asked, so the list must fit below it.
  std::vector<std::string> kept;
  for (const std::string& host : hosts) {
    if (host.find_first_not_of(" \t") != std::string::npos) kept.push_back(host);
  }
  // MaxHost is only ever raised: 5 kept hosts with MaxHost 3 first write MaxHost 5, so that Host3
  // and Host4 are read back.
  const int maxHost = ReadTimeServerSettings(iniPath).maxHost;
  if (static_cast<int>(kept.size()) > maxHost &&
      !WriteIniInt(iniPath, kTimeServersSection, kMaxHostKey, static_cast<int>(kept.size()))) {
    return false;
  }
  int index = 0;
  for (const std::string& host : kept) {
    if (!WriteIniString(iniPath, kTimeServersSection, HostKeyText(index++), host)) return false;
  }
  // Older keys past the new end are emptied (an empty key is skipped).
  for (const TimeServerHost& old : ReadTimeServerSettings(iniPath).hosts) {
    if (old.index >= index && !WriteIniString(iniPath, kTimeServersSection, old.key, "")) {
      return false;
    }
  }
  return true;
}

int AddTimeServer(std::vector<std::string>& hosts, const std::string& host) {
  const size_t begin = host.find_first_not_of(" \t");
  if (begin == std::string::npos) return -1;
  // The match below is exact and case-sensitive, so "Pool" and "pool" are both kept.
  const std::string trimmed = host.substr(begin, host.find_last_not_of(" \t") - begin + 1);
  for (size_t i = 0; i < hosts.size(); ++i) {
    if (hosts[i] == trimmed) return static_cast<int>(i);
  }
  hosts.push_back(trimmed);
  return static_cast<int>(hosts.size()) - 1;
}

int RemoveTimeServer(std::vector<std::string>& hosts, int index) {
  if (index < 0 || index >= static_cast<int>(hosts.size())) return -1;
  hosts.erase(hosts.begin() + index);
  if (hosts.empty()) return -1;
  // Removing index 2 of 3 leaves 2 entries, so index 1, the one before it, is selected.
  return index < static_cast<int>(hosts.size()) ? index : index - 1;
}

int MoveTimeServer(std::vector<std::string>& hosts, int index, int step) {
  const int count = static_cast<int>(hosts.size());
  if (index < 0 || index >= count) return -1;
  int target = index + step;
  if (target < 0) target = 0;
  // A step past either end is clamped: index 0 with step -1 stays at 0.
  if (target >= count) target = count - 1;
  const std::string moved = hosts[index];
  hosts.erase(hosts.begin() + index);
  hosts.insert(hosts.begin() + target, moved);
  return target;
}

}  // namespace korvana
