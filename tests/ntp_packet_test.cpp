// The NTP client's decisions: the request, the checks on an answer, the
// timestamps and the half-delay correction, and "ntp:" host values. Expected
// values are worked from the packet layout of RFC 4330 / RFC 5905.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "nettime/ntp_packet.h"
#include "nettime/time_protocol.h"

namespace korvana {
namespace {

// Microseconds per second; all Unix times here are in microseconds.
constexpr int64_t kMicros = 1000000;
constexpr int64_t kNewYear2024 = 1704067200;  // 2024-01-01 00:00:00 UTC
// 3913056000 = 0xE93C7F00 seconds since 1900, and half a second.
constexpr NtpTimestamp kNewYear2024AndAHalf = 0xE93C7F0080000000u;
// The request's transmit time, which a good answer must echo back as its origin timestamp.
constexpr NtpTimestamp kSent = 0xE93C7EFF12345678u;

// Writes the 64-bit timestamp big-endian: the byte at `at` takes the top eight bits (shift 56),
// the byte at `at + 7` the lowest.
void PutTimestamp(std::vector<uint8_t>& packet, size_t at, NtpTimestamp value) {
  for (int i = 0; i < 8; ++i) packet[at + i] = static_cast<uint8_t>(value >> (56 - 8 * i));
}

// A good answer to a request sent with `kSent`: no leap warning, version 4,
// server mode, stratum 2.
std::vector<uint8_t> GoodAnswer() {
  // A 48-byte header: origin at byte 24, receive at 32, transmit at 40.
  std::vector<uint8_t> packet(48, 0);
  packet[0] = 0x24;
  packet[1] = 2;
  PutTimestamp(packet, 24, kSent);
  // The low 32 bits are the fraction, 2^32 per second, so 0x40000000 is 2^30 / 2^32 = 0.25 s.
  PutTimestamp(packet, 32, kNewYear2024AndAHalf - 0x40000000u);  // received 0.25 s before sending
  PutTimestamp(packet, 40, kNewYear2024AndAHalf);
  return packet;
}

TEST(NtpPacket, RequestIsClientModeVersion4WithTheTransmitTime) {
  // The request is all zero except the first byte and the transmit time, which is written
  // big-endian, so 0x0102030405060708 fills bytes 40 to 47 with 1 to 8.
  const std::array<uint8_t, kNtpPacketSize> request = BuildNtpRequest(0x0102030405060708u);
  std::array<uint8_t, kNtpPacketSize> expected{};
  expected[0] = 0x23;  // leap 0, version 4, mode 3
  for (int i = 0; i < 8; ++i) expected[40 + i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(request, expected);
}

TEST(NtpPacket, AnswerChecks) {
  struct Case {
    const char* name;
    size_t at;      // byte to change (ignored when value < 0)
    int value;      // its new value
    size_t length;  // bytes given
    NtpAnswerCheck check;
  };
  // The first byte holds leap (2 bits), version (3) and mode (3): 0x1C is version 3 in server
  // mode, 0x64 sets leap 1, 0xE4 sets leap 3 (unsynchronised), and 0x23, 0x25 and 0x21 are modes
  // 3, 5 and 1. kSent ends in 0x78, so 0x79 changes only the origin's lowest bit. Strata 1 to 15
  // pass, while 0 and 16 are rejected.
  const Case cases[] = {
      {"good", 0, -1, 48, NtpAnswerCheck::kAccepted},
      {"with_a_key_and_digest", 0, -1, 68, NtpAnswerCheck::kAccepted},
      {"version_3_server", 0, 0x1C, 48, NtpAnswerCheck::kAccepted},
      {"leap_second_warning", 0, 0x64, 48, NtpAnswerCheck::kAccepted},
      {"stratum_15", 1, 15, 48, NtpAnswerCheck::kAccepted},
      {"short_packet", 0, -1, 47, NtpAnswerCheck::kShort},
      {"empty", 0, -1, 0, NtpAnswerCheck::kShort},
      {"client_mode_echo", 0, 0x23, 48, NtpAnswerCheck::kNotServerMode},
      {"broadcast_mode", 0, 0x25, 48, NtpAnswerCheck::kNotServerMode},
      {"symmetric_active", 0, 0x21, 48, NtpAnswerCheck::kNotServerMode},
      {"origin_last_bit", 31, 0x79, 48, NtpAnswerCheck::kWrongOrigin},
      {"origin_first_byte", 24, 0x00, 48, NtpAnswerCheck::kWrongOrigin},
      {"stratum_0_kiss_of_death", 1, 0, 48, NtpAnswerCheck::kBadStratum},
      {"stratum_16", 1, 16, 48, NtpAnswerCheck::kBadStratum},
      {"unsynchronised", 0, 0xE4, 48, NtpAnswerCheck::kUnsynchronised},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> packet = GoodAnswer();
    // The buffer always holds 68 bytes, so the 68-byte case has key and digest bytes to read;
    // shorter cases simply pass a smaller length.
    packet.resize(68, 0);
    if (c.value >= 0) packet[c.at] = static_cast<uint8_t>(c.value);
    NtpAnswer answer;
    EXPECT_EQ(ReadNtpAnswer(packet.data(), c.length, kSent, &answer), c.check) << c.name;
    if (c.check == NtpAnswerCheck::kAccepted) {
      // An accepted answer carries the transmit and receive timestamps exactly as written.
      EXPECT_EQ(answer.transmit, kNewYear2024AndAHalf) << c.name;
      EXPECT_EQ(answer.receive, kNewYear2024AndAHalf - 0x40000000u) << c.name;
    }
  }
  std::vector<uint8_t> noTime = GoodAnswer();
  // A zero transmit time is its own failure, checked apart from the one-byte changes above.
  PutTimestamp(noTime, 40, 0);
  NtpAnswer answer;
  EXPECT_EQ(ReadNtpAnswer(noTime.data(), noTime.size(), kSent, &answer),
            NtpAnswerCheck::kNoTransmitTime);
  // A null buffer is expected to count as a short answer.
  EXPECT_EQ(ReadNtpAnswer(nullptr, 48, kSent, &answer), NtpAnswerCheck::kShort);
}

TEST(NtpPacket, TimestampsAndEras) {
  constexpr int64_t kPc2024 = kNewYear2024 * kMicros;
  // The PC clock only chooses the era; 1950 and 2090 sit on either side of the 2036 wrap.
  constexpr int64_t kPc1950 = -631152000 * kMicros;  // 1950-01-01
  constexpr int64_t kPc2090 = 3786912000 * kMicros;  // 2090-01-01
  struct Case {
    const char* name;
    int64_t unixMicros;
    NtpTimestamp ntp;
    int64_t pcMicros;  // the PC clock the era is chosen by
  };
  // NTP seconds count from 1900, 2208988800 s before the Unix epoch. NtpToUnixMicros places the
  // 32-bit seconds in the era nearest the PC clock: near 1950, 0 is 1900, while near 2024 it is
  // 2036-02-07 (2^32 - 2208988800 = 2085978496). Near 2090, 0x7FFFFFFF reads as era 1 (2085978496
  // + 2147483647 = 4233462143) and 0xFFFFFFFF as era 0.
  const Case cases[] = {
      {"unix_epoch", 0, 0x83AA7E8000000000u, kPc2024},
      {"quarter_second_before_the_epoch", -250000, 0x83AA7E7FC0000000u, kPc2024},  // 2208988799.75
      {"new_year_2024_and_a_half", kNewYear2024 * kMicros + 500000, kNewYear2024AndAHalf, kPc2024},
      {"quarter_second", kNewYear2024 * kMicros + 250000, 0xE93C7F0040000000u, kPc2024},
      // 1968-01-20 03:14:08 is nearer 2024 than 2104-02-26 is.
      {"era_0_first_of_range", -61505152 * kMicros, 0x8000000000000000u, kPc2024},
      {"era_1_begins", 2085978496 * kMicros, 0, kPc2024},  // 2036-02-07 06:28:16
      {"era_1_one_second_on", 2085978497 * kMicros, 0x0000000100000000u, kPc2024},
      {"era_0_begins_near_1950", -2208988800 * kMicros, 0, kPc1950},  // 1900-01-01
      {"last_second_of_era_1_near_2090", 4233462143 * kMicros, 0x7FFFFFFF00000000u, kPc2090},
      {"just_before_the_wrap_near_2090", 2085978495 * kMicros, 0xFFFFFFFF00000000u, kPc2090},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnixMicrosToNtp(c.unixMicros), c.ntp) << c.name;
    EXPECT_EQ(NtpToUnixMicros(c.ntp, c.pcMicros), c.unixMicros) << c.name;
  }
  // Any microsecond survives the trip there and back.
  for (const int64_t micros : {int64_t{1}, int64_t{999999}, int64_t{123457}}) {
    // The fraction has more than 4000 steps per microsecond, and each of these microseconds must
    // come back unchanged.
    EXPECT_EQ(NtpToUnixMicros(UnixMicrosToNtp(kNewYear2024 * kMicros + micros), kPc2024),
              kNewYear2024 * kMicros + micros);
  }
}

TEST(NtpPacket, ArrivalIsTransmitTimePlusHalfTheDelay) {
  // A quarter second as a fraction of 2^32.
  constexpr NtpTimestamp kQuarterSecond = 0x40000000u;
  constexpr int64_t kSentAt = kNewYear2024 * kMicros + 500000;  // 00:00:00.5
  struct Case {
    const char* name;
    NtpTimestamp receive;
    int64_t roundTripMicros;
    int64_t arrival;  // microseconds since 1970
  };
  // Arrival is the transmit time plus half the network delay, where the delay is the round trip
  // minus the server's hold (transmit - receive). With a 0.25 s hold and a 2.25 s round trip, the
  // delay is 2 s, so arrival is 1 s after sending. A missing or later receive time counts as no
  // hold. A hold longer than the round trip gives a delay of 0, yet an hour's hold is ignored
  // outright.
  const Case cases[] = {
      {"held_quarter_second_delay_2_s", kNewYear2024AndAHalf - kQuarterSecond, 2250000,
       kSentAt + 1000000},
      {"no_receive_time_delay_0_9_s", 0, 900000, kSentAt + 450000},
      {"no_receive_time_delay_1_1_s", 0, 1100000, kSentAt + 550000},
      {"hold_longer_than_round_trip", kNewYear2024AndAHalf - kQuarterSecond, 100000,
       kSentAt},  // delay taken as 0
      {"receive_after_transmit_ignored", kNewYear2024AndAHalf + (NtpTimestamp{1} << 32), 2000000,
       kSentAt + 1000000},
      // Held 2.5 s of a 3.4 s round trip: arrived 0.45 s after sending.
      {"held_two_and_a_half_seconds", kNewYear2024AndAHalf - 10 * kQuarterSecond, 3400000,
       kSentAt + 450000},
      {"hold_of_an_hour_ignored", kNewYear2024AndAHalf - (NtpTimestamp{3600} << 32), 2000000,
       kSentAt + 1000000},  // delay taken as 2 s
  };
  for (const Case& c : cases) {
    NtpAnswer answer;
    answer.transmit = kNewYear2024AndAHalf;
    answer.receive = c.receive;
    answer.stratum = 2;
    // The third argument is the PC clock that picks the era of the transmit time.
    EXPECT_EQ(NtpArrivalUnixMicros(answer, c.roundTripMicros, kNewYear2024 * kMicros), c.arrival)
        << c.name;
  }
  // Sent in 2036 just after the wrap, read by a PC still before it.
  NtpAnswer afterTheWrap;
  afterTheWrap.transmit = 0x0000000280000000u;  // 06:28:18.5 in era 1
  // Seconds 2 plus a half in era 1 is 2085978496 + 2.5 = 2085978498.5, and era 1 is chosen because
  // the PC, six seconds before the wrap, is nearer it; half of the 1000 µs round trip adds 500.
  EXPECT_EQ(NtpArrivalUnixMicros(afterTheWrap, 1000, 2085978490 * kMicros),
            2085978498 * kMicros + 500000 + 500);
}

TEST(NtpPacket, HostValues) {
  struct Case {
    const char* name;
    const char* value;
    bool readable;
    TimeServerProtocol protocol;
    const char* host;
    uint16_t port;
  };
  // Plain values keep the Time Protocol and the default port passed in; an "ntp:" prefix in any
  // case switches to NTP on port 123 unless a port follows.
  constexpr auto kTp = TimeServerProtocol::kTimeProtocol;
  constexpr auto kNtp = TimeServerProtocol::kNtp;
  // An NTP port must be plain decimal digits from 1 to 65535, with leading zeros allowed, after a
  // non-empty host and a single colon; anything else is unreadable.
  const Case cases[] = {
      {"plain_name", "time.example", true, kTp, "time.example", 3737},
      {"plain_address", "127.0.0.1", true, kTp, "127.0.0.1", 3737},
      {"plain_broadcast", "255.255.255.255", true, kTp, "255.255.255.255", 3737},
      {"plain_name_starting_ntp", "ntpserver.example", true, kTp, "ntpserver.example", 3737},
      {"ntp_default_port", "ntp:pool.example", true, kNtp, "pool.example", 123},
      {"ntp_with_port_any_case", "NTP:127.0.0.1:12323", true, kNtp, "127.0.0.1", 12323},
      {"ntp_highest_port", "ntp:h:65535", true, kNtp, "h", 65535},
      {"ntp_port_with_leading_zero", "ntp:h:0123", true, kNtp, "h", 123},
      {"ntp_port_starting_with_9", "ntp:h:9999", true, kNtp, "h", 9999},
      {"ntp_without_host", "ntp:", false, kTp, "", 0},
      {"ntp_port_without_host", "ntp::123", false, kTp, "", 0},
      {"ntp_empty_port", "ntp:h:", false, kTp, "", 0},
      {"ntp_port_0", "ntp:h:0", false, kTp, "", 0},
      {"ntp_port_too_large", "ntp:h:65536", false, kTp, "", 0},
      {"ntp_port_not_decimal", "ntp:h:12a", false, kTp, "", 0},
      {"ntp_port_signed", "ntp:h:+123", false, kTp, "", 0},
      {"ntp_two_ports", "ntp:h:1:2", false, kTp, "", 0},
  };
  for (const Case& c : cases) {
    TimeServerAddress server;
    // 3737 is the default for plain hosts only, and fields of unreadable values are not checked.
    ASSERT_EQ(ParseTimeServerHost(c.value, 3737, &server), c.readable) << c.name;
    if (!c.readable) continue;
    EXPECT_EQ(server.protocol, c.protocol) << c.name;
    EXPECT_EQ(server.host, c.host) << c.name;
    EXPECT_EQ(server.port, c.port) << c.name;
  }
}

}  // namespace
}  // namespace korvana
