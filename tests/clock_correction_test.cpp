/*
 * Tests RunClockCorrection against a scripted transport, a FakeClock and a RecordingUi, all from
 * the test fakes. The transport resolves names from a table and queues datagrams for each request:
 * strays first, then a responder built from the request or a fixed answer. It records every
 * destination, port and request byte string, so a test can check both what was asked and what came
 * back. The tests cover the order in which hosts are asked, the request formats, drift rounding,
 * silent-mode limits, refused answers and their reasons, socket failures, and choosing the
 * 1900-based era across the 2036 wrap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "nettime/clock_correction.h"
#include "nettime/ntp_packet.h"
#include "nettime_fakes.h"

namespace korvana {
namespace {

using testing::FakeClock;
using testing::RecordingUi;

constexpr int64_t kNewYear2024 = 1704067200;  // 2024-01-01 00:00:00 UTC
// Big-endian seconds since 1900, the four-byte form a Time Protocol server sends. 3913056000 minus
// the 2208988800 s between 1900 and 1970 is kNewYear2024.
constexpr uint8_t kNewYear2024Answer[4] = {0xE9, 0x3C, 0x7F, 0x00};  // 3913056000

// A scripted network: names resolve from a table; after each request to an
// address, its stray datagrams (if any) come first, then its answer
// (nothing when absent), each once.
class FakeTransport final : public TimeTransport {
 public:
  // The result is openOk, so a false value sends RunClockCorrection down its socket-error path.
  // openedWithMs records the wait it asked for.
  bool Open(int waitMs) override {
    openedWithMs = waitMs;
    return openOk;
  }
  // Post-decrement: with 1, the first check sees 1 and passes and the second sees 0 and fails.
  // With -1 the count only moves further from 0, so every check passes.
  bool Alive() override { return aliveChecks-- != 0; }
  // An unknown name yields kNoAddress, which the skip test relies on so that nothing is sent to
  // that host.
  Ipv4Address Resolve(const std::string& host) override {
    const auto found = names.find(host);
    return found != names.end() ? found->second : kNoAddress;
  }
  bool Send(Ipv4Address destination, uint16_t port, const uint8_t* request,
            size_t length) override {
    sent.push_back(destination);
    ports.push_back(port);
    requests.emplace_back(request, request + length);
    // Dropping datagrams left from an earlier request keeps one host's answer from being read as
    // the next host's.
    queue_.clear();
    // The request is logged before this check, so a failed send still appears in sent, ports and
    // requests. Any destination present as a key fails.
    if (sendFails.count(destination) != 0) return false;
    const auto stray = strays.find(destination);
    if (stray != strays.end()) {
      for (const auto& make : stray->second) queue_.push_back(make(requests.back()));
    }
    // A responder takes precedence over a fixed answer for the same address. Both go behind the
    // strays, so the answer is read last.
    const auto responder = responders.find(destination);
    if (responder != responders.end()) {
      queue_.push_back(responder->second(requests.back()));
    } else if (answers.count(destination) != 0) {
      queue_.push_back(answers[destination]);
    }
    return true;
  }
  size_t Receive(uint8_t* buffer, size_t size) override {
    // An empty datagram is read as none, as the sockets report it.
    if (queue_.empty()) return 0;
    // Copied out before pop_front, which would otherwise leave a reference to a removed element.
    const std::vector<uint8_t> next = queue_.front();
    queue_.pop_front();
    // A datagram longer than the buffer is cut to the buffer's size, and the rest is lost rather
    // than read on the next call.
    const size_t n = std::min(size, next.size());
    std::memcpy(buffer, next.data(), n);
    return n;
  }

  using Responder = std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)>;
  bool openOk = true;
  int openedWithMs = -1;
  int aliveChecks = -1;  // the window goes away after this many checks (-1: never)
  std::map<std::string, Ipv4Address> names;
  // Fixed datagrams sent back unchanged whatever the request was. The Time Protocol tests use
  // these.
  std::map<Ipv4Address, std::vector<uint8_t>> answers;
  // Answers made from the request, for NTP (which echoes the request's time).
  std::map<Ipv4Address, Responder> responders;
  // Datagrams made from each request and queued, in order, ahead of that address's answer. They
  // test answers that must not end the wait.
  std::map<Ipv4Address, std::vector<Responder>> strays;
  // Only the presence of a key is tested in Send, not the stored bool.
  std::map<Ipv4Address, bool> sendFails;
  // One entry is added to each of sent, ports and requests per Send call, including failed sends.
  std::vector<Ipv4Address> sent;
  std::vector<uint16_t> ports;
  std::vector<std::vector<uint8_t>> requests;

 private:
  // Datagrams waiting for Receive, refilled by each Send.
  std::deque<std::vector<uint8_t>> queue_;
};

constexpr Ipv4Address kServerA = 0x0A000001u;  // 10.0.0.1
constexpr Ipv4Address kServerB = 0x0A000002u;  // 10.0.0.2

// Set as earliestUnixSeconds, so an answer naming 2019 is refused as before the build day.
constexpr int64_t kEarliest2020 = 1577836800;  // 2020-01-01 00:00:00 UTC

// Each pair is a key index and its value. The key text comes from HostKeyText, which the tests
// expect to give "Host1" for index 1. A skipped index stays absent, as an empty key would be.
TimeServerSettings Hosts(std::vector<std::pair<int, std::string>> hosts, int timeoutMs = 2000) {
  TimeServerSettings s;
  s.hostTimeoutMs = timeoutMs;
  s.earliestUnixSeconds = kEarliest2020;
  for (auto& [index, value] : hosts) s.hosts.push_back({index, HostKeyText(index), value});
  return s;
}

// Both names resolve, but only B answers. A stays silent unless a test arranges an answer for it.
FakeTransport TwoServers() {
  FakeTransport t;
  t.names = {{"a.example", kServerA}, {"b.example", kServerB}};
  t.answers[kServerB] = {kNewYear2024Answer, kNewYear2024Answer + 4};
  return t;
}

// With only Host1 configured, a single request goes to B: the one byte 'H' on kTimeProtocolPort.
// Its four-byte answer gives netSeconds.
TEST(ClockCorrection, FirstHostKeyWithAValueIsAskedFirst) {
  FakeTransport t = TwoServers();
  FakeClock clock(kNewYear2024 * 1000, 100);
  RecordingUi ui;
  // Host0 is empty in the file, so the settings begin with Host1.
  const CorrectionOutcome o = RunClockCorrection(Hosts({{1, "b.example"}}), t, clock, &ui, false);
  ASSERT_EQ(o.result, CorrectionResult::kAnswered);
  ASSERT_EQ(t.sent.size(), 1u);
  EXPECT_EQ(t.sent[0], kServerB);
  EXPECT_EQ(t.requests[0], std::vector<uint8_t>{'H'});
  EXPECT_EQ(t.ports[0], kTimeProtocolPort);
  EXPECT_EQ(o.host.key, "Host1");
  EXPECT_EQ(o.netSeconds, kNewYear2024);
}

struct DriftCase {
  const char* name;
  // The clock also advances by 250 ms for each later read.
  int64_t pcStartMs;     // the fake PC clock when the answer arrives
  bool silent, answerYes;
  // Rounded whole seconds of PC time minus net time, so a fast PC clock gives a positive drift.
  int64_t drift;         // D expected
  int64_t setToMs;       // -1: the clock is not set
  std::vector<std::string> calls;  // UI calls expected
  std::string text;
};

// The Time Protocol's answer 00:00:00 is taken as 00:00:00.500, the middle
// of the second it names; the fake clock reads 250 ms later when it is set.
TEST(ClockCorrection, DriftIsShownAndCorrectedToTheMillisecond) {
  const std::string report5 =
      "Net Time :  01/01/2024     00:00:00\nPC  Time :  01/01/2024     00:00:05\n";
  const std::string reportMinus5 =
      "Net Time :  01/01/2024     00:00:00\nPC  Time :  31/12/2023     23:59:55\n";
  // The net time is 00:00:00.500 when the answer arrives. The clock is read once more before it is
  // set, 250 ms later, giving .750.
  const int64_t kNetAtSetMs = kNewYear2024 * 1000 + 750;
  const DriftCase cases[] = {
      // 4.9 s fast, set to 00:00:00.750 when it reads 00:00:05.650.
      {"pc_5_s_fast_user_says_yes", (kNewYear2024 + 5) * 1000 + 400, false, true, 5, kNetAtSetMs,
       {"progress", "host a.example", "ask", "hide"},
       report5 + "\nYour PC's clock has  5 seconds drift !\nDo you want to fix it ?\n"},
      // 5.1 s slow, set when it reads 23:59:55.650.
      {"pc_5_s_slow_user_says_yes", (kNewYear2024 - 5) * 1000 + 400, false, true, -5, kNetAtSetMs,
       {"progress", "host a.example", "ask", "hide"},
       reportMinus5 + "\nYour PC's clock has  -5 seconds drift !\nDo you want to fix it ?\n"},
      {"user_says_no", (kNewYear2024 + 5) * 1000 + 400, false, false, 5, -1,
       {"progress", "host a.example", "ask", "hide"},
       report5 + "\nYour PC's clock has  5 seconds drift !\nDo you want to fix it ?\n"},
      {"clocks_agree", kNewYear2024 * 1000 + 400, false, true, 0, -1,
       {"progress", "host a.example", "no-correction", "hide"},
       "Net Time :  01/01/2024     00:00:00\nPC  Time :  01/01/2024     00:00:00\n"
       "\nYour PC's clock needs no correction...\n"},
      // 1.499 s rounds to 1 and 1.5 s to 2: halves go away from zero.
      {"just_under_one_and_a_half_s", kNewYear2024 * 1000 + 1999, false, false, 1, -1,
       {"progress", "host a.example", "ask", "hide"},
       "Net Time :  01/01/2024     00:00:00\nPC  Time :  01/01/2024     00:00:01\n"
       "\nYour PC's clock has  1 seconds drift !\nDo you want to fix it ?\n"},
      {"one_and_a_half_s", kNewYear2024 * 1000 + 2000, false, false, 2, -1,
       {"progress", "host a.example", "ask", "hide"},
       "Net Time :  01/01/2024     00:00:00\nPC  Time :  01/01/2024     00:00:02\n"
       "\nYour PC's clock has  2 seconds drift !\nDo you want to fix it ?\n"},
      {"silent_corrects_without_asking", (kNewYear2024 + 5) * 1000 + 400, true, false, 5,
       kNetAtSetMs, {},
       report5 + "\nYour PC's clock has  5 seconds drift !\nDo you want to fix it ?\n"},
  };
  for (const DriftCase& c : cases) {
    FakeTransport t;
    t.names = {{"a.example", kServerA}};
    t.answers[kServerA] = {kNewYear2024Answer, kNewYear2024Answer + 4};
    // Each case starts the PC clock at pcStartMs. The second argument is the 250 ms step that
    // kNetAtSetMs assumes.
    FakeClock clock(c.pcStartMs, 250);
    RecordingUi ui(c.answerYes);
    // Host0 alone, on the Time Protocol, since the value has no "ntp:" prefix.
    const CorrectionOutcome o =
        RunClockCorrection(Hosts({{0, "a.example"}}), t, clock, &ui, c.silent);
    ASSERT_EQ(o.result, CorrectionResult::kAnswered) << c.name;
    EXPECT_EQ(o.driftSeconds, c.drift) << c.name;
    EXPECT_EQ(o.text, c.text) << c.name;
    EXPECT_EQ(o.caption, "Host Address : 10.0.0.1") << c.name;
    EXPECT_EQ(ui.calls, c.calls) << c.name;
    // In silent mode the UI is never called, but o.text is still built.
    if (!c.silent) {
      EXPECT_EQ(ui.lastText, c.text) << c.name;
    }
    // setToMs holds one entry per clock change requested. Empty means the clock was left alone.
    EXPECT_EQ(clock.setToMs, c.setToMs < 0 ? std::vector<int64_t>{}
                                           : std::vector<int64_t>{c.setToMs})
        << c.name;
    EXPECT_EQ(o.clockSet, c.setToMs >= 0) << c.name;
  }
}

// An NTP server's answer to `request`: server mode, stratum `stratum`, the
// request's transmit time as origin, sent at 2024-01-01 00:00:00.000 UTC.
std::vector<uint8_t> NtpAnswerTo(const std::vector<uint8_t>& request, uint8_t stratum = 2) {
  // Byte 0 of 0x24 packs leap indicator 0, NTP version 4 and mode 4 (server). Byte 1 is the
  // stratum.
  std::vector<uint8_t> answer(48, 0);
  answer[0] = 0x24;
  answer[1] = stratum;
  // The request's transmit timestamp, bytes 40 to 47, is echoed as the origin at 24 to 31, which
  // the client compares with what it sent.
  if (request.size() == 48) std::copy(request.begin() + 40, request.end(), answer.begin() + 24);
  // The same four bytes are the seconds of an NTP timestamp (both count from 1900).
  for (int at : {32, 40}) std::copy(kNewYear2024Answer, kNewYear2024Answer + 4, answer.begin() + at);
  return answer;
}

// An "ntp:" value with a port suffix sends a 48-byte client packet to that port instead of
// kNtpPort. The drift of 5 comes from the PC's 00:00:05.350 against the server's 00:00:00.000.
TEST(ClockCorrection, NtpHostIsAskedWithAClientRequestOnItsPort) {
  FakeTransport t;
  t.names = {{"a.example", kServerA}};
  t.responders[kServerA] = [](const std::vector<uint8_t>& r) { return NtpAnswerTo(r); };
  // Read for the request, then at the answer's arrival: 00:00:05.350.
  FakeClock clock((kNewYear2024 + 5) * 1000 + 100, 250);
  RecordingUi ui(/*answerYes=*/false);
  const CorrectionOutcome o =
      RunClockCorrection(Hosts({{0, "ntp:a.example:1234"}}), t, clock, &ui, false);
  ASSERT_EQ(o.result, CorrectionResult::kAnswered);
  ASSERT_EQ(t.requests.size(), 1u);
  EXPECT_EQ(t.ports, std::vector<uint16_t>{1234});
  ASSERT_EQ(t.requests[0].size(), 48u);
  // 0x23 is leap indicator 0, version 4, mode 3 (client).
  EXPECT_EQ(t.requests[0][0], 0x23);
  // The transmit time's seconds are the PC clock's: 2024-01-01 00:00:05 UTC
  // is 3913056005 seconds after 1900-01-01.
  EXPECT_EQ(std::vector<uint8_t>(t.requests[0].begin() + 40, t.requests[0].begin() + 44),
            (std::vector<uint8_t>{0xE9, 0x3C, 0x7F, 0x05}));
  EXPECT_EQ(o.netSeconds, kNewYear2024);
  EXPECT_EQ(o.driftSeconds, 5);
  EXPECT_EQ(o.caption, "Host Address : 10.0.0.1");
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"progress", "host ntp:a.example:1234", "ask",
                                                 "hide"}));
  // The first line of the report shows only the server's time. The PC's line is not checked here.
  EXPECT_EQ(o.text.substr(0, 36), "Net Time :  01/01/2024     00:00:00\n");
}

