/*
 * Tests the pure pieces of the time client in nettime/time_protocol.h and the reading of its
 * settings. These cover mapping a 32-bit server seconds count onto Unix time, parsing raw answers,
 * resolving host text, filtering senders and formatting user texts. Settings come from the [Time
 * Servers] section of an ini file written into a TempFolder. No network is used: host lookup goes
 * through FakeLookup, which records each name asked in g_lookedUp. The last answer case shows that
 * ReadTimeAnswer picks the same era as ServerValueToUnixSeconds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "nettime/time_protocol.h"
#include "temp_folder.h"

namespace korvana {
namespace {

// One case: serverValue, read against the PC clock pcSeconds, must give unixSeconds.
struct ServerValueCase {
  const char* name;
  uint32_t serverValue;  // seconds since 1900 UTC, modulo 2^32
  int64_t pcSeconds;     // the PC clock, seconds since 1970 UTC
  int64_t unixSeconds;   // N
};

// Expected values from a separate search over the eras -3..3 for the one
// nearest the PC clock.
TEST(TimeProtocol, ServerValueIsReadInTheEraNearestThePcClock) {
  // The 32-bit count overflows 2^32 seconds after its origin: 4294967296 - 2208988800 (the value
  // of the Unix epoch, as epoch_1970 shows) = 2085978496 seconds after 1970.
  constexpr int64_t kNewYear2024 = 1704067200;
  constexpr int64_t kWrap2036 = 2085978496;  // 2036-02-07 06:28:16 UTC
  // For 1000000000 the candidates are -1208988800 (era 0) and 3085978496 (era 1); from the 2024
  // clock these lie 2913056000 and 1381911296 seconds away, so era 1 wins. With the PC 6 s before
  // the wrap, value 4 reads as 4 s after it.
  const ServerValueCase cases[] = {
      {"new_year_2024", 3913056000u, kNewYear2024, 1704067200},
      {"epoch_1970", 2208988800u, 0, 0},
      {"1931_value_near_2024_is_2067", 1000000000u, kNewYear2024, 3085978496},
      {"1931_value_near_1931", 1000000000u, -1208988800, -1208988800},
      {"last_value_of_era_0", 0xFFFFFFFFu, kWrap2036, 2085978495},
      {"value_0_at_the_wrap", 0u, kWrap2036, kWrap2036},
      {"value_0_near_2024_is_2036", 0u, kNewYear2024, kWrap2036},
      {"value_0_near_1950_is_1900", 0u, -631152000, -2208988800},
      {"value_4_just_before_the_wrap", 4u, kWrap2036 - 6, kWrap2036 + 4},
  };
  for (const ServerValueCase& c : cases) {
    EXPECT_EQ(ServerValueToUnixSeconds(c.serverValue, c.pcSeconds), c.unixSeconds) << c.name;
  }
}

// unixSeconds is checked only when answered is true.
struct AnswerCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool answered;
  int64_t unixSeconds;
};

// The first four bytes are read as a big-endian count, and any later bytes are ignored. Fewer than
// four bytes return false. 0x3B9ACA00 (1000000000), read against the 2024 clock, gives the era-1
// value from the test above.
TEST(TimeProtocol, AnswersShorterThanFourBytesAreNoAnswer) {
  // 3913056000 = 0xE93C7F00
  const AnswerCase cases[] = {
      {"four_bytes_big_endian", {0xE9, 0x3C, 0x7F, 0x00}, true, 1704067200},
      {"longer_answer_reads_first_four", {0xE9, 0x3C, 0x7F, 0x01, 0xFF, 0xFF}, true, 1704067201},
      {"three_bytes", {0xE9, 0x3C, 0x7F}, false, 0},
      {"one_byte", {0xE9}, false, 0},
      {"empty", {}, false, 0},
      {"1931_value_in_the_nearest_era", {0x3B, 0x9A, 0xCA, 0x00}, true, 3085978496},
  };
  for (const AnswerCase& c : cases) {
    // seconds is checked only for answered cases, so what ReadTimeAnswer leaves in it on refusal
    // is not tested.
    int64_t seconds = -1;
    EXPECT_EQ(ReadTimeAnswer(c.bytes.data(), c.bytes.size(), 1704067200, &seconds), c.answered)
        << c.name;
    if (c.answered) {
      EXPECT_EQ(seconds, c.unixSeconds) << c.name;
    }
  }
}

// FakeLookup takes only the name, so its record of calls lives in this global; each resolve case
// clears it first.
std::vector<std::string> g_lookedUp;

// Only "time.example" resolves; every other name gives kNoAddress.
Ipv4Address FakeLookup(const std::string& name) {
  g_lookedUp.push_back(name);
  return name == "time.example" ? 0x0A000005u : kNoAddress;
}

struct ResolveCase {
  const char* name;
  std::string text;
  Ipv4Address address;
  bool looksUpName;
};

TEST(TimeProtocol, ResolveHostRules) {
  const ResolveCase cases[] = {
      {"empty_gives_0", "", kNoAddress, false},
      {"broadcast", "255.255.255.255", kBroadcastAddress, false},
      {"dotted_loopback", "127.0.0.1", 0x7F000001u, false},
      {"dotted_private", "192.168.10.200", 0xC0A80AC8u, false},
      {"part_of_255_is_an_address", "192.168.1.255", 0xC0A801FFu, false},
      {"name_found", "time.example", 0x0A000005u, true},
      {"name_not_found", "no.such.host", kNoAddress, true},
      {"part_over_255_is_a_name", "256.1.1.1", kNoAddress, true},
      {"three_parts_is_a_name", "10.1.2", kNoAddress, true},
      {"trailing_blank_is_a_name", "127.0.0.1 ", kNoAddress, true},
      {"leading_zero_is_a_name", "127.0.0.010", kNoAddress, true},
      {"zero_parts", "0.0.0.0", kNoAddress, false},
  };
  for (const ResolveCase& c : cases) {
    g_lookedUp.clear();
    EXPECT_EQ(ResolveHost(c.text, FakeLookup), c.address) << c.name;
    // looksUpName is compared with whether FakeLookup was called at all, not with how often.
    EXPECT_EQ(!g_lookedUp.empty(), c.looksUpName) << c.name;
  }
}

// An answer passes only from port 37, the port asked. It must also come from the asked address,
// unless the request went to the broadcast address, which accepts any sender.
TEST(TimeProtocol, OnlyTheAskedHostMayAnswerUnlessBroadcast) {
  struct Case {
    const char* name;
    Ipv4Address destination, sender;
    uint16_t senderPort;  // the request went to port 37
    bool accepted;
  };
  const Case cases[] = {
      {"asked_host", 0x7F000001u, 0x7F000001u, 37, true},
      {"foreign_sender", 0x7F000001u, 0x7F000002u, 37, false},
      {"asked_host_other_port", 0x7F000001u, 0x7F000001u, 123, false},
      {"broadcast_takes_anyone", kBroadcastAddress, 0xC0A80001u, 37, true},
      {"broadcast_other_port", kBroadcastAddress, 0xC0A80001u, 1037, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptsSender(c.destination, 37, c.sender, c.senderPort), c.accepted) << c.name;
  }
}

// FormatTimeReport prints the network time above the PC time. A drift of zero gives a different
// message with no question; a nonzero drift of either sign asks to fix the clock.
TEST(TimeProtocol, ReportAndDriftTexts) {
  const ClockFields net{2024, 1, 1, 0, 0, 0};
  const ClockFields pc{2024, 1, 1, 0, 0, 5};
  EXPECT_EQ(FormatTimeReport(net, pc),
            "Net Time :  01/01/2024     00:00:00\n"
            "PC  Time :  01/01/2024     00:00:05\n");
  struct Case {
    const char* name;
    int64_t drift;
    const char* text;
  };
  const Case cases[] = {
      {"pc_5_s_fast", 5, "\nYour PC's clock has  5 seconds drift !\nDo you want to fix it ?\n"},
      {"pc_5_s_slow", -5, "\nYour PC's clock has  -5 seconds drift !\nDo you want to fix it ?\n"},
      {"clocks_agree", 0, "\nYour PC's clock needs no correction...\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDriftText(c.drift), c.text) << c.name;
  EXPECT_EQ(FormatHostCaption(0x7F000001u), "Host Address : 127.0.0.1");
  EXPECT_EQ(FormatHostCaption(kBroadcastAddress), "Host Address : 255.255.255.255");
}

// HostKeyText appends the decimal index to "Host". ClampHostTimeout keeps waits within 0..32767,
// the largest signed 16-bit value, so 40000 becomes 32767 and -1 becomes 0.
TEST(TimeProtocol, HostKeysAndWaitLimits) {
  EXPECT_EQ(HostKeyText(0), "Host0");
  EXPECT_EQ(HostKeyText(98), "Host98");
  struct Case {
    const char* name;
    int ms, clamped;
  };
  const Case cases[] = {{"no_wait", 0, 0},           {"default", 2000, 2000},
                        {"largest", 32767, 32767},   {"over_16_bits", 40000, 32767},
                        {"negative", -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(ClampHostTimeout(c.ms), c.clamped) << c.name;
}

// A HostTimeout that is no number waits the default, not nothing; a huge
// one waits the longest.
TEST(TimeServerSettings, HostTimeoutText) {
  struct Case {
    const char* name;
    const char* line;  // the key's line, or none
    int waitMs;
  };
  // Blanks around the value and a leading plus are accepted. Trailing letters make it no number,
  // which gives the 2000 ms default. Values past 32 bits still clamp to 32767 rather than
  // wrapping, and negatives clamp to 0.
  const Case cases[] = {
      {"no_key", "", 2000},
      {"empty", "HostTimeout=\r\n", 2000},
      {"letters", "HostTimeout=abc\r\n", 2000},
      {"digits_then_letters", "HostTimeout=12abc\r\n", 2000},
      {"beyond_32_bits", "HostTimeout=2147483648\r\n", 32767},
      {"twenty_digits", "HostTimeout=99999999999999999999\r\n", 32767},
      {"blanks_around", "HostTimeout= 1500 \r\n", 1500},
      {"plus_sign", "HostTimeout=+700\r\n", 700},
      {"negative", "HostTimeout=-5\r\n", 0},
      {"zero", "HostTimeout=0\r\n", 0},
  };
  // Each case writes k.ini again into the same folder and reads it back at once.
  testing::TempFolder folder;
  for (const Case& c : cases) {
    const std::string path =
        folder.Write("k.ini", std::string("[Time Servers]\r\n") + c.line + "Host0=x\r\n");
    EXPECT_EQ(ReadTimeServerSettings(path).hostTimeoutMs, c.waitMs) << c.name;
  }
}

// A file without [Time Servers] gives MaxHost 99, a 2000 ms wait and no hosts.
TEST(TimeServerSettings, DefaultsWithoutTheSection) {
  testing::TempFolder folder;
  const TimeServerSettings s =
      ReadTimeServerSettings(folder.Write("k.ini", "[Options]\r\nx=1\r\n"));
  EXPECT_EQ(s.maxHost, 99);
  EXPECT_EQ(s.hostTimeoutMs, 2000);
  EXPECT_TRUE(s.hosts.empty());
}

TEST(TimeServerSettings, HostKeysBelowMaxHostInOrder) {
  testing::TempFolder folder;
  const std::string path = folder.Write("k.ini",
                                        "[Time Servers]\r\n"
                                        "MaxHost=4\r\n"
                                        "HostTimeout=40000\r\n"
                                        "Host3=third.example\r\n"
                                        "Host0=\r\n"
                                        " host1 = 127.0.0.1\r\n"
                                        "Host01=not-a-key-text\r\n"
                                        "Host4=beyond.maxhost\r\n"
                                        "Host2=255.255.255.255\r\n");
  const TimeServerSettings s = ReadTimeServerSettings(path);
  EXPECT_EQ(s.maxHost, 4);
  EXPECT_EQ(s.hostTimeoutMs, 32767);
  ASSERT_EQ(s.hosts.size(), 3u);
  EXPECT_EQ(s.hosts[0].index, 1);
  // The stored key is the canonical "Host1", not the " host1 " written in the file.
  EXPECT_EQ(s.hosts[0].key, "Host1");
  EXPECT_EQ(s.hosts[0].value, "127.0.0.1");
  EXPECT_EQ(s.hosts[1].value, "255.255.255.255");
  EXPECT_EQ(s.hosts[2].value, "third.example");
}

// A key holds a host when "Host%d" writes its name: Host0 and any digits
// (9 too), no leading zero, below the default MaxHost of 99.
TEST(TimeServerSettings, KeyNamesThatHoldAHost) {
  struct Case {
    const char* name;
    const char* key;
    int index;  // -1: no host
  };
  // Host99 holds no host because the index must stay below the default MaxHost of 99; Host09 fails
  // because "Host%d" never writes a leading zero.
  const Case cases[] = {
      {"host0", "Host0", 0},
      {"host9", "Host9", 9},
      {"host90", "host90", 90},
      {"host98_below_max_host", "HOST98", 98},
      {"host99_at_max_host", "Host99", -1},
      {"leading_zero", "Host09", -1},
      {"no_digits", "Host", -1},
      {"sign", "Host-1", -1},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    const std::string path =
        folder.Write("k.ini", std::string("[Time Servers]\r\n") + c.key + "=x.example\r\n");
    const TimeServerSettings s = ReadTimeServerSettings(path);
    if (c.index < 0) {
      EXPECT_TRUE(s.hosts.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(s.hosts.size(), 1u) << c.name;
    EXPECT_EQ(s.hosts[0].index, c.index) << c.name;
    EXPECT_EQ(s.hosts[0].value, "x.example") << c.name;
  }
}

// With MaxHost at the int maximum, the one key present at 2147483646, the largest index below it,
// must still be found, and nothing else may appear.
TEST(TimeServerSettings, HugeMaxHostReadsOnlyPresentKeys) {
  testing::TempFolder folder;
  const std::string path = folder.Write(
      "k.ini", "[Time Servers]\r\nMaxHost=2147483647\r\nHost2147483646=last.example\r\n");
  const TimeServerSettings s = ReadTimeServerSettings(path);
  ASSERT_EQ(s.hosts.size(), 1u);
  EXPECT_EQ(s.hosts[0].index, 2147483646);
  EXPECT_EQ(s.hosts[0].value, "last.example");
}

}  // namespace
}  // namespace korvana
