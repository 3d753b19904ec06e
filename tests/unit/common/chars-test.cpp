// The field comparison, the blank-tail measure, the leading blanks, the all-blank test and the
// byte mask they rest on, against plain byte-by-byte models over many
// random fields: blanks, bytes next to the blank's value, NUL and bytes above 127, at every
// position and length around the eight-byte steps.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "common/chars.hpp"

namespace {
// A field of n bytes, most of them blanks so that blank tails of every length occur.
std::string randomField(std::mt19937 &random, std::size_t n) {
  static const char others[] = {'A', '!', '\x1f', '\x21', '\0', '\xa0', '\xff', 'z'};
  std::string s(n, ' ');
  for (char &c : s)
    if (random() % 3 == 0)
      c = others[random() % sizeof others];
  return s;
}

int plainLastNonBlank(const std::string &s) {
  int n = static_cast<int>(s.size());
  while (n > 0 && s[static_cast<std::size_t>(n - 1)] == ' ')
    --n;
  return n;
}

int plainCompare(std::string a, std::string b) {
  std::size_t n = a.size() > b.size() ? a.size() : b.size();
  a.resize(n, ' ');
  b.resize(n, ' ');
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i])
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  return 0;
}
} // namespace

TEST(Chars, BlankFromAgreesWithAByteByByteCount) {
  std::mt19937 random(8);
  for (int round = 0; round < 20000; ++round) {
    std::string s = randomField(random, random() % 41);
    // The tail is blanked from a random point on, so that long blank tails are common.
    std::size_t cut = s.empty() ? 0 : random() % (s.size() + 1);
    for (std::size_t i = cut; i < s.size(); ++i)
      s[i] = ' ';
    ASSERT_EQ(blankFrom(s.data(), static_cast<int>(s.size())), plainLastNonBlank(s))
        << "'" << s << "'";
  }
  EXPECT_EQ(blankFrom("", 0), 0);
  EXPECT_EQ(blankFrom("                ", 16), 0);
  EXPECT_EQ(blankFrom("A               ", 16), 1);
  EXPECT_EQ(blankFrom("        A       ", 16), 9);
}

TEST(Chars, CompareFieldsAgreesWithBlankPaddedByteOrder) {
  std::mt19937 random(32);
  for (int round = 0; round < 20000; ++round) {
    std::string a = randomField(random, random() % 20);
    // Often the other field is the same one, or one changed in a byte, or padded with blanks.
    std::string b = a;
    switch (random() % 4) {
    case 0:
      b = randomField(random, random() % 20);
      break;
    case 1:
      if (!b.empty())
        b[random() % b.size()] = static_cast<char>(random() % 256);
      break;
    case 2:
      b.append(random() % 10, ' ');
      if (random() % 2 == 0 && b.size() > a.size())
        b.back() = static_cast<char>(random() % 256);
      break;
    default:
      break;
    }
    ASSERT_EQ(compareFields(a, b), plainCompare(a, b)) << "'" << a << "' '" << b << "'";
    ASSERT_EQ(compareFields(b, a), plainCompare(b, a)) << "'" << b << "' '" << a << "'";
  }
}

namespace {
// Bytes next to a blank in value or in all but the high bit, where a word-wide test that lets a
// borrow or a carry pass between bytes would go wrong.
constexpr char NEAR_BLANKS[] = {' ', ' ', ' ', '!', '\x1F', '\xA0', '\x00', '\xFF', 'A', '\x21'};

int lastNonBlankModel(const std::string &s) {
  int n = static_cast<int>(s.size());
  while (n > 0 && s[static_cast<std::size_t>(n) - 1] == BLANK)
    --n;
  return n;
}

int leadingBlanksModel(const std::string &s) {
  int k = 0;
  while (k < static_cast<int>(s.size()) && s[static_cast<std::size_t>(k)] == BLANK)
    ++k;
  return k;
}
} // namespace

TEST(CharScans, BytesEqualMarksExactlyTheEqualBytes) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20000; ++round) {
    char bytes[8];
    for (char &b : bytes)
      b = NEAR_BLANKS[rng() % sizeof NEAR_BLANKS];
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    for (char c : {' ', '!', '(', '\xA0'}) {
      std::uint64_t expected = 0;
      for (int k = 0; k < 8; ++k)
        if (bytes[k] == c)
          expected |= std::uint64_t{0x80} << (8 * k);
      ASSERT_EQ(bytesEqual(word, c), expected) << "round " << round << " byte " << int(ub(c));
    }
  }
}

TEST(CharScans, BlankRunsAtEitherEndAgreeWithACharacterScan) {
  std::mt19937 rng(11);
  for (int round = 0; round < 20000; ++round) {
    std::string s(rng() % 40, BLANK);
    // Mostly blanks, so that the last non-blank falls at every place of a word.
    for (char &c : s)
      if (rng() % 4 == 0)
        c = NEAR_BLANKS[rng() % sizeof NEAR_BLANKS];
    const int n = static_cast<int>(s.size());
    ASSERT_EQ(blankFrom(s.data(), n), lastNonBlankModel(s)) << '"' << s << '"';
    ASSERT_EQ(allBlank(s.data(), n), lastNonBlankModel(s) == 0) << '"' << s << '"';
    ASSERT_EQ(leadingBlanks(s.data(), n), leadingBlanksModel(s)) << '"' << s << '"';
    ASSERT_EQ(Slice(s.data(), n).isBlank(), lastNonBlankModel(s) == 0) << '"' << s << '"';
  }
}
