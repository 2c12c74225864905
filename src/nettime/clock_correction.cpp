#include "nettime/clock_correction.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "nettime/ntp_packet.h"

namespace korvana {
namespace {

using Steady = std::chrono::steady_clock;

constexpr int64_t kMicrosPerMs = 1000;

int64_t FloorDiv(int64_t value, int64_t divisor) {
  return value >= 0 ? value / divisor : -((divisor - 1 - value) / divisor);
}

int64_t Abs(int64_t value) { return value < 0 ? -value : value; }

// The transmit timestamp of an NTP request: the PC clock's second, and a
// fraction that differs from one request to the next, so that an answer
// to an earlier request (or a forged one) fails the origin check.
NtpTimestamp RequestTimestamp(WallClock& clock) {
  static uint32_t counter = 0;
  const auto ticks = static_cast<uint64_t>(Steady::now().time_since_epoch().count());
  const auto fraction =
      static_cast<uint32_t>(ticks ^ (ticks >> 32) ^ (uint64_t{++counter} * 0x9E3779B9u));
  const NtpTimestamp second =
      UnixMicrosToNtp(clock.NowSeconds() * 1000000) & ~NtpTimestamp{0xFFFFFFFFu};
  return second | fraction;
}

AnswerRefusal RefusalOf(NtpAnswerCheck check) {
  switch (check) {
    case NtpAnswerCheck::kNotServerMode:
      return AnswerRefusal::kNotServerMode;
    case NtpAnswerCheck::kWrongOrigin:
      return AnswerRefusal::kWrongOrigin;
    case NtpAnswerCheck::kBadStratum:
      return AnswerRefusal::kNoTime;
    case NtpAnswerCheck::kUnsynchronised:
      return AnswerRefusal::kUnsynchronised;
    case NtpAnswerCheck::kNoTransmitTime:
      return AnswerRefusal::kNoTransmitTime;
    default:
      return AnswerRefusal::kTooShort;
  }
}

// One answer read: the server's time at its arrival, or why it is refused.
struct Reading {
  bool accepted = false;
  AnswerRefusal refusal = AnswerRefusal::kTooShort;
  int64_t netMs = 0;       // the server's time at arrival
  int64_t netSeconds = 0;  // the whole second the server gave
};

// The Time Protocol's answer names a whole second: the server's time was
// somewhere in it when it answered, the middle of it on average. (Half the
// network delay is small against that uncertainty, and left out.)
Reading ReadTimeProtocol(const uint8_t* data, size_t length, int64_t pcMs) {
  Reading r;
  if (!ReadTimeAnswer(data, length, FloorDiv(pcMs, 1000), &r.netSeconds)) return r;
  r.accepted = true;
  r.netMs = r.netSeconds * 1000 + 500;
  return r;
}

Reading ReadNtp(const uint8_t* data, size_t length, NtpTimestamp sent, int64_t pcMs,
                int64_t roundTripMicros) {
  Reading r;
  NtpAnswer answer;
  const NtpAnswerCheck check = ReadNtpAnswer(data, length, sent, &answer);
  if (check != NtpAnswerCheck::kAccepted) {
    r.refusal = RefusalOf(check);
    return r;
  }
  r.accepted = true;
  r.netMs = FloorDiv(NtpArrivalUnixMicros(answer, roundTripMicros, pcMs * kMicrosPerMs),
                     kMicrosPerMs);
  r.netSeconds = FloorDiv(r.netMs, 1000);
  return r;
}

// A time that no correct server gives.
void CheckRange(const TimeServerSettings& settings, Reading* r) {
  if (!r->accepted) return;
  if (r->netSeconds < settings.earliestUnixSeconds) {
    r->accepted = false;
    r->refusal = AnswerRefusal::kBeforeBuildDay;
  } else if (r->netSeconds > kLatestServerUnixSeconds) {
    r->accepted = false;
    r->refusal = AnswerRefusal::kBeyondLastDay;
  }
}

// Asks one host: sends the request, then reads answers until one passes
// every check or the wait is over. Refused answers are added to `refused`.
bool AskHost(const TimeServerSettings& settings, TimeTransport& transport, WallClock& clock,
             const TimeServerHost& host, const TimeServerAddress& server, Ipv4Address destination,
             Reading* accepted, int64_t* pcMs, std::vector<RefusedAnswer>* refused) {
  const bool ntp = server.protocol == TimeServerProtocol::kNtp;
  const NtpTimestamp sent = ntp ? RequestTimestamp(clock) : 0;
  const auto request = BuildNtpRequest(sent);
  // The Time Protocol's request is one byte, the host key's first letter.
  const uint8_t letter = static_cast<uint8_t>(host.key.empty() ? 'H' : host.key[0]);
  const uint8_t* sentBytes = ntp ? request.data() : &letter;
  const size_t sentLength = ntp ? request.size() : 1;
  const Steady::time_point start = Steady::now();
  if (!transport.Send(destination, server.port, sentBytes, sentLength)) return false;
  for (;;) {
    uint8_t buffer[kTimeAnswerBufferSize] = {};
    const size_t length = transport.Receive(buffer, sizeof buffer);
    if (length == 0) return false;
    // The request itself, come back: asked on this computer's own port (the
    // socket binds port 37 when it can), or broadcast. No answer at all.
    if (length == sentLength && std::memcmp(buffer, sentBytes, length) == 0) continue;
    // The PC clock at the answer's arrival.
    *pcMs = clock.NowMilliseconds();
    const int64_t roundTripMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - start).count();
    Reading r = ntp ? ReadNtp(buffer, length, sent, *pcMs, roundTripMicros)
                    : ReadTimeProtocol(buffer, length, *pcMs);
    CheckRange(settings, &r);
    if (r.accepted) {
      *accepted = r;
      return true;
    }
    refused->push_back({host.value, destination, r.refusal});
  }
}

// What to do with the drift: in silent mode, leave a small drift (within the
// answer's precision) and a very large one (for the user) alone.
void DecideFix(bool silent, CorrectionUi* shown, CorrectionOutcome* o) {
  if (!silent) {
    if (o->driftSeconds == 0) {
      if (shown != nullptr) shown->ShowNoCorrection(o->text, o->caption);
      return;
    }
    o->fixWanted = shown != nullptr && shown->AskToFix(o->text, o->caption);
    return;
  }
  const int64_t threshold = o->protocol == TimeServerProtocol::kNtp
                                ? kSilentNtpThresholdMs
                                : kSilentTimeProtocolThresholdMs;
  const int64_t size = Abs(o->driftMs);
  o->beyondSilentLimit = size > kSilentStepLimitMs;
  o->fixWanted = size >= threshold && !o->beyondSilentLimit;
}

}  // namespace

