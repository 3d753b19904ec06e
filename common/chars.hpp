// Fixed-length blank-padded character fields (the C++ form of CHARACTER*N), 1-based and checked,
// with views of their substrings, and the byte predicates used by every scanner.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "common/check.hpp"

inline constexpr char BLANK = ' ';

// A field of a record: its first and last position (1-based).
struct Field {
  int first, last;
  constexpr int len() const { return last - first + 1; }
};

// Bytes compare as unsigned values everywhere: markers X'CD'..X'CF' and any byte of 128 and above
// sort after "Z".
constexpr unsigned ub(char c) { return static_cast<unsigned char>(c); }
constexpr bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isLetter(char c) { return isUpper(c) || isLower(c); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The folder separators of a file name, "/" and the backslash.
constexpr bool isPathSeparator(char c) { return c == '/' || c == '\\'; }
constexpr char toUpper(char c) { return isLower(c) ? static_cast<char>(c - 32) : c; }
// A name of the normalised (upper-case) text begins with a letter or "_" and goes on with
// letters, digits, "_" and "$".
constexpr bool isNameStart(char c) { return isUpper(c) || c == '_'; }
constexpr bool isNameChar(char c) { return isUpper(c) || isDigit(c) || c == '_' || c == '$'; }

// Orders n bytes at a against n bytes at b as unsigned bytes: -1, 0 or 1. Eight bytes are taken
// at a time, read most significant first, so that the integer order is the byte order.
inline int compareBytes(const char *a, const char *b, std::size_t n) {
  while (n >= 8) {
    unsigned long long x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) {
      x = __builtin_bswap64(x);
      y = __builtin_bswap64(y);
      return x < y ? -1 : 1;
    }
    a += 8, b += 8, n -= 8;
  }
  for (; n > 0; ++a, ++b, --n)
    if (*a != *b)
      return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
  return 0;
}

// The high bit of every byte of word that equals c, and no other bit. Each byte is tested on
// its own: its low seven bits plus 0x7F stay below 0x100, so no carry reaches the next byte and
// the bits may be counted or located.
constexpr std::uint64_t bytesEqual(std::uint64_t word, char c) {
  constexpr std::uint64_t ONES = 0x0101010101010101ULL, LOWS = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t v = word ^ (ONES * static_cast<unsigned char>(c));
  return ~(((v & LOWS) + LOWS) | v | LOWS);
}

// Compares two byte ranges as blank-padded fields of unsigned bytes: -1, 0 or 1. Fields of one
// length, the usual case, are compared in place; a longer field's rest is compared with blanks.
int compareUnequalFields(std::string_view a, std::string_view b);
inline int compareFields(std::string_view a, std::string_view b) {
  if (a.size() == b.size())
    return compareBytes(a.data(), b.data(), a.size());
  return compareUnequalFields(a, b);
}

// The number of characters of p[0..n) up to its last non-blank one (0 when all are blank):
// trailing blanks are passed over eight at a time. In a word of eight characters read as a
// little-endian integer the last character is the most significant byte, so the blanks that end
// the word are its leading zero bytes once every blank is made zero.
inline int blankFrom(const char *p, int n) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t BLANKS = 0x0101010101010101ULL * static_cast<unsigned char>(BLANK);
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p + n - 8, 8);
    if (std::uint64_t marked = w ^ BLANKS; marked != 0)
      return n - std::countl_zero(marked) / 8;
    n -= 8;
  }
  while (n > 0 && p[n - 1] == BLANK)
    --n;
  return n;
}

// Whether p[0..n) holds blanks alone. The text of a field mostly stands at its start, so the
// bytes are looked at from the front, eight at a time.
inline bool allBlank(const char *p, int n) {
  constexpr std::uint64_t BLANKS = 0x2020202020202020ULL;
  static_assert(BLANK == 0x20);
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if (word != BLANKS)
      return false;
  }
  for (; n > 0; ++p, --n)
    if (*p != BLANK)
      return false;
  return true;
}

// The number of blanks that p[0..n) begins with (n when it holds blanks alone); the first
// non-blank byte of a word is located from its bits, as in blankFrom.
inline int leadingBlanks(const char *p, int n) {
  constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + k, 8);
    const std::uint64_t text = ~bytesEqual(word, BLANK) & HIGHS;
    if (text != 0)
      return k + std::countr_zero(text) / 8;
  }
  while (k < n && p[k] == BLANK)
    ++k;
  return k;
}

// A view of CHARACTER storage that belongs to someone else: C(i), C(first:last), assignment
// with blank padding. Positions are 1-based and checked.
class Slice {
public:
  Slice() = default;
  QALDO_ACCESSOR Slice(char *p, int n) : p_(p), n_(n) { QALDO_CHECK(n >= 0); }

  int len() const { return n_; }
  char *data() { return p_; }
  const char *data() const { return p_; }

  QALDO_ACCESSOR char &operator()(int i) {
    QALDO_CHECK(i >= 1 && i <= n_);
    return p_[i - 1];
  }
  QALDO_ACCESSOR char operator()(int i) const {
    QALDO_CHECK(i >= 1 && i <= n_);
    return p_[i - 1];
  }
  // Lenient read: any position outside 1..len reads as a blank.
  char peek(int i) const { return (i >= 1 && i <= n_) ? p_[i - 1] : BLANK; }

