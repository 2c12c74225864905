// Writes the digest of each cell of the solver grid (tests/solver_grid.h),
// one line "LATITUDE LONGITUDE DIGEST" a cell, computing each day's timings in
// order on a fresh state. Built by tools/make_solver_timings.sh against the
// engine of a named commit.
#include <cinttypes>
#include <cstdio>

#include "solver_grid.h"

int main() {
  using namespace korvana::testing;
  for (int lat = kGridLatitudeFirst; lat <= kGridLatitudeLast; lat += kGridLatitudeStep) {
    for (int lon = kGridLongitudeFirst; lon <= kGridLongitudeLast; lon += kGridLongitudeStep) {
      static CellTimings cell;
      korvana::AstroState s, other;
      ComputeCell(lat, lon, CallOrder::kInOrder, s, other, &cell);
      std::printf("%d %d %016" PRIx64 "\n", lat, lon, CellDigest(cell));
    }
  }
  return 0;
}
