// The time socket of this platform against real peers on loopback: the time
// service of an inetd started by tests/net/run_time_server_tests.sh, and
// scripted servers for what a real one will not do.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "nettime/clock_correction.h"
#include "nettime/time_socket.h"
#include "nettime_fakes.h"
#include "udp_peer.h"

namespace korvana {
namespace {

using testing::ReadOnlyHostClock;
using testing::RecordingUi;
using testing::TimeAnswer;
using testing::UdpPeer;

// The server and this test read the same host clock; the answer and the
// reading after it may straddle one second boundary.
constexpr int64_t kSameClockToleranceSeconds = 1;
// How long a scripted server waits for the request before giving up.
constexpr int kRequestWaitMs = 5000;
// Host keys naming the real server in one correction.
constexpr size_t kRealServerKeys = 8;

constexpr uint32_t kLoopback = 0x7F000001u;  // 127.0.0.1
constexpr uint32_t kNewYear2024Value = 3913056000u;
constexpr int64_t kNewYear2024 = 1704067200;
constexpr uint32_t kWrongValue = 3913056000u + 86400u;  // a day later: never to be taken


TimeServerSettings Hosts(const std::vector<std::string>& values, int timeoutMs) {
  TimeServerSettings s;
  s.hostTimeoutMs = timeoutMs;
  s.earliestUnixSeconds = 1577836800;  // 2020-01-01: the scripted servers say 2024
  for (size_t i = 0; i < values.size(); ++i) {
    const int index = static_cast<int>(i);
    s.hosts.push_back({index, HostKeyText(index), values[i]});
  }
  return s;
}

// A server on one loopback address that runs `script` with each request's
// sender, number (0, 1, ...) and bytes as the requests arrive.
class ScriptedServer {
 public:
  using Script =
      std::function<void(UdpPeer& self, uint32_t client, uint16_t clientPort, int request)>;
  using RequestScript = std::function<void(UdpPeer& self, uint32_t client, uint16_t clientPort,
                                           int request, const std::vector<uint8_t>& bytes)>;

  ScriptedServer(uint32_t address, uint16_t port, Script script, int requests = 1)
      : ScriptedServer(address, port,
                       RequestScript([script](UdpPeer& self, uint32_t client, uint16_t clientPort,
                                              int n, const std::vector<uint8_t>&) {
                         script(self, client, clientPort, n);
                       }),
                       requests) {}
  ScriptedServer(uint32_t address, uint16_t port, RequestScript script, int requests = 1)
      : peer_(address, port), script_(std::move(script)), requests_(requests) {}
  ~ScriptedServer() { Join(); }

  bool bound() const { return peer_.bound(); }
  uint16_t port() const { return peer_.port(); }

