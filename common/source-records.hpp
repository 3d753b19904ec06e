// A fixed-form source record as the source reader and the INCLUDE handler take it from a file.
#pragma once

#include "common/chars.hpp"

// Expands the tabs of one record in place: a tab in column 6 or later becomes a blank; a tab in
// columns 1 to 5 becomes a blank and moves the text after it to column 7.
void REMTAB(Slice record);