// Each case gets an NTP answer that is refused, so RunClockCorrection moves on to B on the Time
// Protocol. ports shows one request to each.
TEST(ClockCorrection, RefusedNtpAnswerFallsToTheNextHost) {
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> answer;
  };
  const Case cases[] = {
      {"kiss_of_death", [](const std::vector<uint8_t>& r) { return NtpAnswerTo(r, 0); }},
      {"wrong_origin",
       [](const std::vector<uint8_t>& r) {
         std::vector<uint8_t> a = NtpAnswerTo(r);
         // Flipping one bit of the origin's last byte makes it differ from the request's transmit
         // time, so the answer no longer matches the request.
         a[31] ^= 1;
         return a;
       }},
      {"time_protocol_answer", [](const std::vector<uint8_t>&) {
         // Four bytes sent back to an NTP request are too short to be an NTP packet.
         return std::vector<uint8_t>(kNewYear2024Answer, kNewYear2024Answer + 4);
       }},
  };
  for (const Case& c : cases) {
    FakeTransport t = TwoServers();
    t.responders[kServerA] = c.answer;
    FakeClock clock(kNewYear2024 * 1000, 100);
    RecordingUi ui;
    const CorrectionOutcome o = RunClockCorrection(
        Hosts({{0, "ntp:a.example"}, {1, "b.example"}}), t, clock, &ui, false);
    ASSERT_EQ(o.result, CorrectionResult::kAnswered) << c.name;
    EXPECT_EQ(o.host.index, 1) << c.name;
    EXPECT_EQ(t.ports, (std::vector<uint16_t>{kNtpPort, kTimeProtocolPort})) << c.name;
  }
}

