#include "nettime/time_protocol.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>

#include "nettime/ntp_packet.h"
#include "settings/decimal_text.h"
#include "text/translate.h"

namespace korvana {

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
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 3) {
      value = value * 10 + static_cast<unsigned>(text[pos] - '0');
      ++pos;
    }
    // "010" is octal to inet_addr: parts with a leading zero are left to the
    // name lookup, which reads them the way the system does.
    if (pos == start || value > 255 || (text[start] == '0' && pos - start > 1)) return false;
    result = (result << 8) | value;
  }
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
  if (text == "255.255.255.255") return kBroadcastAddress;
  Ipv4Address address = kNoAddress;
  if (ParseDottedAddress(text, &address)) return address;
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

bool AcceptsSender(Ipv4Address destination, Ipv4Address sender) {
  return destination == kBroadcastAddress || sender == destination;
}

int64_t ServerValueToUnixSeconds(uint32_t serverValue) {
  const auto seconds = static_cast<int32_t>(serverValue - kServerEpochOffsetSeconds);
  return seconds < 0 ? 0 : seconds;
}

bool ReadTimeAnswer(const uint8_t* data, size_t length, int64_t* unixSeconds) {
  if (data == nullptr || length < 4) return false;
  const uint32_t value = (uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) |
                         (uint32_t{data[2]} << 8) | uint32_t{data[3]};
  *unixSeconds = ServerValueToUnixSeconds(value);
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
  if (driftSeconds == 0) return Tr("\nYour PC's clock needs no correction...\n");
  char text[128];
  std::snprintf(text, sizeof text,
                Tr("\nYour PC's clock has  %lld seconds drift !\nDo you want to fix it ?\n"),
                static_cast<long long>(driftSeconds));
  return text;
}

std::string FormatHostCaption(Ipv4Address address) {
  return Tr("Host Address : ") + DottedAddress(address);
}

}  // namespace korvana
