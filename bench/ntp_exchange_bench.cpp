// One NTP exchange on loopback through the platform's time socket: a
// client-mode request, a server's answer, its checks and the clock
// comparison (the whole correction with one "ntp:" host, the clock never
// set). The server is a small responder on 127.0.0.1 in a thread of its own,
// so the figure is the client's cost plus two loopback datagrams.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "nettime/clock_correction.h"
#include "nettime/time_socket.h"

namespace korvana {
namespace {

// A clock that reads the host's time and refuses to be set.
class NeverSetClock final : public WallClock {
 public:
  int64_t NowMilliseconds() override { return HostWallClock().NowMilliseconds(); }
  ClockFields LocalFields(int64_t unixSeconds) override {
    return HostWallClock().LocalFields(unixSeconds);
  }
  bool SetNowMilliseconds(int64_t, std::string* error) override {
    *error = "not in a benchmark";
    return false;
  }
};

// A manual correction whose user answers No, so that no run sets the clock.
class AnswerNoUi final : public CorrectionUi {
 public:
  void ShowSocketError() override {}
  void ShowProgress() override {}
  void ShowHost(const std::string&) override {}
  bool AskToFix(const std::string&, const std::string&) override { return false; }
  void ShowNoCorrection(const std::string&, const std::string&) override {}
  void ShowSetFailure(const std::string&) override {}
  void ShowNoResponse() override {}
  void ShowRefused(const std::vector<RefusedAnswer>&) override {}
  void HideProgress() override {}
};

// Answers every request with a server-mode packet: stratum 2, the request's
// transmit time as origin, a fixed time.
class LoopbackNtpResponder {
 public:
  LoopbackNtpResponder() {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    socklen_t length = sizeof local;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length);
    port_ = ntohs(local.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackNtpResponder() {
    running_ = false;
    thread_.join();
    close(fd_);
  }
  uint16_t port() const { return port_; }

 private:
  void Serve() {
    while (running_) {
      pollfd wait{fd_, POLLIN, 0};
      if (poll(&wait, 1, 50) <= 0) continue;
      uint8_t packet[64];
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t got =
          recvfrom(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &length);
      if (got < 48) continue;
      uint8_t answer[48] = {0x24, 2};
      for (int i = 0; i < 8; ++i) answer[24 + i] = packet[40 + i];
      const uint8_t seconds[4] = {0xE9, 0x3C, 0x7F, 0x00};  // 2024-01-01 00:00:00 UTC
      for (int i = 0; i < 4; ++i) answer[32 + i] = answer[40 + i] = seconds[i];
      sendto(fd_, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  }

  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> running_{true};
  std::thread thread_;
};

void BM_NtpExchangeOnLoopback(benchmark::State& state) {
  LoopbackNtpResponder server;
  TimeServerSettings settings;
  settings.earliestUnixSeconds = 0;  // the responder's time is 2024
  settings.hosts.push_back({0, "Host0", "ntp:127.0.0.1:" + std::to_string(server.port())});
  const std::unique_ptr<TimeTransport> socket = CreateTimeSocket();
  NeverSetClock clock;
  AnswerNoUi ui;
  for (auto _ : state) {
    const CorrectionOutcome o = RunClockCorrection(settings, *socket, clock, &ui, false);
    if (o.result != CorrectionResult::kAnswered) state.SkipWithError("no answer");
  }
}
BENCHMARK(BM_NtpExchangeOnLoopback)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvana
