#pragma once
// One clock correction: ask the hosts of the "Time Servers" section in order
// (each with the Time Protocol or NTP, as its value says) until one gives an
// answer that passes every check, measure how far the PC clock is from it to
// the millisecond, and correct the difference (silently within limits, or
// after the user agrees). The socket, the clock and the user interface are
// interfaces, so the whole run can be driven by fakes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "nettime/time_protocol.h"
#include "platform/wall_clock.h"

namespace korvana {

// The UDP socket the requests go out on.
class TimeTransport {
 public:
  virtual ~TimeTransport() = default;
  // Creates the socket afresh; `waitMs` (0 .. 32767) is how long Receive
  // waits. False when the socket cannot be made ready.
  virtual bool Open(int waitMs) = 0;
  // False once the socket's window is gone (Windows); the run then stops.
  virtual bool Alive() = 0;
  // ResolveHost with the platform's name lookup.
  virtual Ipv4Address Resolve(const std::string& host) = 0;
  // Sends the `length` bytes of `request` to UDP `port` of `destination`.
  // False when sending fails.
  virtual bool Send(Ipv4Address destination, uint16_t port, const uint8_t* request,
                    size_t length) = 0;
  // Reads the next datagram from the host and port last sent to (any sender
  // from that port after a broadcast) into `buffer` of `size` bytes,
  // discarding others, waiting for it until the wait time after that send
  // has passed. Returns its length, 0 once the wait is over. Called again
  // after an answer that fails the checks, it goes on waiting for another.
  virtual size_t Receive(uint8_t* buffer, size_t size) = 0;
};

// Why an answer was refused.
enum class AnswerRefusal {
  kTooShort,         // fewer bytes than the protocol's answer
  kNotServerMode,    // NTP: not a server's answer
  kWrongOrigin,      // NTP: not the answer to this request
  kNoTime,           // NTP: stratum 0 (kiss-o'-death) or above 15
  kUnsynchronised,   // NTP: the server's clock is not synchronised
  kNoTransmitTime,   // NTP: the answer carries no time
  kBeforeBuildDay,   // a time before this program was built
  kBeyondLastDay,    // a time beyond the program's calendars
};

struct RefusedAnswer {
  std::string host;                  // the host key's value
  Ipv4Address address = kNoAddress;  // the address asked
  AnswerRefusal refusal = AnswerRefusal::kTooShort;
};

// The window and messages of a manual correction.
class CorrectionUi {
 public:
  virtual ~CorrectionUi() = default;
  virtual void ShowSocketError() = 0;                  // "WINSOCK Error"
  virtual void ShowProgress() = 0;                     // the window titled "NetTime"
  virtual void ShowHost(const std::string& host) = 0;  // the host being asked
  // The report with the drift question; true to correct the clock.
  virtual bool AskToFix(const std::string& text, const std::string& caption) = 0;
  // The report when the clocks agree.
  virtual void ShowNoCorrection(const std::string& text, const std::string& caption) = 0;
  // The clock could not be set although the user agreed.
  virtual void ShowSetFailure(const std::string& error) = 0;
  virtual void ShowNoResponse() = 0;                   // "No response from any server !"
  // Servers answered, but every answer was refused (FormatRefusedAnswers
  // says which and why).
  virtual void ShowRefused(const std::vector<RefusedAnswer>& refused) = 0;
  virtual void HideProgress() = 0;
};

enum class CorrectionResult {
  kSocketError,  // manual mode only: the socket could not be opened
  kNoResponse,   // no host gave an answer that passed the checks
  kAnswered,     // a host answered (whether or not the clock was changed)
};

// A silent correction never steps the clock by more than this: the limit
// beyond which NTP daemons refuse to step a clock without a person.
inline constexpr int64_t kSilentStepLimitMs = 1000000;
// Drifts a silent correction leaves alone: under a second against NTP, under
// two against the Time Protocol, whose answers carry whole seconds.
inline constexpr int64_t kSilentNtpThresholdMs = 1000;
inline constexpr int64_t kSilentTimeProtocolThresholdMs = 2000;

struct CorrectionOutcome {
  CorrectionResult result = CorrectionResult::kNoResponse;
  TimeServerHost host;                // the host that answered
  Ipv4Address address = kNoAddress;   // its address
  TimeServerProtocol protocol = TimeServerProtocol::kTimeProtocol;
  int64_t netMs = 0;                  // the server's time at the answer's arrival, ms since
                                      // 1970 UTC (NTP: transmit time + half the delay;
                                      // Time Protocol: the middle of its second)
  int64_t pcMs = 0;                   // the PC clock when the answer arrived
  int64_t driftMs = 0;                // pcMs - netMs
  int64_t netSeconds = 0;             // N: the server's whole second, as shown
  int64_t pcSeconds = 0;              // P: the PC clock's whole second, as shown
  int64_t driftSeconds = 0;           // driftMs to the nearest second, as shown
  std::string text;                   // the report with its drift line
  std::string caption;                // "Host Address : a.b.c.d"
  bool fixWanted = false;             // the clock is to be set (by driftMs)
  bool clockSet = false;              // the clock was set to the corrected time
  std::string setError;               // why setting the clock failed
  // Silent mode: the drift is larger than kSilentStepLimitMs, so the clock
  // was left alone for the user to decide (the menu's NetTime asks).
  bool beyondSilentLimit = false;
  std::vector<RefusedAnswer> refused;  // answers refused on the way, in order
};

// Runs one correction. In silent mode `ui` is never called (it may be null);
// a drift is corrected when it is at least the silent threshold and at most
// kSilentStepLimitMs. In manual mode the user is asked whenever the drift
// rounds to a second or more.
CorrectionOutcome RunClockCorrection(const TimeServerSettings& settings, TimeTransport& transport,
                                     WallClock& clock, CorrectionUi* ui, bool silent);

// Sets the clock back by `driftMs` from its present reading.
bool SetClockBy(WallClock& clock, int64_t driftMs, std::string* error);

// A text filter: the tray passes its translation Tr, the console English.
using TextFilter = const char* (*)(const char* english);
const char* English(const char* english);

// The reason for a refusal, for a person to read.
std::string RefusalText(AnswerRefusal refusal, TextFilter filter);
// "Answer from HOST (a.b.c.d) refused: REASON", one line per refused answer.
std::string FormatRefusedAnswers(const std::vector<RefusedAnswer>& refused, TextFilter filter);

}  // namespace korvana
