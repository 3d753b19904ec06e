// The intrinsic-function table's search: positions of names found and of names absent, counted
// by hand in the table's ascending order, and the same answers as a search of the whole table.
#include <random>
#include <string>

#include "common/sorted-tables.hpp"
#include "names/names.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

namespace {
class IntrinsicTable : public QaldoTest {};

std::string key32(std::string_view name) {
  std::string k(name);
  k.resize(32, ' ');
  return k;
}
} // namespace

TEST_F(IntrinsicTable, PositionsOfNamesFoundAndAbsent) {
  struct {
    const char *name;
    int position;
  } cases[] = {
      {"ABS", 1},       {"ACOS", 2},       {"ALOG10", 7},  {"ATAND", 20}, {"BTEST", 21},
      {"LENTRIM", 110}, {"LEN_TRIM", 111}, {"ZSQRT", 143}, {"AAA", -1}, // before the first name
      {"", -1},                                                         // a blank name sorts first
      {"B", -21},      // between ATAND and BTEST, the first of its letter
      {"ATAN1", -18},  // inside the names of one letter
      {"KOUNT", -109}, // a letter no intrinsic begins with: between ISIGN and LEN
      {"ZZZ", -144},   // after the last name
      {"abs", -144},   // lower case sorts after every upper-case name
      {"\xCF", -144},  // a marker byte too
  };
  for (auto &c : cases)
    EXPECT_EQ(intrinsicPosition(key32(c.name)), c.position) << c.name;
}

TEST_F(IntrinsicTable, SameAnswerAsTheSearchOfTheWholeTable) {
  // Every name of the table, and each with its last letter raised and lowered by one.
  for (int k = 1; k <= CAP::INTRINSICS; ++k) {
    std::string name = std::string(CHECK.FUNTBL.view(k).substr(0, 32));
    std::size_t last = name.find_last_not_of(' ');
    for (int delta : {0, -1, 1}) {
      std::string probe = name;
      probe[last] = static_cast<char>(probe[last] + delta);
      int count = CAP::INTRINSICS, whole = 0;
      TABSRH(ref(CHECK.FUNTBL), count, 35, 1, 32, probe, 1, 32, whole, CAP::INTRINSICS);
      EXPECT_EQ(intrinsicPosition(probe), whole) << probe;
    }
  }
}

// Keys made from the table's names by changes the one-number comparison of the first eight
// characters and the test of the other 24 must get right: a character anywhere in the 32 raised,
// lowered or replaced by any byte (below the blank, above "Z", a marker), the name cut or
// lengthened, and keys shorter than 32 characters. Both searches give what the general search
// of the whole table gives.
TEST_F(IntrinsicTable, RandomKeysGetTheAnswerOfTheSearchOfTheWholeTable) {
  std::mt19937 random(18);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int found = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string key = std::string(CHECK.FUNTBL.view(1 + pick(CAP::INTRINSICS)).substr(0, 32));
    switch (pick(5)) {
    case 0: // the name itself
      break;
    case 1: { // one character anywhere changed by one
      int at = pick(32);
      key[static_cast<std::size_t>(at)] =
          static_cast<char>(key[static_cast<std::size_t>(at)] + (pick(2) ? 1 : -1));
      break;
    }
    case 2: // one character anywhere replaced by any byte
      key[static_cast<std::size_t>(pick(32))] = static_cast<char>(pick(256));
      break;
    case 3: { // the name cut, or lengthened by letters and digits
      std::size_t length = key.find(' ');
      std::size_t to = static_cast<std::size_t>(pick(12));
      for (std::size_t i = 0; i < 32; ++i)
        if (i >= to && i < length)
          key[i] = ' ';
        else if (i >= length && i < to)
          key[i] = "AZ09_$"[pick(6)];
      break;
    }
    case 4: // a short key: blanks stand for the missing characters
      key.resize(static_cast<std::size_t>(pick(33)));
      break;
    }
    std::string padded = key;
    padded.resize(32, ' ');
    int count = CAP::INTRINSICS, whole = 0;
    TABSRH(ref(CHECK.FUNTBL), count, 35, 1, 32, padded, 1, 32, whole, CAP::INTRINSICS);
    ASSERT_EQ(intrinsicPosition(key), whole) << '"' << key << '"';
    ASSERT_EQ(intrinsicIndex(key), whole > 0 ? whole : 0) << '"' << key << '"';
    found += whole > 0;
  }
  // The changes leave a share of the keys names of the table, so both answers are tried often.
  EXPECT_GT(found, 4000);
  EXPECT_LT(found, 16000);
}

// The records as the searches and the type lookups read them: the name blank-padded to 32
// characters, then the three characters of the result code, blank-padded.
TEST_F(IntrinsicTable, RecordsHoldTheNameAndTheCodeInTheirFields) {
  struct {
    int position;
    const char *code;
  } cases[] = {{1, "R# "}, {24, "E16"}, {111, "I4 "}, {143, "E16"}};
  for (auto &c : cases) {
    std::string_view rec = CHECK.FUNTBL.view(c.position);
    EXPECT_EQ(rec.substr(32), c.code) << c.position;
    EXPECT_EQ(rec.substr(0, 32).find_last_not_of(' ') + 1, rec.substr(0, 32).find(' '))
        << c.position;
  }
  EXPECT_EQ(CHECK.FUNTBL.view(24).substr(0, 32), key32("CDABS"));
  EXPECT_EQ(CHECK.FUNTBL.view(111).substr(0, 32), key32("LEN_TRIM"));
}
