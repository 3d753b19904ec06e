// The column-addressed line of the report sections.
#include "report/section-line-internal.hpp"

#include <array>
#include <cstring>

#include "common/chars.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"

namespace report {
namespace {
// "00" to "99": a statement number is written two digits at a time.
constexpr auto DIGIT_PAIRS = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();
} // namespace

SectionLine::SectionLine() { std::memset(c_, BLANK, sizeof c_); }

void SectionLine::put(int col, std::string_view s) {
  // The columns of s that fall in 1..WIDTH, copied at once: what set would do character by
  // character.
  long first = col < 1 ? 1 : col;
  long last = static_cast<long>(col) + static_cast<long>(s.size()) - 1;
  if (last > WIDTH)
    last = WIDTH;
  if (first > last)
    return;
  std::memcpy(c_ + first - 1, s.data() + (first - col), static_cast<std::size_t>(last - first + 1));
  if (last > len_)
    len_ = static_cast<int>(last);
}

void SectionLine::set(int col, char ch) {
  if (col < 1 || col > WIDTH)
    return;
  c_[col - 1] = ch;
  if (col > len_)
    len_ = col;
}

void SectionLine::isn(int col, std::int32_t v) {
  if (v >= 0 && v <= 999999 && col >= 1 && col + 5 <= WIDTH) {
    // The common case, a statement number wholly on the line: its digits written from the
    // right, the columns of its leading blanks left as they are. The last column is a digit,
    // so the line reaches at least that far.
    char *last = c_ + col + 4; // the field's last column
    auto u = static_cast<std::uint32_t>(v);
    for (; u >= 100; u /= 100, last -= 2)
      std::memcpy(last - 1, &DIGIT_PAIRS[2 * (u % 100)], 2);
    if (u >= 10)
      std::memcpy(last - 1, &DIGIT_PAIRS[2 * u], 2);
    else
      *last = static_cast<char>('0' + u);
    if (col + 5 > len_)
      len_ = col + 5;
    return;
  }
  char field[6];
  formatInt(v, Slice(field, 6));
  for (int i = 0; i < 6; ++i)
    if (field[i] != BLANK)
      set(col + i, field[i]);
  if (col + 5 > len_ && col + 5 <= WIDTH)
    len_ = col + 5;
}

void SectionLine::write() const {
  platform::writeText(UNIT::LIST, std::string_view(c_, static_cast<std::size_t>(len_)));
}

} // namespace report
