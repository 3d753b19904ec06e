// Byte-exact records: fields as 1-based byte ranges, little-endian 4-byte words, the +128 bias of
// numbers stored in tables and work files, and 1-based integer arrays.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"

// Checks at compile time that a layout's fields follow one another and tile the record.
template <std::size_t K> constexpr bool tiles(const Field (&f)[K], int recordLength) {
  int next = 1;
  for (std::size_t i = 0; i < K; ++i) {
    if (f[i].first != next || f[i].last < f[i].first)
      return false;
    next = f[i].last + 1;
  }
  return next == recordLength + 1;
}

// The field f of a record held as text.
constexpr std::string_view fieldOf(std::string_view rec, Field f) {
  return rec.substr(static_cast<std::size_t>(f.first - 1), static_cast<std::size_t>(f.len()));
}

// Little-endian 4-byte signed integer at byte position pos (1-based) of a record.
QALDO_ACCESSOR std::int32_t getI32(const char *rec, int pos) {
  const auto *b = reinterpret_cast<const unsigned char *>(rec + pos - 1);
  std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                    (static_cast<std::uint32_t>(b[2]) << 16) |
                    (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(u);
}
QALDO_ACCESSOR void putI32(char *rec, int pos, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  auto *b = reinterpret_cast<unsigned char *>(rec + pos - 1);
  b[0] = static_cast<unsigned char>(u & 0xFF);
  b[1] = static_cast<unsigned char>((u >> 8) & 0xFF);
  b[2] = static_cast<unsigned char>((u >> 16) & 0xFF);
  b[3] = static_cast<unsigned char>((u >> 24) & 0xFF);
}
// Checked forms on fields and slices.
QALDO_ACCESSOR std::int32_t getI32(const Slice &rec, Field f) {
  QALDO_CHECK(f.len() == 4 && f.first >= 1 && f.last <= rec.len());
  return getI32(rec.data(), f.first);
}
QALDO_ACCESSOR void putI32(Slice rec, Field f, std::int32_t v) {
  QALDO_CHECK(f.len() == 4 && f.first >= 1 && f.last <= rec.len());
  putI32(rec.data(), f.first, v);
}
template <int N> QALDO_ACCESSOR std::int32_t getI32(const Chars<N> &rec, Field f) {
  QALDO_CHECK(f.len() == 4 && f.first >= 1 && f.last <= N);
  return getI32(rec.data(), f.first);
}
template <int N> QALDO_ACCESSOR void putI32(Chars<N> &rec, Field f, std::int32_t v) {
  QALDO_CHECK(f.len() == 4 && f.first >= 1 && f.last <= N);
  putI32(rec.data(), f.first, v);
}

// ISNs, labels, unit numbers and some lengths are stored as value + 128 (wrapping, never
// overflowing), and read back by subtracting 128.
inline constexpr std::int32_t ISNBIAS = 128;
constexpr std::int32_t biased(std::int32_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) +
                                   static_cast<std::uint32_t>(ISNBIAS));
}
constexpr std::int32_t unbiased(std::int32_t w) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(w) -
                                   static_cast<std::uint32_t>(ISNBIAS));
}

// A value worked out in 64 bits, held in a 4-byte field: clamped to the field's range.
constexpr std::int32_t clamp32(std::int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(v);
}
// A size that grows by n, clamped.
constexpr void growBy(std::int32_t &size, std::int64_t n) {
  size = clamp32(std::int64_t{size} + n);
}

// INTEGER A(N), 1-based and checked.
template <int N, typename T = std::int32_t> class Ints {
public:
  static constexpr int SIZE = N;
  constexpr Ints() : v_{} {}
  T &operator()(int i) {
    QALDO_CHECK(i >= 1 && i <= N);
    return v_[i - 1];
  }
  T operator()(int i) const {
    QALDO_CHECK(i >= 1 && i <= N);
    return v_[i - 1];
  }
  T *data() { return v_; }
  const T *data() const { return v_; }
  void fill(T x) {
    for (auto &e : v_)
      e = x;
  }

private:
  T v_[static_cast<std::size_t>(N)];
};

// INTEGER A(R, C) in column order: A(r, c), 1-based and checked.
template <int R, int C, typename T = std::int32_t> class Ints2 {
public:
  constexpr Ints2() : v_{} {}
  T &operator()(int r, int c) {
    QALDO_CHECK(r >= 1 && r <= R && c >= 1 && c <= C);
    return v_[(c - 1) * R + (r - 1)];
  }
  T operator()(int r, int c) const {
    QALDO_CHECK(r >= 1 && r <= R && c >= 1 && c <= C);
    return v_[(c - 1) * R + (r - 1)];
  }
  T *data() { return v_; }
  void fill(T x) {
    for (auto &e : v_)
      e = x;
  }

private:
  T v_[static_cast<std::size_t>(R) * static_cast<std::size_t>(C)];
};
