// Stand-in for the PostScript writer until the real one lands: it writes no file, so a run with
// PostScript on leaves no listing behind.
#include "postscript/postscript.hpp"

void PSPRINT(bool, int, std::string_view) {}
