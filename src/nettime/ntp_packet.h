#pragma once
// The Network Time Protocol as Korvana's client speaks it (SNTP: one request
// in client mode, one answer read, RFC 4330 with the NTPv4 packet): the
// request bytes, the checks an answer must pass, and the server's time at the
// answer's arrival. Pure decisions, no sockets.

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvana {

inline constexpr uint16_t kNtpPort = 123;
inline constexpr size_t kNtpPacketSize = 48;  // header without extensions or key

// An NTP timestamp: seconds since 1900-01-01 00:00 UTC in the high 32 bits
// (modulo 2^32, see NtpToUnixMicros), fractions of 2^-32 s in the low 32.
using NtpTimestamp = uint64_t;

// The 48 bytes of a client-mode request (leap indicator 0, version 4, mode
// 3) whose transmit timestamp is `transmit`; every other field is zero. The
// server copies `transmit` into its answer's origin timestamp.
std::array<uint8_t, kNtpPacketSize> BuildNtpRequest(NtpTimestamp transmit);

// Why an answer is refused; kAccepted when it passes every check.
enum class NtpAnswerCheck {
  kAccepted,
  kShort,           // fewer than 48 bytes
  kNotServerMode,   // mode is not 4 (server)
  kWrongOrigin,     // origin timestamp differs from the request's transmit timestamp
  kBadStratum,      // stratum outside 1..15 (0 is a kiss-o'-death message)
  kUnsynchronised,  // leap indicator 3: the server's clock is not synchronised
  kNoTransmitTime,  // transmit timestamp zero
};

// What the client takes from an accepted answer.
struct NtpAnswer {
  NtpTimestamp receive = 0;   // when the server received the request (its clock)
  NtpTimestamp transmit = 0;  // when the server sent the answer (its clock)
  int stratum = 0;            // 1..15
};

// Checks the `length` bytes of an answer to the request sent with transmit
// timestamp `sent`, in the order of NtpAnswerCheck; fills `answer` only when
// accepted.
NtpAnswerCheck ReadNtpAnswer(const uint8_t* data, size_t length, NtpTimestamp sent,
                             NtpAnswer* answer);

// Microseconds since 1970-01-01 00:00 UTC as an NTP timestamp (its seconds
// modulo 2^32: era 0 up to 2036-02-07, then era 1).
NtpTimestamp UnixMicrosToNtp(int64_t unixMicros);
// An NTP timestamp as microseconds since 1970-01-01 00:00 UTC. The era is
// not on the wire: the one that brings the time nearest to
// `pivotUnixMicros` (the PC clock) is taken, so an answer is read correctly
// across 2036-02-07 06:28:16 UTC (era 0 to era 1) while the PC clock is
// within 68 years of it.
int64_t NtpToUnixMicros(NtpTimestamp timestamp, int64_t pivotUnixMicros);

// The server's clock when its answer arrived, in microseconds since
// 1970-01-01 00:00 UTC: its transmit time (read in the era nearest to
// `pivotUnixMicros`) plus half the network delay, the delay being the
// client's `roundTripMicros` (request sent to answer read) less the time the
// server held the request. A negative delay counts as 0.
int64_t NtpArrivalUnixMicros(const NtpAnswer& answer, int64_t roundTripMicros,
                             int64_t pivotUnixMicros);

}  // namespace korvana
