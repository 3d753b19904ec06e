// The PostScript listing writer.
#pragma once

#include <string>
#include <string_view>

// Converts the finished listing on unit 6 into PostScript files named after CFILE2.
void PSPRINT(bool LPGNUM, int ISPLIT, std::string_view CFILE2);
// The names of the PostScript files made from the listing name CFILE2 with the split ISPLIT (1
// to 3): the one file or the odd-page file, the even-page file, the reversed even-page file, as
// many as the split writes; 0 when the names do not fit (the conversion then stops on them).
int postscriptNames(std::string_view CFILE2, int ISPLIT, std::string names[3]);
