// Building output lines without allocation, and the message lines of "MESS.LST".
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"

// A line of at most CAPACITY characters; anything beyond is dropped.
class LineBuf {
public:
  static constexpr int CAPACITY = 512;
  LineBuf() = default;
  explicit LineBuf(std::string_view s) { add(s); }

  LineBuf &add(std::string_view s);
  LineBuf &add(char c);
  // The value right-justified in width columns, as Fortran's Iw edits it: a value that does not
  // fit fills the field with "*".
  LineBuf &addInt(std::int64_t v, int width);
  // The value's digits without padding.
  LineBuf &addInt(std::int64_t v);
  LineBuf &blanks(int n);
  // Pads with blanks up to column col (1-based: the next character lands in column col).
  LineBuf &tab(int col);
  LineBuf &trimRight();

  int len() const { return n_; }
  std::string_view view() const { return {buf_, static_cast<std::size_t>(n_)}; }
  operator std::string_view() const { return view(); }
  void clear() { n_ = 0; }

private:
  char buf_[CAPACITY];
  int n_ = 0;
};

// Writes the Fortran Iw form of v into the field (width = field length).
void formatInt(std::int64_t v, Slice field);

// The two message forms of "MESS.LST": each writes one record on unit 0 and adds 1 to
// KOUNT.IREC0. An ISN message is " ISN:", the ISN right-justified in 6 columns and the text.
void isnMessage(std::string_view text);
void plainMessage(std::string_view text);
// An ISN message that ends with an item (a name in 32 columns, a number, a piece of text).
void isnMessage(std::string_view text, std::string_view item);
