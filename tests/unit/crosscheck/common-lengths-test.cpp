// The COMMON length check over the length records of "CLEN.XXX": which units are compared with
// which, the two- and three-line messages, and the file's end.
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "crosscheck/crosscheck.hpp"
#include "platform/platform.hpp"
#include "tests/unit/crosscheck/crosscheck-fixture.hpp"

using namespace crosscheck_test;
using Lines = std::vector<std::string>;

namespace {
// An empty block stands for blank COMMON; size is in bytes.
struct Length {
  std::string unit, block;
  int size;
};

class CommonLengths : public CrossCheckTest {
protected:
  void SetUp() override {
    CrossCheckTest::SetUp();
    ASSERT_EQ(platform::openDirect(UNIT::CLEN, "CLEN.XXX", RECL::CLEN), 0);
  }
  // A length record as the COMMON section writes it.
  void write(const Length &l) {
    // The record starts out blank, so names shorter than their fields are padded. Each replace
    // swaps equal lengths, which keeps every later field in its column. BLOCK.first counts from 1
    // and string positions from 0, hence the minus one.
    std::string r(CGCOMM::LENGTH, ' ');
    r.replace(0, l.unit.size(), l.unit);
    r.replace(CGCOMM::BLOCK.first - 1, l.block.size(), l.block);
    putI32(r.data(), CGCOMM::UNITLEN.first, biased(static_cast<int>(l.unit.size())));
    putI32(r.data(), CGCOMM::BLOCKLEN.first, biased(static_cast<int>(l.block.size())));
    putI32(r.data(), CGCOMM::SIZE.first, biased(l.size));
    // IREC1 is both the count of records and the number of the last one, so it must go up before
    // the write; COMCHK takes it as the number of records to expect.
    KOUNT.IREC1 += 1;
    platform::writeDirect(UNIT::CLEN, KOUNT.IREC1, r.data());
  }
  Lines check(const std::vector<Length> &records) {
    for (const Length &l : records)
      write(l);
    COMCHK();
    Lines out;
    for (const std::string &m : messages()) {
      std::string t = m;
      // For a line of blanks alone, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole text is erased instead of an exception being thrown.
      t.erase(t.find_last_not_of(' ') + 1);
      out.push_back(t);
    }
    return out;
  }
};

std::string first(const std::string &block, const std::string &unit, int n) {
  return " COMMON BLOCK /" + block + "/ IN ROUTINE " + unit + " HAS A LENGTH OF " +
         std::to_string(n) + ", BUT";
}
std::string second(const std::string &block, const std::string &unit, int n) {
  return std::string(14, ' ') + "/" + block + "/ IN " + unit + " HAS A LENGTH OF " +
         std::to_string(n);
}
const std::string NAME32(32, 'N');
const std::string BLOCK32(32, 'B');
} // namespace

// The rows are written out of name order on purpose, as the reference is the first unit by name
// and not by record. In the first row MAIN (40) sorts before SUB1 and SUB2 (48 each), so both are
// reported against it; in the second AAA (48) is the reference, ZZZ agrees and MMM (40) is
// reported.
TEST_F(CommonLengths, EachUnitAgainstTheBlocksFirstUnitInNameOrder) {
  struct {
    const char *what;
    std::vector<Length> records;
    Lines messages;
  } cases[] = {
      {"the first unit has 40 bytes: both others differ from it",
       {{"SUB1", "B", 48}, {"MAIN", "B", 40}, {"SUB2", "B", 48}},
       {first("B", "SUB1", 48), second("B", "MAIN", 40), first("B", "SUB2", 48),
        second("B", "MAIN", 40)}},
      {"the first unit has 48 bytes: only the 40-byte unit differs",
       {{"ZZZ", "C", 48}, {"MMM", "C", 40}, {"AAA", "C", 48}},
       {first("C", "MMM", 40), second("C", "AAA", 48)}},
      {"blank COMMON is one block over all units, the unnamed block data unit among them",
       {{"MMM", "", 16}, {"BLOCK DATA", "", 4}, {"AAA", "", 12}},
       {first("", "BLOCK DATA", 4), second("", "AAA", 12), first("", "MMM", 16),
        second("", "AAA", 12)}},
      {"blocks are compared only with themselves, in block name order",
       {{"U1", "BB", 8}, {"U1", "B", 4}, {"U2", "BB", 12}, {"U2", "B", 4}, {"U3", "BBB", 1}},
       {first("BB", "U2", 12), second("BB", "U1", 8)}},
      {"equal lengths of any declaration draw nothing",
       {{"A", "E", 8}, {"B", "E", 8}, {"C", "", 0}, {"D", "", 0}},
       {}},
      {"sizes have all their digits",
       {{"A", "L", 1234567}, {"B", "L", 7}},
       {first("L", "B", 7), second("L", "A", 1234567)}},
      {"one record is not compared", {{"A", "X", 4}}, {}},
  };
  for (auto &c : cases) {
    // COMCHK leaves CLEN.XXX closed and deleted, so each row needs a fresh start before it can
    // write records again.
    freshRow();
    EXPECT_EQ(check(c.records), c.messages) << c.what;
    // IREC0 counts printed lines, so one differing pair adds two.
    EXPECT_EQ(KOUNT.IREC0, static_cast<int>(c.messages.size())) << c.what;
    EXPECT_FALSE(platform::isOpen(UNIT::CLEN)) << c.what;
    EXPECT_FALSE(platform::exists("CLEN.XXX")) << c.what;
  }
}

TEST_F(CommonLengths, AFirstLineOverTheMessageWidthEndsAfterTheUnitName) {
  // Block and unit of 32 characters: with a size of 8 digits the line would take 122.
  Lines three = check({{NAME32, BLOCK32, 12345678}, {"A", BLOCK32, 4}});
  // The fixed text takes 15 + 13 + 17 + 5 = 50 characters; with names of 32 and 32 and 8 digits
  // that makes 122, one over the width. The rest then moves to a line of its own. Unit A sorts
  // before the N name and is therefore the reference.
  std::string line1 = " COMMON BLOCK /" + BLOCK32 + "/ IN ROUTINE " + NAME32;
  EXPECT_EQ(three, (Lines{line1, std::string(11, ' ') + " HAS A LENGTH OF 12345678, BUT",
                          second(BLOCK32, "A", 4)}));
  EXPECT_EQ(KOUNT.IREC0, 3);
  // With a unit name of 31 characters it takes 121 and stays whole.
  freshRow();
  std::string name31(31, 'N');
  Lines two = check({{name31, BLOCK32, 12345678}, {"A", BLOCK32, 4}});
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], first(BLOCK32, name31, 12345678));
  EXPECT_EQ(two[0].size(), 121u);
}

TEST_F(CommonLengths, AFileShorterThanItsCountEndsTheCheck) {
  write({"A", "B", 4});
  write({"B", "B", 8});
  // The two records present are still compared, A with 4 against B with 8, which gives the two
  // lines expected below, and the file is still removed.
  KOUNT.IREC1 = 5; // three records never written
  COMCHK();
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_FALSE(platform::exists("CLEN.XXX"));
}
