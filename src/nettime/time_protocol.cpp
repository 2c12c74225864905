/*
 * Holds the socket-free pieces of a correction: reading a host key's value and the timeout,
 * turning host text into an IPv4 address, filtering the senders of answers, placing a server's
 * 32-bit second in the right era, and building the report texts. A host value goes through
 * ParseTimeServerHost for its protocol and port, then ResolveHost for its address.
 * ServerValueToUnixSeconds serves both Time Protocol answers and NtpToUnixMicros. The report
 * helpers pass every format through Tr.
 */
#include "nettime/time_protocol.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>

#include "nettime/ntp_packet.h"
#include "settings/decimal_text.h"
#include "text/translate.h"

namespace korvana {

int64_t BuildDayUnixSeconds() {
#ifdef KORVANA_BUILD_DAY_UNIX_SECONDS
  return KORVANA_BUILD_DAY_UNIX_SECONDS;
#else
  // When the build defines KORVANA_BUILD_DAY_UNIX_SECONDS, that value is returned instead of this
  // one.
  return 1767225600;  // 2026-01-01 00:00 UTC, for builds that do not say
#endif
}

std::string HostKeyText(int index) {
  char key[24];
  std::snprintf(key, sizeof key, "Host%d", index);
  return key;
}

int ClampHostTimeout(int milliseconds) {
  if (milliseconds < 0) return 0;
  if (milliseconds > kMaxHostTimeoutMs) return kMaxHostTimeoutMs;
  return milliseconds;
}

// Leading and trailing blanks and tabs are dropped and one sign is allowed: " 1500 " gives 1500,
// "-20" gives 0, while "", "+" or "12a" give kDefaultHostTimeoutMs.
int ReadHostTimeoutText(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
  if (begin == end) return kDefaultHostTimeoutMs;
  int64_t value = 0;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return kDefaultHostTimeoutMs;
    // Capping after each digit keeps the value from overflowing however long the text is, so
    // "99999999999" gives kMaxHostTimeoutMs.
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), kMaxHostTimeoutMs);
  }
  return negative ? 0 : static_cast<int>(value);
}

bool ParseDottedAddress(const std::string& text, Ipv4Address* address) {
  Ipv4Address result = 0;
  size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= text.size() || text[pos] != '.') return false;
      ++pos;
    }
    const size_t start = pos;
    unsigned value = 0;
    // Stopping at three digits makes "1234.0.0.1" fail, because the fourth digit is then met where
    // a dot is required.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 3) {
      value = value * 10 + static_cast<unsigned>(text[pos] - '0');
      ++pos;
    }
    // "010" is octal to inet_addr: parts with a leading zero are left to the
    // name lookup, which reads them the way the system does.
    if (pos == start || value > 255 || (text[start] == '0' && pos - start > 1)) return false;
    result = (result << 8) | value;
  }
  // Trailing text such as a fifth part or a port makes the whole text a name for the lookup
  // instead.
  if (pos != text.size()) return false;
  *address = result;
  return true;
}

std::string DottedAddress(Ipv4Address address) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xFFu, (address >> 16) & 0xFFu,
                (address >> 8) & 0xFFu, address & 0xFFu);
  return text;
}

Ipv4Address ResolveHost(const std::string& text, HostNameLookup lookup) {
  if (text.empty()) return kNoAddress;
  // The broadcast text maps straight to kBroadcastAddress, which AcceptsSender treats as "any
  // sender from the port".
  if (text == "255.255.255.255") return kBroadcastAddress;
  Ipv4Address address = kNoAddress;
  if (ParseDottedAddress(text, &address)) return address;
  // With a null lookup, any name that is not a dotted address gives kNoAddress.
  return lookup != nullptr ? lookup(text) : kNoAddress;
}

