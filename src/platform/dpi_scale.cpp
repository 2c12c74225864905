/*
 * Scales a 96-DPI size by multiplying in 64 bits, so no int product overflows, then divides by 96.
 */
#include "platform/dpi_scale.h"

#include <cstdint>

namespace korvana {

int ScaleToDpi(int pixelsAt96, int dpi) {
  if (dpi <= 0) dpi = kBaseDpi;
  const int64_t product = static_cast<int64_t>(pixelsAt96) * dpi;
  const int64_t half = kBaseDpi / 2;
  // For example, 5 at 144 DPI gives (720 + 48) / 96 = 8, and -5 gives -8.
  return static_cast<int>(product >= 0 ? (product + half) / kBaseDpi
                                       : -((-product + half) / kBaseDpi));
}

}  // namespace korvana