  void Start() {
    thread_ = std::thread([this] {
      for (int n = 0; n < requests_; ++n) {
        std::vector<uint8_t> request;
        uint32_t client = 0;
        uint16_t clientPort = 0;
        if (!peer_.Receive(kRequestWaitMs, &request, &client, &clientPort)) return;
        lastRequestLength_ = static_cast<int>(request.size());
        script_(peer_, client, clientPort, n, request);
      }
    });
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  int lastRequestLength() const { return lastRequestLength_; }

 private:
  UdpPeer peer_;
  RequestScript script_;
  int requests_;
  std::thread thread_;
  std::atomic<int> lastRequestLength_{-1};
};

// An NTP server's answer to `request`: no leap warning, version 4, server
// mode, stratum 2, the request's transmit time as origin, received and sent
// at the start of second `seconds1900`.
std::vector<uint8_t> NtpAnswerTo(const std::vector<uint8_t>& request, uint32_t seconds1900) {
  std::vector<uint8_t> answer(48, 0);
  answer[0] = 0x24;
  answer[1] = 2;
  if (request.size() >= 48) std::copy(request.begin() + 40, request.begin() + 48, answer.begin() + 24);
  const std::vector<uint8_t> seconds = TimeAnswer(seconds1900);
  std::copy(seconds.begin(), seconds.end(), answer.begin() + 32);
  std::copy(seconds.begin(), seconds.end(), answer.begin() + 40);
  return answer;
}

std::string NtpHost(const char* host, uint16_t port) {
  return std::string("ntp:") + host + ":" + std::to_string(port);
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

ScriptedServer::Script AnswerAfter(int delayMs, std::vector<uint8_t> bytes) {
  return [delayMs, bytes](UdpPeer& self, uint32_t client, uint16_t clientPort, int) {
    Sleep(delayMs);
    self.Send(client, clientPort, bytes);
  };
}

// Datagrams from another loopback address (127.0.0.<octet>) to the client.
// Natively a socket of its own; under Wine, where a second loopback address
// cannot be bound, the native korvana-loopback-sender started by
// tests/net/run_time_server_tests.sh sends them.
class ForeignSender {
 public:
  explicit ForeignSender(uint8_t octet) : octet_(octet) {
    const char* port = std::getenv("KORVANA_LOOPBACK_SENDER_PORT");
    if (port != nullptr && std::atoi(port) > 0) {
      helperPort_ = static_cast<uint16_t>(std::atoi(port));
      control_ = std::make_unique<UdpPeer>(kLoopback, 0);
    } else {
#ifndef _WIN32
      own_ = std::make_unique<UdpPeer>(0x7F000000u | octet, 0);
#endif
    }
  }
  ~ForeignSender() { StopEndless(); }

  bool available() const { return control_ != nullptr || (own_ != nullptr && own_->bound()); }

  // Sends `count` copies of `payload` to 127.0.0.1:`port` and returns when done.
  void Send(uint16_t port, const std::vector<uint8_t>& payload, uint32_t count) {
    if (control_ != nullptr) {
      Control(port, payload, count);
      return;
    }
    for (uint32_t n = 0; n < count; ++n) own_->Send(kLoopback, port, payload);
  }
  // Sends without end until StopEndless.
  void StartEndless(uint16_t port, const std::vector<uint8_t>& payload) {
    if (control_ != nullptr) {
      Control(port, payload, 0xFFFFFFFFu);
      endless_ = true;
      return;
    }
    endless_ = true;
    thread_ = std::thread([this, port, payload] {
      while (endless_) own_->Send(kLoopback, port, payload);
    });
  }
  void StopEndless() {
    if (!endless_) return;
    endless_ = false;
    if (control_ != nullptr) {
      Control(0, {}, 0, /*stop=*/true);
    } else if (thread_.joinable()) {
      thread_.join();
    }
  }

 private:
  void Control(uint16_t port, const std::vector<uint8_t>& payload, uint32_t count,
               bool stop = false) {
    std::vector<uint8_t> request = {stop ? uint8_t{0} : octet_, static_cast<uint8_t>(port >> 8),
                                    static_cast<uint8_t>(port),      static_cast<uint8_t>(count >> 24),
                                    static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 8),
                                    static_cast<uint8_t>(count)};
    if (stop) request.resize(1);
    request.insert(request.end(), payload.begin(), payload.end());
    control_->Send(kLoopback, helperPort_, request);
    std::vector<uint8_t> ack;
    uint32_t from = 0;
    uint16_t fromPort = 0;
    control_->Receive(kRequestWaitMs, &ack, &from, &fromPort);
  }

  uint8_t octet_;
  uint16_t helperPort_ = 0;
  std::unique_ptr<UdpPeer> control_, own_;
  std::atomic<bool> endless_{false};
  std::thread thread_;
};

#define SKIP_WITHOUT_FOREIGN_SENDER(sender)                                                \
  if (!(sender).available())                                                               \
  GTEST_SKIP() << "no second loopback sender: under Wine, tests/net/run_time_server_tests.sh " \
                  "starts korvana-loopback-sender and sets KORVANA_LOOPBACK_SENDER_PORT"

struct CorrectionRun {
  CorrectionOutcome outcome;
  RecordingUi ui;
};

void Correct(TimeServerSettings settings, uint16_t port, CorrectionRun* run) {
  settings.timeProtocolPort = port;
  const std::unique_ptr<TimeTransport> socket = CreateTimeSocket();
  testing::FakeClock clock(kNewYear2024 * 1000, 100);
  run->outcome = RunClockCorrection(settings, *socket, clock, &run->ui, /*silent=*/false);
}

int RealServerPort() {
  const char* text = std::getenv("KORVANA_TIME_SERVER_PORT");
  return text != nullptr ? std::atoi(text) : 0;
}

TEST(TimeSocket, RealTimeServerOnLoopback) {
  const int port = RealServerPort();
  if (port <= 0) {
    GTEST_SKIP() << "no RFC 868 server: tests/net/run_time_server_tests.sh starts one on "
                    "loopback and sets KORVANA_TIME_SERVER_PORT";
  }
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    const std::unique_ptr<TimeTransport> socket = CreateTimeSocket();
    ReadOnlyHostClock clock;
    RecordingUi ui(/*answerYes=*/true);
    // xinetd's time service leaves some requests unanswered (UDP gives no
    // promise), so the host is listed several times, as users list several
    // servers: the next key is asked when one stays silent.
    std::vector<std::string> hosts = {""};
    hosts.insert(hosts.end(), kRealServerKeys, host);
    TimeServerSettings settings = Hosts(hosts, 1000);
    settings.timeProtocolPort = static_cast<uint16_t>(port);
    const CorrectionOutcome o =
        RunClockCorrection(settings, *socket, clock, &ui, /*silent=*/false);
    ASSERT_EQ(o.result, CorrectionResult::kAnswered) << host;
    EXPECT_EQ(o.caption, "Host Address : 127.0.0.1") << host;
    EXPECT_LE(o.driftSeconds, kSameClockToleranceSeconds) << host;
    EXPECT_GE(o.driftSeconds, -kSameClockToleranceSeconds) << host;
    // A drift within the tolerance is still corrected when the user agrees;
    // the fake only records it.
    EXPECT_EQ(clock.setToMs.size(), o.driftSeconds != 0 ? 1u : 0u) << host;
    EXPECT_EQ(o.text.substr(0, 12), "Net Time :  ") << host;
  }
}

TEST(TimeSocket, ForeignSenderAnsweringFirstIsIgnored) {
  ForeignSender foreign(2);
  SKIP_WITHOUT_FOREIGN_SENDER(foreign);
  ScriptedServer server(kLoopback, 0, [&](UdpPeer& self, uint32_t client, uint16_t clientPort, int) {
    foreign.Send(clientPort, TimeAnswer(kWrongValue), 1);
    Sleep(50);
    self.Send(client, clientPort, TimeAnswer(kNewYear2024Value));
  });
  ASSERT_TRUE(server.bound());
  server.Start();
  CorrectionRun run;
  Correct(Hosts({"127.0.0.1"}, 3000), server.port(), &run);
  server.Join();
  ASSERT_EQ(run.outcome.result, CorrectionResult::kAnswered);
  EXPECT_EQ(run.outcome.netSeconds, kNewYear2024);
  EXPECT_EQ(server.lastRequestLength(), 1);
}

TEST(TimeSocket, AnswerAfterTheWaitIsDiscarded) {
  // Host0 (127.0.0.3) stays silent through its wait; its answer comes late,
  // while the client waits for Host1, and must not be taken for Host1's.
  ForeignSender host0(3);
  SKIP_WITHOUT_FOREIGN_SENDER(host0);
  ScriptedServer host1(kLoopback, 0, [&](UdpPeer& self, uint32_t client, uint16_t clientPort, int) {
    host0.Send(clientPort, TimeAnswer(kWrongValue), 1);
    Sleep(200);
    self.Send(client, clientPort, TimeAnswer(kNewYear2024Value));
  });
  ASSERT_TRUE(host1.bound());
  host1.Start();
  CorrectionRun run;
  Correct(Hosts({"127.0.0.3", "127.0.0.1"}, 600), host1.port(), &run);
  host1.Join();
  ASSERT_EQ(run.outcome.result, CorrectionResult::kAnswered);
  EXPECT_EQ(run.outcome.host.index, 1);
  EXPECT_EQ(run.outcome.netSeconds, kNewYear2024);
}

TEST(TimeSocket, ShortAnswerCountsAsNoAnswer) {
  // Host0 and Host1 name the same server; it answers the first request with
  // three bytes (refused; nothing else comes) and the second in full.
  ScriptedServer server(
      kLoopback, 0,
      [](UdpPeer& self, uint32_t client, uint16_t clientPort, int request) {
        self.Send(client, clientPort,
                  request == 0 ? std::vector<uint8_t>{0xE9, 0x3C, 0x7F} : TimeAnswer(kNewYear2024Value));
      },
      2);
  ASSERT_TRUE(server.bound());
  server.Start();
  CorrectionRun run;
  Correct(Hosts({"127.0.0.1", "localhost"}, 500), server.port(), &run);
  server.Join();
  ASSERT_EQ(run.outcome.result, CorrectionResult::kAnswered);
  EXPECT_EQ(run.outcome.host.index, 1);
  EXPECT_EQ(run.outcome.netSeconds, kNewYear2024);
}

struct OnlyHostCase {
  const char* name;
  int answerDelayMs;
  std::vector<uint8_t> answer;
};

TEST(TimeSocket, OnlyHostGivesNoUsableAnswer) {
  const OnlyHostCase cases[] = {
      {"answer_after_the_wait", 700, TimeAnswer(kNewYear2024Value)},
      {"short_answer", 0, {0xE9, 0x3C, 0x7F}},
      {"empty_answer", 0, {}},
  };
  for (const OnlyHostCase& c : cases) {
    ScriptedServer server(kLoopback, 0, AnswerAfter(c.answerDelayMs, c.answer));
    ASSERT_TRUE(server.bound()) << c.name;
    server.Start();
    CorrectionRun run;
    Correct(Hosts({"127.0.0.1"}, 300), server.port(), &run);
    server.Join();
    EXPECT_EQ(run.outcome.result, CorrectionResult::kNoResponse) << c.name;
    EXPECT_EQ(run.ui.calls.back(), "hide") << c.name;
  }
}

// The asked server's own datagrams that fail the checks (a short one, a time
// before the build day) do not end the wait: its right answer after them is
// taken.
TEST(TimeSocket, StrayDatagramsOfTheAskedServerDoNotEndTheWait) {
  ScriptedServer server(kLoopback, 0, [](UdpPeer& self, uint32_t client, uint16_t clientPort, int) {
    self.Send(client, clientPort, {0xE9, 0x3C});
    self.Send(client, clientPort, TimeAnswer(3768336000u));  // 2019-06-01
    Sleep(50);
    self.Send(client, clientPort, TimeAnswer(kNewYear2024Value));
  });
  ASSERT_TRUE(server.bound());
  server.Start();
  CorrectionRun run;
  Correct(Hosts({"127.0.0.1"}, 2000), server.port(), &run);
  server.Join();
  ASSERT_EQ(run.outcome.result, CorrectionResult::kAnswered);
  EXPECT_EQ(run.outcome.host.index, 0);
  EXPECT_EQ(run.outcome.netSeconds, kNewYear2024);
}

// Host0's answer comes after its wait, while Host1 (the same address, another
// port) is waited for: it is not Host1's answer and does not end that wait.
TEST(TimeSocket, LateAnswerFromAnotherPortOfTheSameAddress) {
  ScriptedServer host0(kLoopback, 0, AnswerAfter(1200, TimeAnswer(kNewYear2024Value)));
  ScriptedServer host1(
      kLoopback, 0,
      ScriptedServer::RequestScript([](UdpPeer& self, uint32_t client, uint16_t clientPort, int,
                                       const std::vector<uint8_t>& request) {
        Sleep(600);
        self.Send(client, clientPort, NtpAnswerTo(request, kNewYear2024Value));
      }));
  ASSERT_TRUE(host0.bound());
  ASSERT_TRUE(host1.bound());
  host0.Start();
  host1.Start();
  CorrectionRun run;
  Correct(Hosts({"127.0.0.1", NtpHost("127.0.0.1", host1.port())}, 1000), host0.port(), &run);
  host0.Join();
  host1.Join();
  ASSERT_EQ(run.outcome.result, CorrectionResult::kAnswered);
  EXPECT_EQ(run.outcome.host.index, 1);
  EXPECT_EQ(run.outcome.netSeconds, kNewYear2024);
}

TEST(TimeSocket, FloodOfForeignDatagramsBeforeTheAnswer) {
  constexpr uint32_t kFloodDatagrams = 3000;
  constexpr int kAnswerRepeats = 10;
  ForeignSender flooder(5);
  SKIP_WITHOUT_FOREIGN_SENDER(flooder);
  ScriptedServer server(kLoopback, 0, [&](UdpPeer& self, uint32_t client, uint16_t clientPort, int) {
    flooder.Send(clientPort, TimeAnswer(kWrongValue), kFloodDatagrams);
    // The flood may fill the client's receive buffer, where the system drops
    // what does not fit: the answer is repeated until some of it gets in.
    for (int i = 0; i < kAnswerRepeats; ++i) {
      self.Send(client, clientPort, TimeAnswer(kNewYear2024Value));
      Sleep(20);
    }
  });
  ASSERT_TRUE(server.bound());
  server.Start();
  CorrectionRun run;
  Correct(Hosts({"127.0.0.1"}, 10000), server.port(), &run);
  server.Join();
  ASSERT_EQ(run.outcome.result, CorrectionResult::kAnswered);
  EXPECT_EQ(run.outcome.netSeconds, kNewYear2024);
}

TEST(TimeSocket, EndlessFloodCannotHoldTheWaitOpen) {
  ForeignSender flooder(5);
  SKIP_WITHOUT_FOREIGN_SENDER(flooder);
  ScriptedServer server(kLoopback, 0, [&](UdpPeer&, uint32_t, uint16_t clientPort, int) {
    flooder.StartEndless(clientPort, TimeAnswer(kWrongValue));
  });
  ASSERT_TRUE(server.bound());
  server.Start();
  CorrectionRun run;
  Correct(Hosts({"127.0.0.1"}, 500), server.port(), &run);
  server.Join();
  flooder.StopEndless();
  EXPECT_EQ(run.outcome.result, CorrectionResult::kNoResponse);
  EXPECT_EQ(run.ui.calls.back(), "hide");
}

TEST(TimeSocket, NoWaitMeansEveryHostIsSilent) {
  ScriptedServer server(kLoopback, 0, AnswerAfter(200, TimeAnswer(kNewYear2024Value)));
  ASSERT_TRUE(server.bound());
  server.Start();
  CorrectionRun run;
  Correct(Hosts({"127.0.0.1"}, 0), server.port(), &run);
  server.Join();
  EXPECT_EQ(run.outcome.result, CorrectionResult::kNoResponse);
  EXPECT_EQ(server.lastRequestLength(), 1);
}

}  // namespace
}  // namespace korvana

