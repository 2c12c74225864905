#include "nettime/clock_correction.h"

#include <chrono>

#include "nettime/ntp_packet.h"

namespace korvana {
namespace {

// Asks with the Time Protocol: one byte out (the host key's first letter),
// the answer's first four bytes back.
bool AskTimeProtocol(TimeTransport& transport, const TimeServerAddress& server,
                     Ipv4Address destination, uint8_t request, int64_t* netSeconds) {
  if (!transport.Send(destination, server.port, &request, 1)) return false;
  uint8_t buffer[kTimeAnswerBufferSize] = {};
  const size_t length = transport.Receive(buffer, sizeof buffer);
  return ReadTimeAnswer(buffer, length, netSeconds);
}

// The transmit timestamp of an NTP request: the PC clock's second, and a
// fraction that differs from one request to the next, so that an answer
// to an earlier request (or a forged one) fails the origin check.
NtpTimestamp RequestTimestamp(WallClock& clock) {
  static uint32_t counter = 0;
  const auto ticks =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto fraction =
      static_cast<uint32_t>(ticks ^ (ticks >> 32) ^ (uint64_t{++counter} * 0x9E3779B9u));
  const NtpTimestamp second =
      UnixMicrosToNtp(clock.NowSeconds() * 1000000) & ~NtpTimestamp{0xFFFFFFFFu};
  return second | fraction;
}

// Asks with NTP: a client-mode request out, an answer that passes every
// check back; the server's time at the answer's arrival.
bool AskNtp(TimeTransport& transport, const TimeServerAddress& server, Ipv4Address destination,
            WallClock& clock, int64_t* netSeconds) {
  const NtpTimestamp sent = RequestTimestamp(clock);
  const auto request = BuildNtpRequest(sent);
  using Steady = std::chrono::steady_clock;
  const Steady::time_point start = Steady::now();
  if (!transport.Send(destination, server.port, request.data(), request.size())) return false;
  uint8_t buffer[kTimeAnswerBufferSize] = {};
  const size_t length = transport.Receive(buffer, sizeof buffer);
  const auto roundTripMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - start).count();
  NtpAnswer answer;
  if (ReadNtpAnswer(buffer, length, sent, &answer) != NtpAnswerCheck::kAccepted) return false;
  *netSeconds = NtpArrivalUnixSeconds(answer, roundTripMicros);
  return true;
}

}  // namespace

bool SetClockAtNextSecond(WallClock& clock, int64_t driftSeconds, std::string* error) {
  const int64_t first = clock.NowSeconds();
  int64_t now = first;
  while (now == first) now = clock.NowSeconds();
  return clock.SetNowSeconds(now - driftSeconds, error);
}

CorrectionOutcome RunClockCorrection(const TimeServerSettings& settings, TimeTransport& transport,
                                     WallClock& clock, CorrectionUi* ui, bool silent) {
  CorrectionUi* shown = silent ? nullptr : ui;
  CorrectionOutcome outcome;
  if (!transport.Open(ClampHostTimeout(settings.hostTimeoutMs)) && !silent) {
    if (shown != nullptr) shown->ShowSocketError();
    outcome.result = CorrectionResult::kSocketError;
    return outcome;
  }
  if (shown != nullptr) shown->ShowProgress();
  bool answered = false, windowGone = false;
  for (const TimeServerHost& host : settings.hosts) {
    if (!transport.Alive()) {
      windowGone = true;
      break;
    }
    if (host.index < 0 || host.index >= settings.maxHost || host.value.empty()) continue;
    TimeServerAddress server;
    const bool readable = ParseTimeServerHost(host.value, settings.timeProtocolPort, &server);
    const Ipv4Address destination = readable ? transport.Resolve(server.host) : kNoAddress;
    if (shown != nullptr) shown->ShowHost(host.value);
    // An unresolved host is skipped here: a datagram to 0.0.0.0 would reach
    // this very computer on some systems instead of failing.
    if (destination == kNoAddress) continue;
    int64_t net = 0;
    const bool gotTime =
        server.protocol == TimeServerProtocol::kNtp
            ? AskNtp(transport, server, destination, clock, &net)
            : AskTimeProtocol(transport, server, destination,
                              static_cast<uint8_t>(host.key.empty() ? 'H' : host.key[0]), &net);
    if (!gotTime) continue;

    answered = true;
    outcome.result = CorrectionResult::kAnswered;
    outcome.host = host;
    outcome.address = destination;
    outcome.netSeconds = net;
    outcome.pcSeconds = clock.NowSeconds();
    outcome.driftSeconds = outcome.pcSeconds - net;
    outcome.text = FormatTimeReport(clock.LocalFields(net), clock.LocalFields(outcome.pcSeconds)) +
                   FormatDriftText(outcome.driftSeconds);
    outcome.caption = FormatHostCaption(destination);
    if (outcome.driftSeconds != 0) {
      outcome.fixWanted =
          silent || (shown != nullptr && shown->AskToFix(outcome.text, outcome.caption));
      if (outcome.fixWanted) {
        outcome.clockSet = SetClockAtNextSecond(clock, outcome.driftSeconds, &outcome.setError);
        if (!outcome.clockSet && shown != nullptr) shown->ShowSetFailure(outcome.setError);
      }
    } else if (shown != nullptr) {
      shown->ShowNoCorrection(outcome.text, outcome.caption);
    }
    break;
  }
  if (!answered && !windowGone && shown != nullptr) shown->ShowNoResponse();
  if (shown != nullptr) shown->HideProgress();
  return outcome;
}

}  // namespace korvana
