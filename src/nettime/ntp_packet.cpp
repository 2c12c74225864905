#include "nettime/ntp_packet.h"

#include "nettime/time_protocol.h"

namespace korvana {
namespace {

constexpr uint8_t kClientFirstByte = 0x23;  // leap 0, version 4, mode 3 (client)
constexpr int kServerMode = 4;
constexpr int kLeapUnsynchronised = 3;
constexpr int kMaxStratum = 15;
constexpr size_t kOriginOffset = 24;
constexpr size_t kReceiveOffset = 32;
constexpr size_t kTransmitOffset = 40;

// Seconds from 1900-01-01 (era 0 of NTP) to 1970-01-01, both 00:00 UTC.
constexpr int64_t kNtpEpochOffsetSeconds = 2208988800;
constexpr int64_t kMicrosPerSecond = 1000000;

NtpTimestamp ReadTimestamp(const uint8_t* at) {
  NtpTimestamp value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | at[i];
  return value;
}

// How long the server held the request, on its own clock: transmit less
// receive time. A server that leaves the receive time out, or gives one after
// its transmit time or an hour before it, held it for no time we can use.
int64_t ServerHoldMicros(const NtpAnswer& answer) {
  constexpr uint64_t kMaxHoldSeconds = 3600;
  const uint64_t held = answer.transmit - answer.receive;
  if (answer.receive == 0 || held >= (kMaxHoldSeconds << 32)) return 0;
  return static_cast<int64_t>((held >> 32) * kMicrosPerSecond +
                              (((held & 0xFFFFFFFFu) * kMicrosPerSecond) >> 32));
}

}  // namespace

std::array<uint8_t, kNtpPacketSize> BuildNtpRequest(NtpTimestamp transmit) {
  std::array<uint8_t, kNtpPacketSize> packet{};
  packet[0] = kClientFirstByte;
  for (int i = 0; i < 8; ++i) {
    packet[kTransmitOffset + i] = static_cast<uint8_t>(transmit >> (56 - 8 * i));
  }
  return packet;
}

NtpAnswerCheck ReadNtpAnswer(const uint8_t* data, size_t length, NtpTimestamp sent,
                             NtpAnswer* answer) {
  if (data == nullptr || length < kNtpPacketSize) return NtpAnswerCheck::kShort;
  const int leap = data[0] >> 6;
  const int mode = data[0] & 0x07;
  const int stratum = data[1];
  if (mode != kServerMode) return NtpAnswerCheck::kNotServerMode;
  if (ReadTimestamp(data + kOriginOffset) != sent) return NtpAnswerCheck::kWrongOrigin;
  if (stratum < 1 || stratum > kMaxStratum) return NtpAnswerCheck::kBadStratum;
  if (leap == kLeapUnsynchronised) return NtpAnswerCheck::kUnsynchronised;
  const NtpTimestamp transmit = ReadTimestamp(data + kTransmitOffset);
  if (transmit == 0) return NtpAnswerCheck::kNoTransmitTime;
  answer->receive = ReadTimestamp(data + kReceiveOffset);
  answer->transmit = transmit;
  answer->stratum = stratum;
  return NtpAnswerCheck::kAccepted;
}

NtpTimestamp UnixMicrosToNtp(int64_t unixMicros) {
  int64_t seconds = unixMicros / kMicrosPerSecond;
  int64_t micros = unixMicros % kMicrosPerSecond;
  if (micros < 0) {
    micros += kMicrosPerSecond;
    --seconds;
  }
  const auto wire = static_cast<uint64_t>(seconds + kNtpEpochOffsetSeconds) & 0xFFFFFFFFu;
  // Rounded up, so that reading it back gives the same microsecond.
  const uint64_t fraction = ((static_cast<uint64_t>(micros) << 32) + kMicrosPerSecond - 1) /
                            kMicrosPerSecond;
  return (wire << 32) | fraction;
}

int64_t NtpToUnixMicros(NtpTimestamp timestamp, int64_t pivotUnixMicros) {
  int64_t pivotSeconds = pivotUnixMicros / kMicrosPerSecond;
  if (pivotUnixMicros % kMicrosPerSecond < 0) --pivotSeconds;
  const int64_t seconds =
      ServerValueToUnixSeconds(static_cast<uint32_t>(timestamp >> 32), pivotSeconds);
  const int64_t micros =
      static_cast<int64_t>(((timestamp & 0xFFFFFFFFu) * kMicrosPerSecond) >> 32);
  return seconds * kMicrosPerSecond + micros;
}

int64_t NtpArrivalUnixMicros(const NtpAnswer& answer, int64_t roundTripMicros,
                             int64_t pivotUnixMicros) {
  int64_t delay = roundTripMicros - ServerHoldMicros(answer);
  if (delay < 0) delay = 0;
  return NtpToUnixMicros(answer.transmit, pivotUnixMicros) + delay / 2;
}

}  // namespace korvana
