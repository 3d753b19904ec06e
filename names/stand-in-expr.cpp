// Stand-in for the expression scanner until the real one lands: it records nothing and leaves
// KB as it was.
#include "names/names.hpp"

void EXPR(int, int, bool, Slice) {}
