// The PostScript listing writer.
#pragma once

#include <string_view>

// Converts the finished listing on unit 6 into PostScript files named after CFILE2.
void PSPRINT(bool LPGNUM, int ISPLIT, std::string_view CFILE2);
