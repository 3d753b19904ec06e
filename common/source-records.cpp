// The tab rule of a fixed-form source record.
#include "common/source-records.hpp"

#include <string_view>

namespace {
constexpr char TAB = '\t';
} // namespace

// REMTAB(record): a tab in column 6 or later becomes a blank; a tab in columns 1 to 5 becomes
// a blank and moves the text after it to column 7, its further tabs becoming blanks.
void REMTAB(Slice rec) {
  int n = rec.len();
  // Most records hold no tab: the first one is looked for in one call.
  const std::size_t firstTab = rec.view().find(TAB);
  if (firstTab == std::string_view::npos)
    return;
  for (int c = static_cast<int>(firstTab) + 1; c <= n; ++c) {
    if (rec(c) != TAB)
      continue;
    rec(c) = BLANK;
    if (c >= 6)
      continue;
    int shift = 6 - c;
    for (int k = n; k > c; --k)
      rec(k) = k - shift > c ? rec(k - shift) : BLANK;
    for (int k = c + 1; k <= n; ++k)
      if (rec(k) == TAB)
        rec(k) = BLANK;
    return;
  }
}