// A port of 0 makes the value unreadable, so A is never resolved or sent to. The UI still shows
// the host line before moving on to B.
TEST(ClockCorrection, UnreadableNtpValueSendsNothing) {
  FakeTransport t = TwoServers();
  t.names["ntp:a.example:0"] = kServerA;  // even if a lookup would find it
  FakeClock clock(kNewYear2024 * 1000, 100);
  RecordingUi ui;
  const CorrectionOutcome o = RunClockCorrection(
      Hosts({{0, "ntp:a.example:0"}, {1, "b.example"}}), t, clock, &ui, false);
  ASSERT_EQ(o.result, CorrectionResult::kAnswered);
  EXPECT_EQ(t.sent, std::vector<Ipv4Address>{kServerB});
  EXPECT_EQ(ui.calls[1], "host ntp:a.example:0");
}

struct SkipCase {
  const char* name;
  void (*arrange)(FakeTransport&);
  std::vector<Ipv4Address> sent;  // datagrams expected, in order
  // Cases that need an NTP host replace this default.
  const char* firstHost = "a.example";  // the value of Host0
};

TEST(ClockCorrection, HostsThatGiveNoAnswerAreSkipped) {
  const SkipCase cases[] = {
      {"short_answer_is_no_answer",
       [](FakeTransport& t) { t.answers[kServerA] = {0xE9, 0x3C}; },
       {kServerA, kServerB}},
      {"silent_host", [](FakeTransport&) {}, {kServerA, kServerB}},
      {"send_fails", [](FakeTransport& t) {
         t.answers[kServerA] = {kNewYear2024Answer, kNewYear2024Answer + 4};
         t.sendFails[kServerA] = true;
       },
       {kServerA, kServerB}},
      {"unresolved_name_sends_nothing", [](FakeTransport& t) { t.names.erase("a.example"); },
       {kServerB}},
      {"ntp_send_fails", [](FakeTransport& t) {
         t.responders[kServerA] = [](const std::vector<uint8_t>& r) { return NtpAnswerTo(r); };
         t.sendFails[kServerA] = true;
       },
       {kServerA, kServerB}, "ntp:a.example"},
  };
  for (const SkipCase& c : cases) {
    FakeTransport t = TwoServers();
    c.arrange(t);
    FakeClock clock(kNewYear2024 * 1000, 100);
    RecordingUi ui;
    const CorrectionOutcome o = RunClockCorrection(Hosts({{0, c.firstHost}, {1, "b.example"}}),
                                                   t, clock, &ui, false);
    EXPECT_EQ(o.result, CorrectionResult::kAnswered) << c.name;
    EXPECT_EQ(o.host.index, 1) << c.name;
    EXPECT_EQ(t.sent, c.sent) << c.name;
  }
}

