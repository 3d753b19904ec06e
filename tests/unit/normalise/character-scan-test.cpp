// The scan that the normaliser's steps use to reach the next character they act on: found
// within and across eight-character blocks, never past KB, and not fooled by bytes of 128 and
// above or by neighbours of the characters looked for.
#include <random>
#include <string>
#include <string_view>

#include "normalise/steps-internal.hpp"
#include "tests/support/fixture.hpp"

namespace {
class CharacterScan : public testing_support::QaldoTest {
protected:
  // The buffer holds text from position 1 and blanks after it; KB as given.
  void put(const std::string &text, int kb) {
    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(text.size())).assign(text);
    WERK.KB = kb;
  }
};
} // namespace

TEST_F(CharacterScan, FindsTheFirstOfTheCharactersFromAPosition) {
  struct {
    const char *name;
    std::string text;
    int kb;
    int from;
    int expected; // KB + 1 when none
  } cases[] = {
      {"first position", "'ABCDEFGHIJ", 11, 1, 1},
      {"last of a block", "ABCDEFG/IJKL", 12, 1, 8},
      {"first of the second block", "ABCDEFGH'JKL", 12, 1, 9},
      {"in the short tail", "ABCDEFGHIJKLMNOPQR\"", 19, 1, 19},
      {"at KB exactly", "ABCDEFGHIJKLMNOPQ!", 18, 1, 18},
      {"beyond KB not seen", "ABCDEFGHIJKLMNOPQ!", 17, 1, 18},
      {"none at all", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, 1, 27},
      {"search starts at from", "'BCDEFGHIJ'LMNOP", 16, 2, 11},
      {"from on the character itself", "ABCDEFGHIJ'LMNOP", 16, 11, 11},
      {"from past KB", "ABC'", 4, 9, 5},
      {"from below 1 reads from 1", "AB/", 3, 0, 3},
      {"empty statement", "", 0, 1, 1},
      // Neighbours of the characters looked for in the byte order, and the marker bytes.
      {"neighbours and markers are not matches",
       std::string("&()*+,-.0\xCD\xCE\xCF\xFF\x80#$%&") + "/", 19, 1, 19},
      {"one match among many blocks", std::string(40, 'X') + "\"" + std::string(30, 'Y'), 71, 1,
       41},
  };
  for (const auto &c : cases) {
    put(c.text, c.kb);
    EXPECT_EQ((normaliser::nextOf<'!', '\'', '"', '/'>(c.from)), c.expected) << c.name;
  }
}

TEST_F(CharacterScan, EveryPositionOfALongStatementIsReached) {
  // One "." at each position in turn of a statement that spans many blocks, blanks around it.
  for (int at = 1; at <= 40; ++at) {
    std::string text(40, ' ');
    text[static_cast<std::size_t>(at - 1)] = '.';
    put(text, 40);
    EXPECT_EQ(normaliser::nextOf<'.'>(1), at) << "dot at " << at;
    EXPECT_EQ(normaliser::nextOf<'.'>(at + 1), 41) << "after the dot at " << at;
  }
}

TEST_F(CharacterScan, AgreesWithACharacterAtATimeWhereMatchesCrowd) {
  // Several matches and their neighbours in one block (a byte one above a match is where a
  // word-wide test could mark a byte that is none), from and KB anywhere.
  constexpr char BYTES[] = {'!', '"', '\'', '(', '/', '0', '&', ' ', 'A', '\xA7', '\xAF', '\x01'};
  std::mt19937 rng(3);
  for (int round = 0; round < 20000; ++round) {
    std::string text(rng() % 40, ' ');
    for (char &c : text)
      c = BYTES[rng() % sizeof BYTES];
    const int size = static_cast<int>(text.size());
    const int kb = static_cast<int>(rng() % static_cast<unsigned>(size + 2));
    const int from = static_cast<int>(rng() % static_cast<unsigned>(size + 3));
    put(text, kb);
    int expected = from < 1 ? 1 : from;
    while (expected <= kb &&
           std::string_view("!'\"/").find(text[static_cast<std::size_t>(expected - 1)]) ==
               std::string_view::npos)
      ++expected;
    if (expected > kb)
      expected = kb + 1; // none up to KB
    ASSERT_EQ((normaliser::nextOf<'!', '\'', '"', '/'>(from)), expected)
        << "text \"" << text << "\" from " << from << " kb " << kb;
  }
}