bool SetClockBy(WallClock& clock, int64_t driftMs, std::string* error) {
  return clock.SetNowMilliseconds(clock.NowMilliseconds() - driftMs, error);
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
    Reading reading;
    int64_t pcMs = 0;
    if (!AskHost(settings, transport, clock, host, server, destination, &reading, &pcMs,
                 &outcome.refused)) {
      continue;
    }

    answered = true;
    outcome.result = CorrectionResult::kAnswered;
    outcome.host = host;
    outcome.address = destination;
    outcome.protocol = server.protocol;
    outcome.netMs = reading.netMs;
    outcome.pcMs = pcMs;
    outcome.driftMs = pcMs - reading.netMs;
    outcome.netSeconds = reading.netSeconds;
    outcome.pcSeconds = FloorDiv(pcMs, 1000);
    outcome.driftSeconds = RoundToSeconds(outcome.driftMs);
    outcome.text = FormatTimeReport(clock.LocalFields(outcome.netSeconds),
                                    clock.LocalFields(outcome.pcSeconds)) +
                   FormatDriftText(outcome.driftSeconds);
    outcome.caption = FormatHostCaption(destination);
    DecideFix(silent, shown, &outcome);
    if (outcome.fixWanted) {
      outcome.clockSet = SetClockBy(clock, outcome.driftMs, &outcome.setError);
      if (!outcome.clockSet && shown != nullptr) shown->ShowSetFailure(outcome.setError);
    }
    break;
  }
  if (!answered && !windowGone && shown != nullptr) {
    if (outcome.refused.empty()) {
      shown->ShowNoResponse();
    } else {
      shown->ShowRefused(outcome.refused);
    }
  }
  if (shown != nullptr) shown->HideProgress();
  return outcome;
}

const char* English(const char* english) { return english; }

// The parameter is named Tr so that the texts stand as Tr("...") literals,
// where the translators' tools find them; the console passes English.
std::string RefusalText(AnswerRefusal refusal, TextFilter Tr) {
  switch (refusal) {
    case AnswerRefusal::kTooShort:
      return Tr("the answer is too short");
    case AnswerRefusal::kNotServerMode:
      return Tr("the answer is not a server's answer");
    case AnswerRefusal::kWrongOrigin:
      return Tr("the answer does not belong to this request");
    case AnswerRefusal::kNoTime:
      return Tr("the server gives no time (stratum 0 or above 15)");
    case AnswerRefusal::kUnsynchronised:
      return Tr("the server's clock is not synchronised");
    case AnswerRefusal::kNoTransmitTime:
      return Tr("the answer carries no time");
    case AnswerRefusal::kBeforeBuildDay:
      return Tr("its time is before this program was built");
    case AnswerRefusal::kBeyondLastDay:
      return Tr("its time is beyond the year 2099");
  }
  return "";
}

std::string FormatRefusedAnswers(const std::vector<RefusedAnswer>& refused, TextFilter Tr) {
  std::string text;
  for (const RefusedAnswer& r : refused) {
    const std::string reason = RefusalText(r.refusal, Tr);
    char line[512];
    std::snprintf(line, sizeof line, Tr("Answer from %s (%s) refused: %s\n"), r.host.c_str(),
                  DottedAddress(r.address).c_str(), reason.c_str());
    text += line;
  }
  return text;
}

}  // namespace korvana