struct NoAnswerCase {
  const char* name;
  bool silent, openOk;
  CorrectionResult result;
  std::vector<std::string> calls;
  size_t sends;
};

// When the socket cannot be opened, a manual run shows only the socket error and sends nothing. A
// silent run still sends to the host and ends as kNoResponse.
TEST(ClockCorrection, NoAnswerAndSocketFailure) {
  const NoAnswerCase cases[] = {
      {"manual_no_response", false, true, CorrectionResult::kNoResponse,
       {"progress", "host a.example", "no-response", "hide"}, 1},
      {"silent_no_response_shows_nothing", true, true, CorrectionResult::kNoResponse, {}, 1},
      {"manual_socket_error_stops", false, false, CorrectionResult::kSocketError,
       {"socket-error"}, 0},
      {"silent_socket_error_carries_on", true, false, CorrectionResult::kNoResponse, {}, 1},
  };
  for (const NoAnswerCase& c : cases) {
    FakeTransport t;
    t.names = {{"a.example", kServerA}};
    t.openOk = c.openOk;
    FakeClock clock(kNewYear2024 * 1000, 100);
    RecordingUi ui;
    const CorrectionOutcome o =
        RunClockCorrection(Hosts({{0, "a.example"}}), t, clock, &ui, c.silent);
    EXPECT_EQ(o.result, c.result) << c.name;
    EXPECT_EQ(ui.calls, c.calls) << c.name;
    EXPECT_EQ(t.sent.size(), c.sends) << c.name;
    EXPECT_TRUE(clock.setToMs.empty()) << c.name;
  }
}

