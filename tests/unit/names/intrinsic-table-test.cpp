// The intrinsic-function table's search: positions of names found and of names absent, counted
// by hand in the table's ascending order, and the same answers as a search of the whole table.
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
