// Base names, the default listing name and the PostScript rename of a listing name.
#include "driver/file-names-internal.hpp"

std::string_view trimmed(std::string_view field) {
  std::size_t n = field.find_last_not_of(BLANK);
  return n == std::string_view::npos ? std::string_view() : field.substr(0, n + 1);
}

BaseName baseName(std::string_view field, bool givenListing) {
  std::string_view name = trimmed(field);
  int n = static_cast<int>(name.size());
  BaseName b;
  int sep = 0; // last separator seen so far
  for (int i = 1; i <= n; ++i) {
    char c = name[static_cast<std::size_t>(i - 1)];
    if (isPathSeparator(c)) {
      sep = i;
    } else if (c == '.') {
      // Each "." found starts the derivation again when the base is taken at the last one.
      b = {sep + 1, i - 1, i};
      if (!givenListing)
        return b;
    }
  }
  if (b.dot == 0)
    b = {sep + 1, n, 0};
  return b;
}

void defaultListingName(std::string_view source, const BaseName &base, Chars<LISTNAME_LEN> &out) {
  out.blank();
  int at = 1;
  for (int i = base.first; i <= base.last && at <= LISTNAME_LEN; ++i)
    out(at++) = source[static_cast<std::size_t>(i - 1)];
  for (char c : std::string_view(".PRT"))
    if (at <= LISTNAME_LEN)
      out(at++) = c;
}

void postscriptSafeName(Chars<LISTNAME_LEN> &name) {
  for (int i = 1; i + 3 <= LISTNAME_LEN; ++i) {
    if (name(i) != '.' || name(i + 1) != 'P' || name(i + 2) != 'S' || name(i + 3) != BLANK)
      continue;
    // The rest of the name moves right by one to make room for "PRT"; the field's last
    // character falls off only when it is a blank (a name holds at most 80 characters).
    for (int k = LISTNAME_LEN; k > i + 3; --k)
      name(k) = name(k - 1);
    name(i + 1) = 'P';
    name(i + 2) = 'R';
    name(i + 3) = 'T';
  }
}
