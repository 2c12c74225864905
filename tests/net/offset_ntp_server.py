#!/usr/bin/env python3
"""An NTP server on 127.0.0.1 whose clock runs OFFSET seconds behind (or,
negative, ahead of) this computer's, for the tests that need a drift the
program must ask about. Prints its UDP port, then answers client requests
until killed.

    offset_ntp_server.py OFFSET_SECONDS
"""
import socket
import struct
import sys
import time

NTP_EPOCH_OFFSET = 2208988800  # seconds from 1900-01-01 to 1970-01-01


def ntp_timestamp(unix_seconds):
    seconds = int(unix_seconds)
    fraction = int((unix_seconds - seconds) * 2**32)
    return struct.pack("!II", (seconds + NTP_EPOCH_OFFSET) % 2**32, fraction)


def main():
    offset = float(sys.argv[1])
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", 0))
    print(sock.getsockname()[1], flush=True)
    while True:
        request, sender = sock.recvfrom(512)
        if len(request) < 48 or request[0] & 7 != 3:
            continue
        now = ntp_timestamp(time.time() - offset)
        # Leap indicator 0, version 4, mode 4 (server); stratum 2; the
        # request's transmit timestamp comes back as the origin.
        header = struct.pack("!BBbbII4s", 0x24, 2, 6, -20, 0, 0, b"LOCL")
        answer = header + now + request[40:48] + now + now
        sock.sendto(answer, sender)


if __name__ == "__main__":
    main()
