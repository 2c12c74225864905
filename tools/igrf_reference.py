#!/usr/bin/env python3
"""Reference values of the main geomagnetic field for the engine's tests.

An independent double-precision evaluation of the IGRF coefficient file, for
checking the engine's single-precision synthesis: it reads the published
coefficients itself (not the engine's table), converts the geodetic position
through earth-centred Cartesian coordinates, builds the Schmidt
semi-normalised Legendre functions from the factorial definition and takes
their colatitude derivatives by the complex-step method.

The coefficients are those the program holds: each model, and the last model
advanced by five years of its predicted secular variation, rounded to 0.1 nT
(half away from zero). With --full they are used at full precision instead,
which shows what that rounding costs.

The date counts as the engine counts it: years = days since 2000-01-01 /
365.25. Between epochs the coefficients are interpolated linearly, and the
last five-year step runs on beyond its end.

Usage: python3 tools/igrf_reference.py [--full] [coefficient file]
Prints one C++ initialiser per place and date: name, latitude and longitude
in hundredths of a degree, day, month, year, then D and I in degrees and H in
nT; then the places high above the ellipsoid, with their height in metres
after the longitude. Python 3 standard library only.
"""

import cmath
import datetime
import math
import os
import sys
from decimal import ROUND_HALF_UP, Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_INPUT = os.path.join(HERE, "data", "igrf14coeffs.txt")

WGS84_A_KM = 6378.137
WGS84_B_KM = 6356.752314245
REFERENCE_RADIUS_KM = 6371.2
FIRST_EPOCH = 1900.0
STEP = 1e-20  # complex step for the derivatives

PLACES = [  # name, latitude and longitude in hundredths of a degree
    ("istanbul", 4101, 2897),
    ("reykjavik", 6413, -2190),
    ("cape_town", -3392, 1842),
    ("singapore", 129, 10385),
    ("anchorage", 6122, -14990),
    ("mcmurdo", -7785, 16667),
]
DATES = [(1, 1, 2020), (1, 7, 2025), (1, 7, 2029)]
# Places high above the ellipsoid: name, latitude, longitude, metres, date.
HEIGHTS = [
    ("everest_summit", 2799, 8693, 8848, (1, 7, 2025)),
    ("high_balloon_at_45n", 4500, 0, 32000, (1, 7, 2025)),
]


def read_models(path, full_precision=False):
    """Returns (epoch years, {(kind, n, m): [values...]}), the last epoch being
    the final model plus five years of its secular variation."""
    models, count = {}, None
    with open(path, encoding="ascii") as f:
        for line in f:
            words = line.split()
            if not words or words[0] not in ("g", "h"):
                continue
            count = len(words) - 4
            values = [Decimal(w) for w in words[3:3 + count]]
            values.append(values[-1] + 5 * Decimal(words[-1]))
            if not full_precision:
                values = [v.quantize(Decimal("0.1"), rounding=ROUND_HALF_UP) for v in values]
            models[(words[0], int(words[1]), int(words[2]))] = [float(v) for v in values]
    epochs = [FIRST_EPOCH + 5 * i for i in range(count + 1)]
    return epochs, models


def coefficients_at(year, epochs, models):
    """{(kind, n, m): value in nT} at the decimal year."""
    i = min(int((year - FIRST_EPOCH) // 5), len(epochs) - 2)
    f = (year - epochs[i]) / 5
    return {k: v[i] + f * (v[i + 1] - v[i]) for k, v in models.items()}


def schmidt_legendre(n_max, theta):
    """P[n][m] of cos(theta), Schmidt semi-normalised; theta may be complex."""
    x, s = cmath.cos(theta), cmath.sin(theta)
    p = [[0j] * (n_max + 1) for _ in range(n_max + 1)]
    for m in range(n_max + 1):
        double_factorial = math.prod(range(1, 2 * m, 2)) if m > 0 else 1
        p[m][m] = double_factorial * s ** m
        if m + 1 <= n_max:
            p[m + 1][m] = x * (2 * m + 1) * p[m][m]
        for n in range(m + 2, n_max + 1):
            p[n][m] = ((2 * n - 1) * x * p[n - 1][m] - (n + m - 1) * p[n - 2][m]) / (n - m)
    for n in range(n_max + 1):
        for m in range(n + 1):
            if m > 0:
                p[n][m] *= math.sqrt(2 * math.factorial(n - m) / math.factorial(n + m))
    return p


def field(lat_deg, lon_deg, year, tables, altitude_km=0.0):
    """(D, I, H) in degrees, degrees, nT at a height above the ellipsoid."""
    coefficients = coefficients_at(year, *tables)
    n_max = max(n for _, n, _ in coefficients)
    phi, lam = math.radians(lat_deg), math.radians(lon_deg)
    # Geodetic to earth-centred Cartesian (meridian plane), then spherical.
    e2 = 1 - (WGS84_B_KM / WGS84_A_KM) ** 2
    nu = WGS84_A_KM / math.sqrt(1 - e2 * math.sin(phi) ** 2)
    x = (nu + altitude_km) * math.cos(phi)
    z = (nu * (1 - e2) + altitude_km) * math.sin(phi)
    r = math.hypot(x, z)
    psi = math.atan2(z, x)
    theta = math.pi / 2 - psi
    p = schmidt_legendre(n_max, theta)
    dp = [[v.imag / STEP for v in row] for row in schmidt_legendre(n_max, theta + STEP * 1j)]
    b_r = b_theta = b_lambda = 0.0
    for n in range(1, n_max + 1):
        f = (REFERENCE_RADIUS_KM / r) ** (n + 2)
        for m in range(n + 1):
            g = coefficients[("g", n, m)]
            h = coefficients[("h", n, m)] if m > 0 else 0.0
            cos_part = g * math.cos(m * lam) + h * math.sin(m * lam)
            sin_part = g * math.sin(m * lam) - h * math.cos(m * lam)
            b_r += (n + 1) * f * cos_part * p[n][m].real
            b_theta -= f * cos_part * dp[n][m]
            b_lambda += m * f * sin_part * p[n][m].real
    b_lambda /= math.sin(theta)
    # Rotate north and up from the geocentric to the geodetic frame.
    delta = phi - psi
    north = -b_theta * math.cos(delta) - b_r * math.sin(delta)
    down = -(-b_theta * math.sin(delta) + b_r * math.cos(delta))
    east = b_lambda
    horizontal = math.hypot(north, east)
    return (math.degrees(math.atan2(east, north)), math.degrees(math.atan2(down, horizontal)),
            horizontal)


def engine_year(day, month, year):
    days = (datetime.date(year, month, day) - datetime.date(2000, 1, 1)).days
    return 2000 + days / 365.25


def main(argv):
    full = "--full" in argv
    files = [a for a in argv[1:] if a != "--full"]
    tables = read_models(files[0] if files else DEFAULT_INPUT, full)
    for name, lat, lon in PLACES:
        for day, month, year in DATES:
            d, i, h = field(lat / 100, lon / 100, engine_year(day, month, year), tables)
            print(f'    {{"{name}_{year}", {lat}, {lon}, {day}, {month}, {year}, '
                  f"{d:.4f}, {i:.4f}, {h:.1f}}},")
    print("  // at a height (metres)")
    for name, lat, lon, metres, (day, month, year) in HEIGHTS:
        d, i, h = field(lat / 100, lon / 100, engine_year(day, month, year), tables, metres / 1000)
        print(f'    {{"{name}", {lat}, {lon}, {metres}, {day}, {month}, {year}, '
              f"{d:.4f}, {i:.4f}, {h:.1f}}},")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
