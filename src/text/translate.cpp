#include "text/translate.h"

namespace korvana {

const char* Tr(const char* english) { return english; }

}  // namespace korvana