bool ParseTimeServerHost(const std::string& value, uint16_t timeProtocolPort,
                         TimeServerAddress* server) {
  const size_t prefixLength = sizeof kNtpHostPrefix - 1;
  bool ntp = value.size() >= prefixLength;
  for (size_t i = 0; ntp && i < prefixLength; ++i) {
    ntp = std::tolower(static_cast<unsigned char>(value[i])) == kNtpHostPrefix[i];
  }
  if (!ntp) {
    *server = {TimeServerProtocol::kTimeProtocol, value, timeProtocolPort};
    return true;
  }
  std::string host = value.substr(prefixLength);
  int32_t port = kNtpPort;
  // Everything after the first colon is the port, so a second colon makes the digits invalid.
  const size_t colon = host.find(':');
  if (colon != std::string::npos) {
    const std::string digits = host.substr(colon + 1);
    // Digits only: no sign, as in any address with a port.
    if (digits.empty() || digits[0] < '0' || digits[0] > '9' ||
        !ParseWholeNumber(digits, 1, 65535, &port)) {
      return false;
    }
    host.resize(colon);
  }
  if (host.empty()) return false;
  *server = {TimeServerProtocol::kNtp, host, static_cast<uint16_t>(port)};
  return true;
}

bool AcceptsSender(Ipv4Address destination, uint16_t port, Ipv4Address sender,
                   uint16_t senderPort) {
  return senderPort == port && (destination == kBroadcastAddress || sender == destination);
}

// The era is the floor of (pivot - value + 2^31) / 2^32. Example: value 10 with the pivot at 2^32
// + 5 on the server's scale gives era 1, so the value read is 2^32 + 10, five seconds from the
// pivot.
int64_t ServerValueToUnixSeconds(uint32_t serverValue, int64_t pivotUnixSeconds) {
  constexpr int64_t kEraSeconds = int64_t{1} << 32;
  const int64_t pivot = pivotUnixSeconds + kServerEpochOffsetSeconds;
  // The era k that puts value + k * 2^32 within half an era of the pivot.
  const int64_t shifted = pivot - serverValue + kEraSeconds / 2;
  // Division truncates toward zero, so a negative `shifted` is rounded down by hand to keep the
  // floor.
  const int64_t era = shifted >= 0 ? shifted / kEraSeconds : -((kEraSeconds - 1 - shifted) / kEraSeconds);
  return serverValue + era * kEraSeconds - kServerEpochOffsetSeconds;
}

bool ReadTimeAnswer(const uint8_t* data, size_t length, int64_t pivotUnixSeconds,
                    int64_t* unixSeconds) {
  // Only the first four bytes are read, most significant first; any bytes after them are ignored.
  if (data == nullptr || length < 4) return false;
  const uint32_t value = (uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) |
                         (uint32_t{data[2]} << 8) | uint32_t{data[3]};
  *unixSeconds = ServerValueToUnixSeconds(value, pivotUnixSeconds);
  return true;
}

namespace {

std::string FormatTimeLine(const char* format, const ClockFields& f) {
  char line[96];
  std::snprintf(line, sizeof line, format, f.day, f.month, f.year, f.hour, f.minute, f.second);
  return line;
}

}  // namespace

std::string FormatTimeReport(const ClockFields& net, const ClockFields& pc) {
  return FormatTimeLine(Tr("Net Time :  %02d/%02d/%04d     %02d:%02d:%02d\n"), net) +
         FormatTimeLine(Tr("PC  Time :  %02d/%02d/%04d     %02d:%02d:%02d\n"), pc);
}

std::string FormatDriftText(int64_t driftSeconds) {
  // Exactly zero seconds gives the no-correction text; any other value, including a negative one,
  // gives the question.
  if (driftSeconds == 0) return Tr("\nYour PC's clock needs no correction...\n");
  char text[128];
  std::snprintf(text, sizeof text,
                Tr("\nYour PC's clock has  %lld seconds drift !\nDo you want to fix it ?\n"),
                static_cast<long long>(driftSeconds));
  return text;
}

// Halves round away from zero: 1500 gives 2, -1500 gives -2, 1499 gives 1 and -499 gives 0.
int64_t RoundToSeconds(int64_t milliseconds) {
  return milliseconds >= 0 ? (milliseconds + 500) / 1000 : -((500 - milliseconds) / 1000);
}

std::string FormatHostCaption(Ipv4Address address) {
  return Tr("Host Address : ") + DottedAddress(address);
}

}  // namespace korvana
