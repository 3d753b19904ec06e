// Output line building and the message writers.
#include "common/text.hpp"

#include <charconv>
#include <cstring>

#include "common/state.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"

LineBuf &LineBuf::add(std::string_view s) {
  std::size_t room = static_cast<std::size_t>(CAPACITY - n_);
  std::size_t k = s.size() < room ? s.size() : room;
  if (k > 0)
    std::memcpy(buf_ + n_, s.data(), k);
  n_ += static_cast<int>(k);
  return *this;
}

LineBuf &LineBuf::add(char c) {
  if (n_ < CAPACITY)
    buf_[n_++] = c;
  return *this;
}

namespace {
// v right-justified in field[0, w), or "*" throughout when its digits do not fit. The digits are
// written from the right straight into the field (the report lays out ISNs by the thousand); a
// value found too long is overwritten with the stars.
void layOutInt(std::int64_t v, char *field, std::size_t w) {
  // The magnitude as unsigned, so that the most negative value has one too.
  std::uint64_t m =
      v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::size_t p = w;
  do {
    if (p == 0) {
      std::memset(field, '*', w);
      return;
    }
    field[--p] = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  if (v < 0) {
    if (p == 0) {
      std::memset(field, '*', w);
      return;
    }
    field[--p] = '-';
  }
  while (p > 0)
    field[--p] = BLANK;
}
} // namespace

LineBuf &LineBuf::addInt(std::int64_t v, int width) {
  if (width < 1 || width > 31)
    return *this;
  char field[32];
  auto w = static_cast<std::size_t>(width);
  layOutInt(v, field, w);
  return add(std::string_view(field, w));
}

LineBuf &LineBuf::addInt(std::int64_t v) {
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, v);
  return add(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

LineBuf &LineBuf::blanks(int n) {
  int k = n < CAPACITY - n_ ? n : CAPACITY - n_;
  if (k > 0) {
    std::memset(buf_ + n_, BLANK, static_cast<std::size_t>(k));
    n_ += k;
  }
  return *this;
}

LineBuf &LineBuf::tab(int col) {
  while (n_ < col - 1 && n_ < CAPACITY)
    buf_[n_++] = BLANK;
  return *this;
}

LineBuf &LineBuf::trimRight() {
  while (n_ > 0 && buf_[n_ - 1] == BLANK)
    --n_;
  return *this;
}

void formatInt(std::int64_t v, Slice field) {
  if (field.len() > 0)
    layOutInt(v, field.data(), static_cast<std::size_t>(field.len()));
}

namespace {
// A record of "MESS.LST" holds at most 121 characters.
void writeMessage(std::string_view line) {
  platform::writeText(UNIT::MESS, line.substr(0, RECL::MESS));
  KOUNT.IREC0 += 1;
}
} // namespace

void isnMessage(std::string_view text) { isnMessage(text, {}); }

void isnMessage(std::string_view text, std::string_view item) {
  LineBuf line(" ISN:");
  line.addInt(KOUNT.ISN, 6).add(text).add(item);
  writeMessage(line);
}

void plainMessage(std::string_view text) { writeMessage(text); }