// With no hosts, the progress window still opens and the no-response message is shown before it is
// hidden.
TEST(ClockCorrection, WithoutHostKeysNoServerResponds) {
  FakeTransport t;
  FakeClock clock(kNewYear2024 * 1000, 100);
  RecordingUi ui;
  const CorrectionOutcome o = RunClockCorrection(Hosts({}), t, clock, &ui, false);
  EXPECT_EQ(o.result, CorrectionResult::kNoResponse);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"progress", "no-response", "hide"}));
}

// The window checks pass before the first host and fail before the second. The run then hides the
// progress window without a no-response message.
TEST(ClockCorrection, ClosedSocketWindowEndsTheRunQuietly) {
  FakeTransport t = TwoServers();
  t.aliveChecks = 1;  // gone after the first host
  FakeClock clock(kNewYear2024 * 1000, 100);
  RecordingUi ui;
  const CorrectionOutcome o = RunClockCorrection(Hosts({{0, "a.example"}, {1, "b.example"}}), t,
                                                 clock, &ui, false);
  EXPECT_EQ(o.result, CorrectionResult::kNoResponse);
  EXPECT_EQ(t.sent, (std::vector<Ipv4Address>{kServerA}));
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"progress", "host a.example", "hide"}));
}

// refuseSet makes the fake clock reject the change. The user's yes is recorded in fixWanted,
// clockSet stays false, and the UI is shown a set-failure message.
TEST(ClockCorrection, RefusedClockChangeIsReported) {
  FakeTransport t = TwoServers();
  FakeClock clock((kNewYear2024 + 5) * 1000, 300);
  clock.refuseSet = true;
  RecordingUi ui(true);
  const CorrectionOutcome o = RunClockCorrection(Hosts({{1, "b.example"}}), t, clock, &ui, false);
  EXPECT_TRUE(o.fixWanted);
  EXPECT_FALSE(o.clockSet);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"progress", "host b.example", "ask",
                                                "set-failure Operation not permitted", "hide"}));
}

// With maxHost at 1, only index 0 is asked. A null UI with silent set runs with no dialogs at all.
TEST(ClockCorrection, HostKeysAtOrBeyondMaxHostAreNotAsked) {
  FakeTransport t = TwoServers();
  FakeClock clock(kNewYear2024 * 1000, 100);
  TimeServerSettings s = Hosts({{0, "a.example"}, {1, "b.example"}});
  s.maxHost = 1;
  const CorrectionOutcome o = RunClockCorrection(s, t, clock, nullptr, true);
  EXPECT_EQ(o.result, CorrectionResult::kNoResponse);
  EXPECT_EQ(t.sent, (std::vector<Ipv4Address>{kServerA}));
}


