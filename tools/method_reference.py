#!/usr/bin/env python3
"""Expected FAJR, MAGHRIB and ISHA of each authority's method, worked from
the method's published rules, apart from Korvana's engine and its method
table.

The sun comes from solar_reference.py (textbook formulas). The rules below
are written from the authorities' published values (docs/manual.md, "Methods
of the authorities"): the sun's depression at Fajr and at Isha, or Isha a
fixed time after Maghrib, and the published safety margins. Maghrib is taken
where Korvana's own definition puts sunset, the sun's centre 1 degree below
the horizon (the authorities' timetables use about 0.83 degree: a minute or
less earlier).

    python3 tools/method_reference.py TAG LAT LON ZONE_MINUTES DATE
        prints "FAJR m  MAGHRIB m  ISHA m" as local clock minutes (two decimals)
    python3 tools/method_reference.py table
        prints the test table of tests/calc_methods_test.cpp
"""

import sys

from solar_reference import event

SUNSET_ALTITUDE = -1.0  # degrees, Korvana's sunset

# tag: (Fajr depression, Isha depression or None, Isha minutes after Maghrib,
#       published margins in minutes: Fajr, Maghrib, Isha)
RULES = {
    "mwl": (18.0, 17.0, None, (0, 0, 0)),
    "isna": (15.0, 15.0, None, (0, 0, 0)),
    "egypt": (19.5, 17.5, None, (0, 0, 0)),
    "umm-al-qura": (18.5, None, 90, (0, 0, 0)),
    "karachi": (18.0, 18.0, None, (0, 0, 0)),
    # Temkin: Fajr -2, Maghrib +7, Isha +2.
    "diyanet": (18.0, 17.0, None, (-2, 7, 2)),
    "jakim": (18.0, 18.0, None, (0, 0, 0)),
    # Ihtiyati: about 2 minutes later for each prayer.
    "kemenag": (20.0, 18.0, None, (2, 2, 2)),
    "muis": (20.0, 18.0, None, (0, 0, 0)),
    "kuwait": (18.0, 17.5, None, (0, 0, 0)),
    "qatar": (18.0, None, 90, (0, 0, 0)),
    "gulf": (19.5, None, 90, (0, 0, 0)),
}

# Two places of each method's region: name, latitude, longitude (degrees),
# zone (minutes east of UTC), date.
PLACES = {
    "mwl": [("London", 51.51, -0.13, 0, "2024-03-15"), ("Cairo", 30.06, 31.25, 120, "2024-09-15")],
    "isna": [("New York", 40.71, -74.01, -300, "2024-03-15"),
             ("Toronto", 43.65, -79.38, -240, "2024-09-15")],
    "egypt": [("Cairo", 30.06, 31.25, 120, "2024-03-15"),
              ("Alexandria", 31.20, 29.92, 180, "2024-09-15")],
    "umm-al-qura": [("Riyadh", 24.69, 46.72, 180, "2024-03-15"),
                    ("Jeddah", 21.54, 39.17, 180, "2024-09-15")],
    "karachi": [("Karachi", 24.86, 67.01, 300, "2024-03-15"),
                ("Lahore", 31.55, 74.34, 300, "2024-09-15")],
    "diyanet": [("Istanbul", 41.01, 28.95, 180, "2024-03-15"),
                ("Ankara", 39.93, 32.86, 180, "2024-09-15")],
    "jakim": [("Kuala Lumpur", 3.14, 101.69, 480, "2024-03-15"),
              ("Kota Bharu", 6.13, 102.24, 480, "2024-09-15")],
    "kemenag": [("Jakarta", -6.21, 106.85, 420, "2024-03-15"),
                ("Makassar", -5.15, 119.43, 480, "2024-09-15")],
    "muis": [("Singapore", 1.29, 103.85, 480, "2024-03-15"),
             ("Jurong West", 1.34, 103.70, 480, "2024-09-15")],
    "kuwait": [("Kuwait City", 29.37, 47.98, 180, "2024-03-15"),
               ("Al Jahra", 29.34, 47.66, 180, "2024-09-15")],
    "qatar": [("Doha", 25.29, 51.53, 180, "2024-03-15"), ("Al Khor", 25.68, 51.50, 180, "2024-09-15")],
    "gulf": [("Dubai", 25.20, 55.27, 240, "2024-03-15"),
             ("Abu Dhabi", 24.45, 54.38, 240, "2024-09-15")],
}


def timings(tag, lat, lon, zone, date):
    fajr_angle, isha_angle, isha_after, (fajr_m, maghrib_m, isha_m) = RULES[tag]
    fajr = event(lat, lon, zone, date, -fajr_angle, False) + fajr_m
    sunset = event(lat, lon, zone, date, SUNSET_ALTITUDE, True)
    maghrib = sunset + maghrib_m
    if isha_after is not None:
        isha = maghrib + isha_after
    else:
        isha = event(lat, lon, zone, date, -isha_angle, True) + isha_m
    return fajr, maghrib, isha


def main(argv):
    if len(argv) == 5 and argv[0] in RULES:
        f, m, i = timings(argv[0], float(argv[1]), float(argv[2]), float(argv[3]), argv[4])
        print("FAJR %.2f  MAGHRIB %.2f  ISHA %.2f" % (f, m, i))
    elif argv == ["table"]:
        for tag, places in PLACES.items():
            for name, lat, lon, zone, date in places:
                f, m, i = timings(tag, lat, lon, zone, date)
                y, mo, d = date.split("-")
                print('      {"%s", "%s", %d, %d, %d, %d, %d, %d, %.2f, %.2f, %.2f},'
                      % (tag, name, round(lat * 100), round(lon * 100), zone,
                         int(d), int(mo), int(y), f, m, i))
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
