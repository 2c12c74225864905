#!/usr/bin/env python3
"""An independent reference for the sun's place and the moments tests expect.

Written from textbook formulas, not from Korvana's engine: the solar
coordinates of J. Meeus, "Astronomical Algorithms" (2nd ed., 1998),
chapter 25 (low accuracy, about 0.01 degree) and the equation of time of
chapter 28 (W. M. Smart's series). Tests take their expected values from
what this prints; run it again only to add a case.

    python3 tools/solar_reference.py transit 51.50 -0.12 60 2014-06-21
        local clock minute of the meridian transit (upper; with --lower the
        lower one 720 minutes before it), the time-zone offset in minutes
    python3 tools/solar_reference.py event 51.50 -0.12 60 2014-06-21 -1 evening
        the moment the sun's centre is at -1 degree of altitude
    python3 tools/solar_reference.py isha3 58 0 0 2014-06-15
        ISHA with the default margin (2 minutes) when it is held to half
        the night after sunset
    python3 tools/solar_reference.py moon 2014-06-21T12:00 41.01 28.97
        the moon's geocentric altitude and azimuth (about 0.3 degree)
    python3 tools/solar_reference.py sun 2014-06-21T12:00 [LAT LON]
        declination and, with a place, altitude and azimuth (clockwise
        from north) at that universal time
"""

import math
import sys
from datetime import datetime, timedelta


def julian_day(ut):
    a = (14 - ut.month) // 12
    y = ut.year + 4800 - a
    m = ut.month + 12 * a - 3
    jdn = ut.day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045
    return jdn - 0.5 + (ut.hour + ut.minute / 60 + ut.second / 3600) / 24


def sun(ut):
    """Apparent declination (degrees), equation of time (minutes) and the
    right ascension (degrees) at a universal time."""
    t = (julian_day(ut) - 2451545.0) / 36525
    l0 = (280.46646 + 36000.76983 * t + 0.0003032 * t * t) % 360
    m = math.radians(357.52911 + 35999.05029 * t - 0.0001537 * t * t)
    e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t
    c = ((1.914602 - 0.004817 * t - 0.000014 * t * t) * math.sin(m)
         + (0.019993 - 0.000101 * t) * math.sin(2 * m) + 0.000289 * math.sin(3 * m))
    omega = math.radians(125.04 - 1934.136 * t)
    lam = math.radians(l0 + c - 0.00569 - 0.00478 * math.sin(omega))
    eps0 = 23 + 26 / 60 + (21.448 - 46.815 * t) / 3600
    eps = math.radians(eps0 + 0.00256 * math.cos(omega))
    dec = math.degrees(math.asin(math.sin(eps) * math.sin(lam)))
    ra = math.degrees(math.atan2(math.cos(eps) * math.sin(lam), math.cos(lam))) % 360
    y = math.tan(eps / 2) ** 2
    l0r = math.radians(l0)
    eot = (y * math.sin(2 * l0r) - 2 * e * math.sin(m) + 4 * e * y * math.sin(m) * math.cos(2 * l0r)
           - 0.5 * y * y * math.sin(4 * l0r) - 1.25 * e * e * math.sin(2 * m))
    return dec, math.degrees(eot) * 4, ra


def ut_of(date, clock_minutes, zone_minutes):
    return datetime.fromisoformat(date) + timedelta(minutes=clock_minutes - zone_minutes)


def transit(lon, zone, date, offset=0.0):
    """Local clock minute of the transit, the sun taken at transit + offset."""
    clock = 720.0
    for _ in range(4):
        _, eot, _ = sun(ut_of(date, clock + offset, zone))
        clock = 720 - 4 * lon - eot + zone
    return clock


def event(lat, lon, zone, date, altitude, evening):
    """Local clock minute at which the sun's centre stands at the altitude;
    None when it never does that day."""
    hour_angle = 0.0
    for _ in range(5):
        noon = transit(lon, zone, date, hour_angle)
        dec, _, _ = sun(ut_of(date, noon + hour_angle, zone))
        phi, d = math.radians(lat), math.radians(dec)
        c = ((math.sin(math.radians(altitude)) - math.sin(phi) * math.sin(d))
             / (math.cos(phi) * math.cos(d)))
        if abs(c) > 1:
            return None
        hour_angle = math.degrees(math.acos(c)) * 4 * (1 if evening else -1)
    return transit(lon, zone, date, hour_angle) + hour_angle


def isha_mode3(lat, lon, zone, date, margin=2):
    """ISHA of the half-night mode: the sun at -17 degrees in the evening,
    at latest half the night after sunset (-1 degree), the night ending at
    today's FAJR (-18 degrees) plus a day; FAJR and ISHA are held within
    690 minutes of the transit. Returns the clock minute and whether the
    night limit decided it."""
    noon = transit(lon, zone, date)
    sunset = event(lat, lon, zone, date, -1, True) - noon
    fajr = event(lat, lon, zone, date, -18, False)
    isha = event(lat, lon, zone, date, -17, True)
    fajr = -690 if fajr is None else max(fajr - noon, -690)
    isha = 690 if isha is None else min(isha - noon, 690)
    limit = sunset + (1440 + fajr - sunset) / 2
    return noon + min(isha, limit) + margin, limit < isha