// An NTP answer to `request` sent at NTP time `transmit`, received by the
// server a second earlier: a hold longer than any round trip here, so that
// the half-delay correction is 0 and the results exact.
std::vector<uint8_t> NtpAnswerAt(const std::vector<uint8_t>& request, NtpTimestamp transmit,
                                 uint8_t firstByte = 0x24) {
  // Unlike NtpAnswerTo, the first byte can be chosen and both timestamps carry full 32.32
  // fixed-point values.
  std::vector<uint8_t> answer(48, 0);
  answer[0] = firstByte;
  answer[1] = 2;
  if (request.size() == 48) std::copy(request.begin() + 40, request.end(), answer.begin() + 24);
  // 1 << 32 is one second in NTP's 32.32 fixed point.
  const NtpTimestamp receive = transmit - (NtpTimestamp{1} << 32);
  for (int i = 0; i < 8; ++i) {
    // Big-endian: i = 0 takes bits 63 to 56, the top byte of the seconds.
    answer[32 + i] = static_cast<uint8_t>(receive >> (56 - 8 * i));
    answer[40 + i] = static_cast<uint8_t>(transmit >> (56 - 8 * i));
  }
  return answer;
}

// Seconds since 1900 in the high 32 bits, with a fraction of zero.
constexpr NtpTimestamp kNtpNewYear2024 = NtpTimestamp{3913056000u} << 32;

// Item by item, what the first datagrams of a host may be: none of them ends
// the wait; the host's good answer after them is taken.
TEST(ClockCorrection, DatagramsThatFailTheChecksDoNotEndTheWait) {
  using Responder = FakeTransport::Responder;
  struct Case {
    const char* name;
    const char* host;
    std::vector<Responder> strays;
    std::vector<AnswerRefusal> refused;
  };
  // One byte, too short for either protocol.
  const Responder kShort = [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{0xE9}; };
  // The answer is built for a 48-byte request of 0x11 bytes, so its origin cannot match the
  // request actually sent.
  const Responder kEarlierRequest = [](const std::vector<uint8_t>&) {
    return NtpAnswerAt(std::vector<uint8_t>(48, 0x11), kNtpNewYear2024);
  };
  // 0xE4 sets leap indicator 3 (clock not synchronised), with version 4 and server mode.
  const Responder kUnsynchronised = [](const std::vector<uint8_t>& r) {
    return NtpAnswerAt(r, kNtpNewYear2024, 0xE4);
  };
  const Responder kTimeProtocolIn2019 = [](const std::vector<uint8_t>&) {
    return std::vector<uint8_t>{0xE0, 0x9C, 0x3E, 0x80};  // 3768336000: 2019-06-01
  };
  // Sends the request back unchanged. The cases expect this to be dropped without a refusal entry.
  const Responder kOwnRequest = [](const std::vector<uint8_t>& r) { return r; };
  const Case cases[] = {
      {"time_protocol_short_datagram", "a.example", {kShort}, {AnswerRefusal::kTooShort}},
      // The request looped back to this computer's own port is no answer.
      {"time_protocol_own_request", "a.example", {kOwnRequest}, {}},
      {"ntp_own_request", "ntp:a.example", {kOwnRequest}, {}},
      {"time_protocol_before_the_build_day", "a.example", {kTimeProtocolIn2019},
       {AnswerRefusal::kBeforeBuildDay}},
      {"ntp_answer_to_an_earlier_request", "ntp:a.example", {kEarlierRequest},
       {AnswerRefusal::kWrongOrigin}},
      {"ntp_unsynchronised_then_late_answer", "ntp:a.example", {kUnsynchronised, kEarlierRequest},
       {AnswerRefusal::kUnsynchronised, AnswerRefusal::kWrongOrigin}},
  };
  for (const Case& c : cases) {
    FakeTransport t;
    t.names = {{"a.example", kServerA}};
    t.answers[kServerA] = {kNewYear2024Answer, kNewYear2024Answer + 4};
    // Only an "ntp:" host gets a responder. A Time Protocol host reads the fixed answer behind its
    // strays.
    if (std::string(c.host).rfind("ntp:", 0) == 0) {
      t.responders[kServerA] = [](const std::vector<uint8_t>& r) {
        return NtpAnswerAt(r, kNtpNewYear2024);
      };
    }
    t.strays[kServerA] = c.strays;
    // A still clock at 00:00:00.200 leaves both protocols within rounding of the server's time.
    // For example, .200 against the Time Protocol's .500 is -0.3 s, which rounds to 0, so the UI
    // shows no-correction.
    FakeClock clock(kNewYear2024 * 1000 + 200, 0);
    RecordingUi ui;
    const CorrectionOutcome o = RunClockCorrection(Hosts({{0, c.host}}), t, clock, &ui, false);
    ASSERT_EQ(o.result, CorrectionResult::kAnswered) << c.name;
    EXPECT_EQ(o.netSeconds, kNewYear2024) << c.name;
    EXPECT_EQ(t.sent, std::vector<Ipv4Address>{kServerA}) << c.name;
    std::vector<AnswerRefusal> refused;
    for (const RefusedAnswer& r : o.refused) refused.push_back(r.refusal);
    // o.refused lists every refusal in arrival order, including those for datagrams read before
    // the answer that was taken.
    EXPECT_EQ(refused, c.refused) << c.name;
    EXPECT_EQ(ui.calls[2], "no-correction") << c.name;
  }
}