namespace korvana {
namespace {

TEST(TimeSocket, RealNtpServerOnLoopback) {
  const char* text = std::getenv("KORVANA_NTP_SERVER_PORT");
  const int port = text != nullptr ? std::atoi(text) : 0;
  if (port <= 0) {
    GTEST_SKIP() << "no NTP server: tests/net/run_time_server_tests.sh starts chronyd on "
                    "loopback and sets KORVANA_NTP_SERVER_PORT";
  }
  for (const char* host : {"127.0.0.1", "localhost"}) {
    const std::unique_ptr<TimeTransport> socket = CreateTimeSocket();
    ReadOnlyHostClock clock;
    RecordingUi ui(/*answerYes=*/true);
    // Some systems resolve "localhost" to ::1 first; the client asks IPv4.
    const CorrectionOutcome o = RunClockCorrection(
        Hosts({NtpHost(host, static_cast<uint16_t>(port))}, 2000), *socket, clock, &ui, false);
    ASSERT_EQ(o.result, CorrectionResult::kAnswered) << host;
    EXPECT_EQ(o.caption, "Host Address : 127.0.0.1") << host;
    // The server serves this very clock.
    EXPECT_LE(o.driftSeconds, kSameClockToleranceSeconds) << host;
    EXPECT_GE(o.driftSeconds, -kSameClockToleranceSeconds) << host;
    EXPECT_EQ(o.text.substr(0, 12), "Net Time :  ") << host;
  }
}

// Host0 and Host1 name the same scripted NTP server; its first answer is
// spoiled as the case says, its second is good. A refused answer counts as
// none, so Host1's answer is the one taken.
TEST(TimeSocket, RefusedNtpAnswers) {
  struct Case {
    const char* name;
    void (*spoil)(std::vector<uint8_t>& answer);
    int answeredBy;
  };
  const Case cases[] = {
      {"good_answer_taken", [](std::vector<uint8_t>&) {}, 0},
      {"wrong_mode", [](std::vector<uint8_t>& a) { a[0] = 0x23; }, 1},
      {"wrong_origin", [](std::vector<uint8_t>& a) { a[31] ^= 0x01; }, 1},
      {"stratum_0", [](std::vector<uint8_t>& a) { a[1] = 0; }, 1},
      {"unsynchronised", [](std::vector<uint8_t>& a) { a[0] = 0xE4; }, 1},
      {"short_packet", [](std::vector<uint8_t>& a) { a.resize(47); }, 1},
      {"zero_transmit_time", [](std::vector<uint8_t>& a) { std::fill(a.begin() + 40, a.end(), 0); },
       1},
  };
  for (const Case& c : cases) {
    ScriptedServer server(
        kLoopback, 0,
        ScriptedServer::RequestScript([&c](UdpPeer& self, uint32_t client, uint16_t clientPort,
                                           int n, const std::vector<uint8_t>& request) {
          std::vector<uint8_t> answer = NtpAnswerTo(request, kNewYear2024Value);
          if (n == 0) c.spoil(answer);
          self.Send(client, clientPort, answer);
        }),
        1 + c.answeredBy);
    ASSERT_TRUE(server.bound()) << c.name;
    server.Start();
    const std::unique_ptr<TimeTransport> socket = CreateTimeSocket();
    testing::FakeClock clock(kNewYear2024 * 1000, 100);
    RecordingUi ui;
    const CorrectionOutcome o = RunClockCorrection(
        Hosts({NtpHost("127.0.0.1", server.port()), NtpHost("localhost", server.port())}, 500),
        *socket, clock, &ui, false);
    server.Join();
    ASSERT_EQ(o.result, CorrectionResult::kAnswered) << c.name;
    EXPECT_EQ(o.host.index, c.answeredBy) << c.name;
    EXPECT_EQ(o.netSeconds, kNewYear2024) << c.name;
    EXPECT_EQ(server.lastRequestLength(), 48) << c.name;
  }
}

TEST(TimeSocket, NtpAnswerFromAForeignSenderIsIgnored) {
  ForeignSender foreign(2);
  SKIP_WITHOUT_FOREIGN_SENDER(foreign);
  ScriptedServer server(
      kLoopback, 0,
      ScriptedServer::RequestScript([&](UdpPeer& self, uint32_t client, uint16_t clientPort, int,
                                        const std::vector<uint8_t>& request) {
        // A forger that saw the request: right origin, wrong time.
        foreign.Send(clientPort, NtpAnswerTo(request, kWrongValue), 1);
        Sleep(50);
        self.Send(client, clientPort, NtpAnswerTo(request, kNewYear2024Value));
      }));
  ASSERT_TRUE(server.bound());
  server.Start();
  CorrectionRun run;
  Correct(Hosts({NtpHost("127.0.0.1", server.port())}, 3000), 0, &run);
  server.Join();
  ASSERT_EQ(run.outcome.result, CorrectionResult::kAnswered);
  EXPECT_EQ(run.outcome.netSeconds, kNewYear2024);
}

}  // namespace
}  // namespace korvana
