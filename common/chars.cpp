// Byte-order comparison of blank-padded fields.
#include "common/chars.hpp"

int compareUnequalFields(std::string_view a, std::string_view b) {
  // The shorter field goes on as blanks.
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  if (int c = compareBytes(a.data(), b.data(), common); c != 0)
    return c;
  std::string_view rest = a.size() > common ? a.substr(common) : b.substr(common);
  int sign = a.size() > common ? 1 : -1;
  for (char c : rest)
    if (c != BLANK)
      return ub(c) > ub(BLANK) ? sign : -sign;
  return 0;
}