// A server that answered only with answers that fail the checks is named,
// with the reason, instead of "No response from any server !".
TEST(ClockCorrection, RefusedAnswersAreReportedWithTheirReason) {
  struct Case {
    const char* name;
    const char* host;
    int64_t pcMs;
    FakeTransport::Responder answer;
    const char* reason;
  };
  // The PC sits a minute before the server's time, so era 1 is the nearest and the answer is read
  // as past 2099 rather than wrapped back.
  constexpr int64_t kLastMinuteOf2099 = 4102358340;  // 2099-12-30 23:59:00 UTC
  const Case cases[] = {
      {"short", "a.example", kNewYear2024 * 1000,
       [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{0xE9, 0x3C, 0x7F}; },
       "the answer is too short"},
      {"unsynchronised", "ntp:a.example", kNewYear2024 * 1000,
       [](const std::vector<uint8_t>& r) { return NtpAnswerAt(r, kNtpNewYear2024, 0xE4); },
       "the server's clock is not synchronised"},
      {"kiss_of_death", "ntp:a.example", kNewYear2024 * 1000,
       [](const std::vector<uint8_t>& r) {
         std::vector<uint8_t> a = NtpAnswerAt(r, kNtpNewYear2024);
         // Stratum 0 is the kiss-of-death form, refused with its own reason.
         a[1] = 0;
         return a;
       },
       "the server gives no time (stratum 0 or above 15)"},
      {"before_the_build_day", "a.example", kNewYear2024 * 1000,
       [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{0xE0, 0x9C, 0x3E, 0x80}; },
       "its time is before this program was built"},
      // 2099-12-31 00:00:00 UTC is 2016379904 seconds into era 1.
      {"after_2099_12_30", "a.example", kLastMinuteOf2099 * 1000,
       [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{0x78, 0x2F, 0x84, 0x00}; },
       "its time is beyond the year 2099"},
      {"ntp_after_2099_12_30", "ntp:a.example", kLastMinuteOf2099 * 1000,
       [](const std::vector<uint8_t>& r) {
         return NtpAnswerAt(r, NtpTimestamp{2016379904u} << 32);
       },
       "its time is beyond the year 2099"},
  };
  for (const Case& c : cases) {
    FakeTransport t;
    t.names = {{"a.example", kServerA}};
    t.responders[kServerA] = c.answer;
    FakeClock clock(c.pcMs, 0);
    RecordingUi ui(/*answerYes=*/true);
    const CorrectionOutcome o = RunClockCorrection(Hosts({{0, c.host}}), t, clock, &ui, false);
    EXPECT_EQ(o.result, CorrectionResult::kNoResponse) << c.name;
    // With every answer refused, the UI is shown a refusal line naming the host, its address and
    // the reason, in place of no-response.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"progress", std::string("host ") + c.host,
                                                   std::string("refused Answer from ") + c.host +
                                                       " (10.0.0.1) refused: " + c.reason + "\n",
                                                   "hide"}))
        << c.name;
    EXPECT_TRUE(clock.setToMs.empty()) << c.name;
  }
}

// Silent mode leaves a drift within the answer's precision alone, corrects
// one up to 1,000 s to the millisecond, and leaves a larger one to the user.
TEST(ClockCorrection, SilentCorrectionLimits) {
  // The drift is PC time minus server time in milliseconds. Within one second of an NTP answer, or
  // two of a Time Protocol answer, nothing is set. Up to 1,000,000 ms the clock is set to the
  // server's time. Beyond that, beyondSilentLimit is raised and the clock is left alone.
  struct Case {
    const char* name;
    bool ntp, silent;
    int64_t pcMs;     // the PC clock at the answer (the fake clock stands still)
    int64_t setToMs;  // -1: left alone
    bool beyondLimit;
  };
  // The server's time: 2024-01-01 00:00:00.000 by NTP, the middle of that
  // second (.500) by the Time Protocol.
  const int64_t ntp = kNewYear2024 * 1000, tp = kNewYear2024 * 1000 + 500;
  // 365 days in milliseconds: 31,536,000,000.
  const int64_t year = int64_t{365} * 86400 * 1000;
  const Case cases[] = {
      {"ntp_999_ms_left_alone", true, true, ntp + 999, -1, false},
      {"ntp_minus_999_ms_left_alone", true, true, ntp - 999, -1, false},
      {"ntp_1_s_corrected", true, true, ntp + 1000, ntp, false},
      {"ntp_minus_1_s_corrected", true, true, ntp - 1000, ntp, false},
      {"ntp_1234_ms_corrected_to_the_ms", true, true, ntp + 1234, ntp, false},
      {"time_protocol_1999_ms_left_alone", false, true, tp + 1999, -1, false},
      {"time_protocol_2_s_corrected", false, true, tp - 2000, tp, false},
      {"ntp_1000_s_corrected", true, true, ntp + 1000000, ntp, false},
      {"ntp_1000_s_and_1_ms_left_to_the_user", true, true, ntp + 1000001, -1, true},
      {"ntp_a_year_slow_left_to_the_user", true, true, ntp - year, -1, true},
      {"time_protocol_a_year_fast_left_to_the_user", false, true, tp + year, -1, true},
      {"manual_a_year_asked_and_corrected", true, false, ntp + year, ntp, false},
      {"manual_499_ms_needs_no_correction", true, false, ntp + 499, -1, false},
  };
  for (const Case& c : cases) {
    FakeTransport t;
    t.names = {{"a.example", kServerA}};
    t.answers[kServerA] = {kNewYear2024Answer, kNewYear2024Answer + 4};
    // The responder takes precedence over the fixed answer set above, and returns a Time Protocol
    // reply when ntp is false.
    t.responders[kServerA] = [ntp = c.ntp](const std::vector<uint8_t>& r) {
      return ntp ? NtpAnswerAt(r, kNtpNewYear2024)
                 : std::vector<uint8_t>(kNewYear2024Answer, kNewYear2024Answer + 4);
    };
    FakeClock clock(c.pcMs, 0);
    RecordingUi ui(/*answerYes=*/true);
    const CorrectionOutcome o = RunClockCorrection(
        Hosts({{0, c.ntp ? "ntp:a.example" : "a.example"}}), t, clock, &ui, c.silent);
    ASSERT_EQ(o.result, CorrectionResult::kAnswered) << c.name;
    EXPECT_EQ(o.driftMs, c.pcMs - (c.ntp ? ntp : tp)) << c.name;
    EXPECT_EQ(clock.setToMs, c.setToMs < 0 ? std::vector<int64_t>{}
                                           : std::vector<int64_t>{c.setToMs})
        << c.name;
    EXPECT_EQ(o.beyondSilentLimit, c.beyondLimit) << c.name;
  }
}

