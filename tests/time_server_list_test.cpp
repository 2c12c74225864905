/*
 * Tests the stored list of time servers in nettime/time_server_list.h. It covers seeding defaults
 * into the settings file, reading and rewriting the [Time Servers] keys, and the in-memory edits
 * behind adding, removing and moving entries. File cases work on k.ini in a fresh TempFolder per
 * case. WriteReplacesTheWholeList also compares the file's bytes, so key order and CRLF line ends
 * are part of what is checked. The edit functions change the vector in place and return the index
 * to select, or -1 for none.
 */
#include "nettime/time_server_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace korvana {
namespace {

using Hosts = std::vector<std::string>;

// A fresh settings file gets the public hosts; any file of an earlier start
// keeps what it has, servers or none.
TEST(TimeServerList, DefaultsOnlyOnAFirstStart) {
  const Hosts defaults = {"ntp:pool.ntp.org", "ntp:time.cloudflare.com", "ntp:time.google.com",
                          "ntp:time.windows.com"};
  struct Case {
    const char* name;
    const char* ini;  // nullptr: no file yet
    bool seeded;
    Hosts hosts;
  };
  // A file holding only [Options] still counts as a first start. [Calculation Parameters], or any
  // [Time Servers] section, even one with only HostTimeout, marks an earlier start, so nothing is
  // added.
  const Case cases[] = {
      {"no_file", nullptr, true, defaults},
      {"options_only", "[Options]\r\nmessages=2\r\n", true, defaults},
      {"earlier_start_without_servers", "[Calculation Parameters]\r\nLatitude=4101\r\n", false,
       {}},
      {"own_servers_kept", "[Time Servers]\r\nHost3=192.168.1.10\r\n", false, {"192.168.1.10"}},
      {"timeout_only_section", "[Time Servers]\r\nHostTimeout=500\r\n", false, {}},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    // no_file uses File for a path in the folder that is not written, so the file does not exist
    // yet.
    const std::string path = c.ini ? folder.Write("k.ini", c.ini) : folder.File("k.ini");
    EXPECT_EQ(SeedDefaultTimeServers(path), c.seeded) << c.name;
    EXPECT_EQ(ReadTimeServerList(path), c.hosts) << c.name;
  }
}

TEST(TimeServerList, WriteReplacesTheWholeList) {
  struct Case {
    const char* name;
    const char* ini;
    Hosts written;
    Hosts read;        // what is asked afterwards
    const char* file;  // the file's bytes afterwards
  };
  // Written entries go to Host0, Host1 and so on, in list order. Earlier Host keys past the new
  // list stay in the file with empty values. Blank entries are dropped before numbering. MaxHost
  // is raised to the list length when it is smaller, and other keys such as HostTimeout stay in
  // place.
  const Case cases[] = {
      {"reordered",
       "[Time Servers]\r\nHost0=a\r\nHost1=b\r\n",
       {"b", "a"},
       {"b", "a"},
       "[Time Servers]\r\nHost0=b\r\nHost1=a\r\n"},
      {"shorter_list_empties_the_rest",
       "[Time Servers]\r\nHost0=a\r\nHost1=b\r\nHost7=c\r\n",
       {"c"},
       {"c"},
       "[Time Servers]\r\nHost0=c\r\nHost1=\r\nHost7=\r\n"},
      {"blank_entries_left_out",
       "[Time Servers]\r\nHostTimeout=500\r\n",
       {" ", "ntp:127.0.0.1:1123", ""},
       {"ntp:127.0.0.1:1123"},
       "[Time Servers]\r\nHostTimeout=500\r\nHost0=ntp:127.0.0.1:1123\r\n"},
      {"max_host_raised_to_fit",
       "[Time Servers]\r\nMaxHost=1\r\nHost0=a\r\n",
       {"a", "b"},
       {"a", "b"},
       "[Time Servers]\r\nMaxHost=2\r\nHost0=a\r\nHost1=b\r\n"},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    const std::string path = folder.Write("k.ini", c.ini);
    EXPECT_TRUE(WriteTimeServerList(path, c.written)) << c.name;
    EXPECT_EQ(ReadTimeServerList(path), c.read) << c.name;
    // ReadBytes gives the file's exact contents, so the case fails on any change of key order,
    // spacing or line end.
    EXPECT_EQ(testing::ReadBytes(path), c.file) << c.name;
  }
}

TEST(TimeServerList, EditingKeepsTheOrderAndTheSelection) {
  enum Op { kAdd, kRemove, kUp, kDown };
  struct Case {
    const char* name;
    Hosts before;
    Op op;
    int index;         // the selected entry (kRemove, kUp, kDown)
    const char* host;  // kAdd
    Hosts after;
    int selected;
  };
  // Add trims blanks and appends the entry; a duplicate is not added and the existing entry is
  // selected. Remove selects the entry now at the same index, or the one before when the last
  // entry went, and -1 when the list is empty or nothing was selected. Move swaps an entry with
  // its neighbour and the selection follows it; at either end nothing changes.
  const Case cases[] = {
      {"add_trimmed_at_the_end", {"a"}, kAdd, -1, "  ntp:b:1123 ", {"a", "ntp:b:1123"}, 1},
      {"add_blank_adds_nothing", {"a"}, kAdd, -1, " \t", {"a"}, -1},
      {"add_twice_selects_the_first", {"a", "b"}, kAdd, -1, "a", {"a", "b"}, 0},
      {"remove_middle_selects_the_next", {"a", "b", "c"}, kRemove, 1, "", {"a", "c"}, 1},
      {"remove_last_selects_the_one_before", {"a", "b"}, kRemove, 1, "", {"a"}, 0},
      {"remove_only_one", {"a"}, kRemove, 0, "", {}, -1},
      {"remove_nothing_selected", {"a"}, kRemove, -1, "", {"a"}, -1},
      {"up", {"a", "b", "c"}, kUp, 2, "", {"a", "c", "b"}, 1},
      {"up_at_the_top_stays", {"a", "b"}, kUp, 0, "", {"a", "b"}, 0},
      {"down", {"a", "b", "c"}, kDown, 0, "", {"b", "a", "c"}, 1},
      {"down_at_the_bottom_stays", {"a", "b"}, kDown, 1, "", {"a", "b"}, 1},
  };
  for (const Case& c : cases) {
    Hosts hosts = c.before;
    // -2 differs from every expected selection, so a case whose operation never assigned it fails.
    int selected = -2;
    switch (c.op) {
      case kAdd: selected = AddTimeServer(hosts, c.host); break;
      case kRemove: selected = RemoveTimeServer(hosts, c.index); break;
      case kUp: selected = MoveTimeServer(hosts, c.index, -1); break;
      case kDown: selected = MoveTimeServer(hosts, c.index, +1); break;
    }
    EXPECT_EQ(hosts, c.after) << c.name;
    EXPECT_EQ(selected, c.selected) << c.name;
  }
}

}  // namespace
}  // namespace korvana
