#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "solver_grid.h"

namespace korvana::testing {
namespace {

// The timings of the solver of commit 4b4653b, one digest a place, written by
// tools/make_solver_timings.sh over the grid of solver_grid.h.
std::map<std::pair<int, int>, uint64_t> ReadEarlierTimings() {
  std::ifstream in(std::string(KORVANA_TEST_DATA_DIR) + "/solver_timings.txt");
  std::map<std::pair<int, int>, uint64_t> table;
  std::string line;
  while (std::getline(in, line)) {
    int lat = 0, lon = 0;
    uint64_t digest = 0;
    if (std::sscanf(line.c_str(), "%d %d %" SCNx64, &lat, &lon, &digest) == 3) {
      table[{lat, lon}] = digest;
    }
  }
  return table;
}

// Every timing of every place whose latitude and longitude are multiples of
// the given steps, in each call order, against the earlier solver's.
void CompareWithEarlierSolver(int latitudeStep, int longitudeStep) {
  const auto earlier = ReadEarlierTimings();
  ASSERT_FALSE(earlier.empty()) << "tests/data/solver_timings.txt unreadable";
  static CellTimings cell;
  for (CallOrder order : {CallOrder::kInOrder, CallOrder::kReversed, CallOrder::kAfterOthers}) {
    // One pair of states through the whole grid: each place starts with what
    // the place before left behind.
    AstroState s, other;
    for (int lat = kGridLatitudeFirst; lat <= kGridLatitudeLast; lat += latitudeStep) {
      for (int lon = kGridLongitudeFirst; lon <= kGridLongitudeLast; lon += longitudeStep) {
        ComputeCell(lat, lon, order, s, other, &cell);
        const auto found = earlier.find({lat, lon});
        ASSERT_NE(found, earlier.end()) << lat << " " << lon;
        EXPECT_EQ(CellDigest(cell), found->second)
            << "a timing moved at latitude " << lat << ", longitude " << lon << ", call order "
            << static_cast<int>(order);
      }
    }
  }
}

TEST(SolverTimings, SameAsTheEarlierSolverOnEveryThirdPlace) {
  CompareWithEarlierSolver(3 * kGridLatitudeStep, 3 * kGridLongitudeStep);
}

// The whole grid: ctest's "solver_whole_grid" runs it.
TEST(SolverTimings, DISABLED_SameAsTheEarlierSolverEverywhere) {
  CompareWithEarlierSolver(kGridLatitudeStep, kGridLongitudeStep);
}

}  // namespace
}  // namespace korvana::testing