// Both protocols count seconds modulo 2^32 from 1900; the count wraps on
// 2036-02-07 06:28:16 UTC (2085978496 s after 1970), and the era nearest the
// PC clock is the one meant.
TEST(ClockCorrection, EraNearestThePcClockAcross2036) {
  // netSeconds is the server's count plus whichever multiple of 2^32 lands nearest the PC clock,
  // minus the 1900 to 1970 offset. For example, 2 in era 1 is 4294967298 - 2208988800 =
  // 2085978498. Time Protocol drifts include the .500 midpoint: 2085978500 - 2085978498.5 = 1.5,
  // which rounds to 2.
  struct Case {
    const char* name;
    const char* host;
    int64_t pcSeconds;
    uint32_t serverSeconds;  // seconds since 1900 modulo 2^32
    int64_t netSeconds;
    int64_t drift;
  };
  const Case cases[] = {
      // PC 06:28:20, server 06:28:18(.5) just after the wrap.
      {"time_protocol_after_the_wrap", "a.example", 2085978500, 2, 2085978498, 2},
      // PC 06:28:10, server 06:28:20(.5) in era 1 while the PC is in era 0.
      {"time_protocol_pc_before_the_wrap", "a.example", 2085978490, 4, 2085978500, -11},
      // PC 06:28:20, server 06:28:14(.5), still in era 0.
      {"time_protocol_server_before_the_wrap", "a.example", 2085978500, 0xFFFFFFFEu, 2085978494,
       6},
      // PC 2040-01-01 00:00:00, past the end of signed 32-bit seconds since
      // 1970 (2038-01-19): 2208988800 s, server value 2 * 2208988800 - 2^32.
      {"time_protocol_in_2040", "a.example", 2208988800, 123010304, 2208988800, -1},
      {"ntp_after_the_wrap", "ntp:a.example", 2085978500, 2, 2085978498, 2},
      {"ntp_pc_before_the_wrap", "ntp:a.example", 2085978490, 4, 2085978500, -10},
  };
  for (const Case& c : cases) {
    FakeTransport t;
    t.names = {{"a.example", kServerA}};
    const uint32_t v = c.serverSeconds;
    t.responders[kServerA] = [v](const std::vector<uint8_t>& r) {
      // A 48-byte request is the NTP client packet. Any other request gets v as four big-endian
      // bytes.
      return r.size() == 48 ? NtpAnswerAt(r, NtpTimestamp{v} << 32)
                            : std::vector<uint8_t>{static_cast<uint8_t>(v >> 24),
                                                   static_cast<uint8_t>(v >> 16),
                                                   static_cast<uint8_t>(v >> 8),
                                                   static_cast<uint8_t>(v)};
    };
    FakeClock clock(c.pcSeconds * 1000, 0);
    TimeServerSettings settings = Hosts({{0, c.host}});
    const CorrectionOutcome o = RunClockCorrection(settings, t, clock, nullptr, true);
    ASSERT_EQ(o.result, CorrectionResult::kAnswered) << c.name;
    EXPECT_EQ(o.netSeconds, c.netSeconds) << c.name;
    EXPECT_EQ(o.driftSeconds, c.drift) << c.name;
  }
}

}  // namespace
}  // namespace korvana
