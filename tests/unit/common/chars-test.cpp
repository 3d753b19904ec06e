// The field comparison and the blank-tail measure, against plain byte-by-byte models over many
// random fields: blanks, bytes next to the blank's value, NUL and bytes above 127, at every
// position and length around the eight-byte steps.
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