  QALDO_ACCESSOR Slice sub(int first, int last) {
    QALDO_CHECK(first >= 1 && last <= n_ && first <= last + 1);
    return Slice(p_ + (first - 1), last - first + 1);
  }
  Slice sub(Field f) { return sub(f.first, f.last); }
  std::string_view view() const { return {p_, static_cast<std::size_t>(n_)}; }
  QALDO_ACCESSOR std::string_view view(int first, int last) const {
    QALDO_CHECK(first >= 1 && last <= n_ && first <= last + 1);
    return {p_ + (first - 1), static_cast<std::size_t>(last - first + 1)};
  }
  std::string_view view(Field f) const { return view(f.first, f.last); }
  operator std::string_view() const { return view(); }
  operator std::span<char>() { return {p_, static_cast<std::size_t>(n_)}; }

  // Fortran character assignment: cut to the field, or pad it with blanks.
  void assign(std::string_view s) {
    std::size_t k =
        s.size() < static_cast<std::size_t>(n_) ? s.size() : static_cast<std::size_t>(n_);
    if (k > 0)
      std::memmove(p_, s.data(), k);
    if (static_cast<std::size_t>(n_) > k)
      std::memset(p_ + k, BLANK, static_cast<std::size_t>(n_) - k);
  }
  void fill(char c) {
    if (n_ > 0)
      std::memset(p_, c, static_cast<std::size_t>(n_));
  }
  void blank() { fill(BLANK); }
  bool isBlank() const { return allBlank(p_, n_); }
  // Position of the last non-blank character, 0 when there is none.
  int lastNonBlank() const { return blankFrom(p_, n_); }

private:
  char *p_ = nullptr;
  int n_ = 0;
};

// CHARACTER*N owned storage. Starts as NUL bytes unless given an initial text (blank-padded).
template <int N> class Chars {
public:
  static constexpr int LEN = N;

  constexpr Chars() : c_{} {}
  // A field left unset, for a user that writes every byte before it reads it.
  struct Unset {};
  explicit Chars(Unset) {}
  template <std::size_t M> constexpr Chars(const char (&init)[M]) : c_{} {
    static_assert(M - 1 <= static_cast<std::size_t>(N), "initial text longer than the field");
    for (int i = 0; i < N; ++i)
      c_[i] = (static_cast<std::size_t>(i) < M - 1) ? init[i] : BLANK;
  }

  int len() const { return N; }
  char *data() { return c_; }
  const char *data() const { return c_; }

  QALDO_ACCESSOR char &operator()(int i) {
    QALDO_CHECK(i >= 1 && i <= N);
    return c_[i - 1];
  }
  QALDO_ACCESSOR char operator()(int i) const {
    QALDO_CHECK(i >= 1 && i <= N);
    return c_[i - 1];
  }
  char peek(int i) const { return (i >= 1 && i <= N) ? c_[i - 1] : BLANK; }

  Slice all() { return Slice(c_, N); }
  Slice sub(int first, int last) { return all().sub(first, last); }
  Slice sub(Field f) { return all().sub(f); }
  std::string_view view() const { return {c_, static_cast<std::size_t>(N)}; }
  QALDO_ACCESSOR std::string_view view(int first, int last) const {
    QALDO_CHECK(first >= 1 && last <= N && first <= last + 1);
    return {c_ + (first - 1), static_cast<std::size_t>(last - first + 1)};
  }
  std::string_view view(Field f) const { return view(f.first, f.last); }
  operator std::string_view() const { return view(); }
  operator Slice() { return all(); }

  void assign(std::string_view s) { all().assign(s); }
  void fill(char c) { all().fill(c); }
  void blank() { fill(BLANK); }
  bool isBlank() const { return Slice(const_cast<char *>(c_), N).isBlank(); }
  int lastNonBlank() const { return Slice(const_cast<char *>(c_), N).lastNonBlank(); }

private:
  char c_[static_cast<std::size_t>(N)];
};

// A table of Rows fixed-length character records of Len bytes: T(i) is record i (1-based).
template <int Rows, int Len> class CharTable {
public:
  static constexpr int ROWS = Rows;
  static constexpr int LEN = Len;

  constexpr CharTable() : c_{} {}
  // A table left unset, for a user that writes every record before it reads it.
  struct Unset {};
  explicit CharTable(Unset) {}

  QALDO_ACCESSOR Slice operator()(int i) {
    QALDO_CHECK(i >= 1 && i <= Rows);
    return Slice(c_ + static_cast<std::size_t>(i - 1) * Len, Len);
  }
  QALDO_ACCESSOR std::string_view view(int i) const {
    QALDO_CHECK(i >= 1 && i <= Rows);
    return {c_ + static_cast<std::size_t>(i - 1) * Len, static_cast<std::size_t>(Len)};
  }
  char *data() { return c_; }
  void blankAll() { std::memset(c_, BLANK, sizeof c_); }

private:
  char c_[static_cast<std::size_t>(Rows) * Len];
};