def moon(ut):
    """Geocentric right ascension and declination of the moon (degrees),
    from the low-precision series of the Astronomical Almanac (about 0.3
    degree), and the local sidereal angle at longitude 0 (degrees)."""
    t = (julian_day(ut) - 2451545.0) / 36525
    s = lambda a, b: math.sin(math.radians(a + b * t))
    lam = (218.32 + 481267.881 * t + 6.29 * s(135.0, 477198.87) - 1.27 * s(259.3, -413335.36)
           + 0.66 * s(235.7, 890534.22) + 0.21 * s(269.9, 954397.74)
           - 0.19 * s(357.5, 35999.05) - 0.11 * s(186.5, 966404.03))
    beta = (5.13 * s(93.3, 483202.02) + 0.28 * s(228.2, 960400.89)
            - 0.28 * s(318.3, 6003.15) - 0.17 * s(217.6, -407332.21))
    eps = math.radians(23.439 - 0.013 * t)
    lam, beta = math.radians(lam), math.radians(beta)
    ra = math.atan2(math.sin(lam) * math.cos(eps) - math.tan(beta) * math.sin(eps), math.cos(lam))
    dec = math.asin(math.sin(beta) * math.cos(eps) + math.cos(beta) * math.sin(eps) * math.sin(lam))
    gmst = (280.46061837 + 360.98564736629 * (julian_day(ut) - 2451545.0)) % 360
    return math.degrees(ra) % 360, math.degrees(dec), gmst


def place_of_moon(ut, lat, lon):
    ra, dec, gmst = moon(ut)
    hour_angle = math.radians(gmst + lon - ra)
    phi, d = math.radians(lat), math.radians(dec)
    alt = math.asin(math.sin(phi) * math.sin(d) + math.cos(phi) * math.cos(d) * math.cos(hour_angle))
    az = math.atan2(math.sin(hour_angle),
                    math.cos(hour_angle) * math.sin(phi) - math.tan(d) * math.cos(phi))
    return dec, math.degrees(alt), (math.degrees(az) + 180) % 360


def place_of_sun(ut, lat, lon):
    dec, eot, _ = sun(ut)
    minutes = ut.hour * 60 + ut.minute + ut.second / 60
    hour_angle = math.radians((minutes + eot + 4 * lon - 720) / 4)
    phi, d = math.radians(lat), math.radians(dec)
    alt = math.asin(math.sin(phi) * math.sin(d) + math.cos(phi) * math.cos(d) * math.cos(hour_angle))
    az = math.atan2(math.sin(hour_angle),
                    math.cos(hour_angle) * math.sin(phi) - math.tan(d) * math.cos(phi))
    return dec, math.degrees(alt), (math.degrees(az) + 180) % 360


def hhmm(minutes):
    m = minutes % 1440
    return "%02d:%05.2f" % (m // 60, m % 60)


def main(argv):
    if len(argv) >= 5 and argv[0] == "transit":
        lat, lon, zone = float(argv[1]), float(argv[2]), float(argv[3])
        t = transit(lon, zone, argv[4])
        if "--lower" in argv:
            t = transit(lon, zone, argv[4], -720) - 720
        print("%.2f  %s" % (t, hhmm(t)))
    elif len(argv) >= 7 and argv[0] == "event":
        lat, lon, zone = float(argv[1]), float(argv[2]), float(argv[3])
        t = event(lat, lon, zone, argv[4], float(argv[5]), argv[6] == "evening")
        print("never" if t is None else "%.2f  %s" % (t, hhmm(t)))
    elif len(argv) >= 5 and argv[0] == "isha3":
        t, limited = isha_mode3(float(argv[1]), float(argv[2]), float(argv[3]), argv[4])
        print("%.2f  %s  %s" % (t, hhmm(t), "half the night" if limited else "by the angle"))
    elif len(argv) >= 4 and argv[0] == "moon":
        dec, alt, az = place_of_moon(datetime.fromisoformat(argv[1]), float(argv[2]), float(argv[3]))
        print("declination %.3f  altitude %.3f  azimuth %.3f (geocentric)" % (dec, alt, az))
    elif len(argv) >= 2 and argv[0] == "sun":
        ut = datetime.fromisoformat(argv[1])
        if len(argv) >= 4:
            dec, alt, az = place_of_sun(ut, float(argv[2]), float(argv[3]))
            print("declination %.3f  altitude %.3f  azimuth %.3f" % (dec, alt, az))
        else:
            print("declination %.3f" % sun(ut)[0])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
