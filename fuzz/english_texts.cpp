// The fuzz targets link the portable code without the built-in catalogues:
// every text stays the English one, as in the console front end.
#include "text/translate.h"

namespace korvana {

const char* Tr(const char* english) { return english; }

}  // namespace korvana
