// Byte-order comparison of blank-padded fields.
#include "common/chars.hpp"

int compareFields(std::string_view a, std::string_view b) {
  std::size_t n = a.size() > b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned x = i < a.size() ? ub(a[i]) : ub(BLANK);
    unsigned y = i < b.size() ? ub(b[i]) : ub(BLANK);
    if (x != y)
      return x < y ? -1 : 1;
  }
  return 0;
}
