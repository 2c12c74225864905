// libFuzzer target: the datagrams a time client may receive, Time Protocol
// and NTP. The input is a script of datagrams (sender, bytes) that a fake
// socket delivers with the client's own acceptance rule, run through a whole
// clock correction with a fake clock; also the answer readers, the NTP
// timestamps and the host-text rules on raw bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "nettime/clock_correction.h"
#include "nettime/ntp_packet.h"
#include "nettime/time_protocol.h"
#include "nettime_fakes.h"

namespace {

using korvana::Ipv4Address;

struct Datagram {
  Ipv4Address sender;
  std::vector<uint8_t> bytes;
  bool echoOrigin;  // an NTP answer made for the request: its origin is the request's time
  bool fromAskedPort;  // sent from the port the request went to
};

class ScriptTransport final : public korvana::TimeTransport {
 public:
  explicit ScriptTransport(std::deque<Datagram> queue) : queue_(std::move(queue)) {}
  bool Open(int) override { return true; }
  bool Alive() override { return true; }
  Ipv4Address Resolve(const std::string& host) override {
    return korvana::ResolveHost(host, nullptr);
  }
  bool Send(Ipv4Address destination, uint16_t port, const uint8_t* request,
            size_t length) override {
    destination_ = destination;
    port_ = port;
    request_.assign(request, request + length);
    return true;
  }
  size_t Receive(uint8_t* buffer, size_t size) override {
    while (!queue_.empty()) {
      Datagram d = std::move(queue_.front());
      queue_.pop_front();
      if (!korvana::AcceptsSender(destination_, port_, d.sender, d.fromAskedPort ? port_ : 7)) {
        continue;
      }
      if (d.echoOrigin && d.bytes.size() >= 32 && request_.size() == korvana::kNtpPacketSize) {
        std::memcpy(d.bytes.data() + 24, request_.data() + 40, 8);
      }
      const size_t n = d.bytes.size() < size ? d.bytes.size() : size;
      if (n > 0) std::memcpy(buffer, d.bytes.data(), n);
      return n;
    }
    return 0;
  }

 private:
  std::deque<Datagram> queue_;
  Ipv4Address destination_ = korvana::kNoAddress;
  uint16_t port_ = 0;
  std::vector<uint8_t> request_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The whole input as one answer, read near a PC clock of its last 4 bytes
  // (seconds after 1970), and as a host text.
  int64_t pivot = 0;
  for (size_t i = size >= 4 ? size - 4 : 0; i < size; ++i) pivot = (pivot << 8) | data[i];
  int64_t seconds = -1;
  if (korvana::ReadTimeAnswer(data, size, pivot, &seconds) != (size >= 4)) std::abort();
  if (size >= 4 && (seconds < pivot - 0x80000000LL || seconds >= pivot + 0x80000000LL)) {
    std::abort();  // the era nearest the PC clock: within 2^31 s of it
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  korvana::Ipv4Address address = 0;
  if (korvana::ParseDottedAddress(text, &address) && korvana::DottedAddress(address) != text) {
    std::abort();  // a dotted address is read back exactly as written
  }

  korvana::TimeServerAddress server;
  if (korvana::ParseTimeServerHost(text, 37, &server) &&
      server.protocol == korvana::TimeServerProtocol::kNtp &&
      (server.host.empty() || server.host.find(':') != std::string::npos || server.port == 0)) {
    std::abort();  // an "ntp:" value is read to a host without a port, and a port
  }

  // The whole input as an NTP answer to a request sent with its first 8 bytes
  // as transmit time.
  korvana::NtpTimestamp sent = 0;
  for (size_t i = 0; i < 8 && i < size; ++i) sent = (sent << 8) | data[i];
  korvana::NtpAnswer answer;
  if (korvana::ReadNtpAnswer(data, size, sent, &answer) == korvana::NtpAnswerCheck::kAccepted) {
    if (size < korvana::kNtpPacketSize || (data[0] & 7) != 4 || data[1] < 1 || data[1] > 15 ||
        (data[0] >> 6) == 3 || answer.transmit == 0) {
      std::abort();
    }
    // Any delay the client can measure (its wait is at most 32767 ms).
    const int64_t pivotMicros = pivot * 1000000;
    const int64_t arrival = korvana::NtpArrivalUnixMicros(
        answer, static_cast<int64_t>(sent % 32768000000u), pivotMicros);
    const int64_t transmit = korvana::NtpToUnixMicros(answer.transmit, pivotMicros);
    if (arrival < transmit || arrival > transmit + 16384000000) std::abort();
  }
  const int64_t micros = static_cast<int64_t>(sent % (int64_t{1} << 52)) - (int64_t{1} << 51);
  if (korvana::NtpToUnixMicros(korvana::UnixMicrosToNtp(micros), micros) != micros) {
    std::abort();  // read near itself, any time comes back to the microsecond
  }

  // A script: 8 bytes of PC clock, a byte that chooses the protocol (bit 0:
  // the hosts are "ntp:" hosts), then datagrams of [sender octet][length]
  // [bytes]; a sender octet with its top bit set makes an NTP answer to the
  // request (its origin timestamp is the request's), with bit 6 set one sent
  // from another port than the one asked.
  if (size < 9) return 0;
  int64_t startMs = 0;
  std::memcpy(&startMs, data, 8);
  startMs %= int64_t{1} << 45;  // about a thousand years either side of 1970
  const bool ntp = (data[8] & 1) != 0;
  std::deque<Datagram> queue;
  for (size_t at = 9; at + 2 <= size;) {
    Datagram d;
    d.sender = 0x0A000000u | (data[at] & 0x3Fu);  // 10.0.0.<octet>
    d.echoOrigin = (data[at] & 0x80u) != 0;
    d.fromAskedPort = (data[at] & 0x40u) == 0;
    const size_t length = data[at + 1];
    at += 2;
    const size_t take = length < size - at ? length : size - at;
    d.bytes.assign(data + at, data + at + take);
    at += take;
    queue.push_back(std::move(d));
  }
  korvana::TimeServerSettings settings;
  for (int i = 0; i < 3; ++i) {
    settings.hosts.push_back({i, korvana::HostKeyText(i),
                              (ntp ? "ntp:10.0.0." : "10.0.0.") + std::to_string(i + 1)});
  }
  ScriptTransport transport(std::move(queue));
  korvana::testing::FakeClock clock(startMs, 337);
  korvana::testing::RecordingUi ui(/*answerYes=*/true);
  const korvana::CorrectionOutcome o =
      korvana::RunClockCorrection(settings, transport, clock, &ui, /*silent=*/false);
  if (o.result == korvana::CorrectionResult::kAnswered) {
    if (o.netSeconds < settings.earliestUnixSeconds ||
        o.netSeconds > korvana::kLatestServerUnixSeconds ||
        o.driftSeconds != korvana::RoundToSeconds(o.pcMs - o.netMs)) {
      std::abort();  // an accepted time lies within the limits
    }
    if (o.text.rfind("Net Time :  ", 0) != 0) std::abort();
    if ((o.driftSeconds != 0) != (clock.setToMs.size() == 1)) std::abort();
  } else if (!clock.setToMs.empty()) {
    std::abort();
  }
  return 0;
}
