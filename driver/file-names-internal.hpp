// Names the start-up derives from the control cards: the base name of the first source file,
// the default listing name, the PostScript-safe listing name, and the names a listing must never
// take.
#pragma once

#include <string_view>

#include "common/chars.hpp"
#include "driver/driver-state-internal.hpp"

// The base name of a source name: first and last position (last < first when it is empty),
// and the position of the "." it was taken at (0 when the name has none).
struct BaseName {
  int first = 1, last = 0, dot = 0;
  int len() const { return last - first + 1; }
};

// With givenListing false the base ends at the first "."; with it true at the last one. Both
// "\" and "/" separate folders. A name without "." has the whole text after its last separator.
BaseName baseName(std::string_view name, bool givenListing);
// The default listing name: the base name followed by ".PRT".
void defaultListingName(std::string_view source, const BaseName &base, Chars<LISTNAME_LEN> &out);
// Every "." followed by "PS" and a blank is followed by "PRT" instead.
void postscriptSafeName(Chars<LISTNAME_LEN> &name);
// The name of a field without its trailing blanks.
std::string_view trimmed(std::string_view field);
