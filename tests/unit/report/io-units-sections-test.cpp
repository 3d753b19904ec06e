// The numerical and the variable input-output units sections: the unit text and ISN columns, the
// name-length bands, the lines of long entries, the paging rules, the capacity of the ISN list,
// and records the tables do not hold.
#include <string>
#include <utility>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "tests/unit/report/report-fixture.hpp"

using namespace report_test;
using Lines = std::vector<std::string>;

namespace {
const std::string NUMERICAL = " NUMERICAL INPUT-OUTPUT UNITS";
const std::string VARIABLE = " VARIABLE INPUT-OUTPUT UNITS";
const std::string COLUMNS = "  UNIT   INTERNAL STATEMENT NUMBERS (ISN)";

std::string isnList(const std::vector<int> &v) {
  std::string s;
  for (int x : v) {
    std::string d = std::to_string(x);
    s += std::string(6 - d.size(), ' ') + d;
  }
  return s;
}
std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i)
    v.push_back(i);
  return v;
}

class IoUnitsSections : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    PDATA.CFMTH.sub(64, 95).assign("MAIN");
    KOUNT.IPAGE = 1;
    KOUNT.NLINE = 10;
  }
  // The integer units in ascending order and their records (unit, ISN) as the report sorted
  // them; KOUNT.IREC8 becomes their count, as the report driver leaves it.
  void numeric(const std::vector<int> &units, const std::vector<std::pair<int, int>> &records) {
    KOUNT.IOUTNC = 0;
    for (int u : units)
      TABLES.IOUTC(++KOUNT.IOUTNC) = u;
    int k = 0;
    for (auto [unit, isn] : records) {
      char rec[IUNTREC::LENGTH];
      Slice r(rec, IUNTREC::LENGTH);
      r.blank();
      putI32(r, IUNTREC::UNIT, biased(unit));
      putI32(r, IUNTREC::ISN, biased(isn));
      platform::writeDirect(UNIT::IUNT, ++k, rec);
    }
    KOUNT.IREC8 = k;
  }
  // The unit variables (names in ascending order) and their records (name, ISN).
  void variables(const std::vector<std::string> &names,
                 const std::vector<std::pair<std::string, int>> &records) {
    KOUNT.IOUTNV = 0;
    for (const std::string &n : names)
      TABLES.COUTV(++KOUNT.IOUTNV).assign(n);
    int k = 0;
    for (auto &[name, isn] : records) {
      char rec[FUNTREC::LENGTH];
      Slice r(rec, FUNTREC::LENGTH);
      r.blank();
      r.sub(FUNTREC::NAME).assign(name);
      putI32(r, FUNTREC::ISN, biased(isn));
      putI32(r, FUNTREC::NAMELEN, biased(static_cast<int>(name.size())));
      platform::writeDirect(UNIT::FUNT, ++k, rec);
    }
    KOUNT.IREC2 = k;
  }
  // One unit variable with count references at ISNs 1, 2, ...
  void oneVariable(const std::string &name, int count) {
    std::vector<std::pair<std::string, int>> records;
    for (int i = 1; i <= count; ++i)
      records.emplace_back(name, i);
    variables({name}, records);
  }
  Lines head(const std::string &title, char cc = '0', int page = 1) {
    return {heading(cc, "MAIN", page), title, "", COLUMNS};
  }
};

TEST_F(IoUnitsSections, NumericalUnitsStandInColumnsFiveAndSixWithTheirIsnsFromColumnTen) {
  numeric({0, 5, 6}, {{0, 2}, {5, 3}, {6, 4}, {6, 9}, {6, 12}, {6, 12}});
  PRINTI();
  Lines expected = head(NUMERICAL);
  expected.push_back("     0   " + isnList({2}));
  expected.push_back("     5   " + isnList({3}));
  // Two records of one statement put its ISN twice.
  expected.push_back("     6   " + isnList({4, 9, 12, 12}));
  EXPECT_EQ(listing(), expected);
}

TEST_F(IoUnitsSections, ANumericalUnitOfFortyStatementsTakesThreeLines) {
  std::vector<std::pair<int, int>> records;
  for (int i = 1; i <= 40; ++i)
    records.emplace_back(10, i);
  numeric({10}, records);
  PRINTI();
  Lines expected = head(NUMERICAL);
  expected.push_back("    10   " + isnList(range(1, 17)));
  expected.push_back("         " + isnList(range(18, 34)));
  expected.push_back("         " + isnList(range(35, 40)));
  EXPECT_EQ(listing(), expected);
}

TEST_F(IoUnitsSections, TheFirstLineOfAUnitVariableDependsOnTheLengthOfItsName) {
  struct {
    int length, column, count;
  } bands[] = {{1, 10, 17},  {8, 10, 17},  {9, 16, 16},  {14, 16, 16}, {15, 22, 15},
               {20, 22, 15}, {21, 28, 14}, {26, 28, 14}, {27, 32, 13}, {30, 32, 13}};
  for (auto &b : bands) {
    freshRow();
    std::string name(static_cast<std::size_t>(b.length), 'V');
    // One reference more than the first line takes: the last one goes on a second line that
    // starts at the first line's ISN column.
    oneVariable(name, b.count + 1);
    PRTVIO();
    Lines expected = head(VARIABLE);
    expected.push_back(cols({{2, name}, {b.column, isnList(range(1, b.count))}}));
    expected.push_back(cols({{b.column, isnList({b.count + 1})}}));
    EXPECT_EQ(listing(), expected) << b.length;
  }
}

TEST_F(IoUnitsSections, LongUnitVariableEntries) {
  struct {
    int length, references;
    std::vector<std::pair<int, std::vector<int>>> lines; // ISN column and ISNs of each line
  } cases[] = {
      {5, 3, {{10, {1, 2, 3}}}},
      {12, 20, {{16, range(1, 16)}, {16, range(17, 20)}}},
      {30, 46, {{32, range(1, 13)}, {10, range(14, 30)}, {32, range(31, 46)}}},
      {30, 47, {{32, range(1, 13)}, {10, range(14, 30)}, {10, range(31, 47)}}},
  };
  for (auto &c : cases) {
    freshRow();
    std::string name(static_cast<std::size_t>(c.length), 'U');
    oneVariable(name, c.references);
    PRTVIO();
    Lines expected = head(VARIABLE);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      auto &[column, values] = c.lines[i];
      expected.push_back(i == 0 ? cols({{2, name}, {column, isnList(values)}})
                                : cols({{column, isnList(values)}}));
    }
    EXPECT_EQ(listing(), expected) << c.length << " " << c.references;
  }
}

TEST_F(IoUnitsSections, ANameOf32CharactersStaysWhole) {
  std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  oneVariable(name, 1);
  PRTVIO();
  Lines l = listing();
  ASSERT_EQ(l.size(), 5u);
  // The ISN field of columns 32-37 keeps the name's last two characters under its blanks.
  EXPECT_EQ(l[4], " " + name + "   1");
}

TEST_F(IoUnitsSections, AnIsnListHoldsAThousandAndTheNextUnitKeepsItsRecords) {
  KOUNT.NLINES = 10000;
  std::vector<std::pair<int, int>> records;
  for (int i = 1; i <= 1005; ++i)
    records.emplace_back(1, i);
  records.emplace_back(2, 2000);
  numeric({1, 2}, records);
  PRINTI();
  Lines l = listing();
  // 17 on the first line, 57 lines of 17, 14 on the last: 1000 ISNs.
  ASSERT_EQ(l.size(), 4u + 59u + 1u);
  EXPECT_EQ(l[4].substr(0, 9), "     1   ");
  EXPECT_EQ(l[62], "         " + isnList(range(987, 1000)));
  EXPECT_EQ(l[63], "     2   " + isnList({2000}));
}

TEST_F(IoUnitsSections, NumericalPaging) {
  // After a one-line entry the page breaks when records remain and five more lines do not fit;
  // after the last entry it does not.
  KOUNT.NLINES = 60;
  KOUNT.NLINE = 49; // the section's five lines bring it to 54, the first entry to 55
  numeric({1, 2, 3}, {{1, 1}, {2, 2}, {3, 3}});
  PRINTI();
  Lines expected = head(NUMERICAL);
  expected.push_back("     1   " + isnList({1}));
  for (const std::string &h : head(NUMERICAL, '1', 2))
    expected.push_back(h);
  expected.push_back("     2   " + isnList({2}));
  expected.push_back("     3   " + isnList({3}));
  EXPECT_EQ(listing(), expected);
  EXPECT_EQ(KOUNT.IPAGE, 2);
  EXPECT_EQ(KOUNT.NLINE, 7);
}

TEST_F(IoUnitsSections, VariablePagingBreaksBeforeALineOnAFullPage) {
  KOUNT.NLINES = 60;
  KOUNT.NLINE = 50; // after the section's five lines 55; A and B bring it to 57, C to 58, ...
  std::vector<std::string> names;
  std::vector<std::pair<std::string, int>> records;
  for (const char *n : {"A", "B", "C", "D", "E", "F"}) {
    names.push_back(n);
    records.emplace_back(n, static_cast<int>(records.size()) + 1);
  }
  variables(names, records);
  PRTVIO();
  Lines expected = head(VARIABLE);
  for (int i = 0; i < 5; ++i)
    expected.push_back(cols({{2, names[static_cast<std::size_t>(i)]}, {10, isnList({i + 1})}}));
  // NLINE reached 60 with E: F starts a new page.
  for (const std::string &h : head(VARIABLE, '1', 2))
    expected.push_back(h);
  expected.push_back(cols({{2, "F"}, {10, isnList({6})}}));
  EXPECT_EQ(listing(), expected);
}

TEST_F(IoUnitsSections, RecordsOfNamesNotInTheTableArePassedOver) {
  variables({"A", "C"}, {{"A", 1}, {"B", 2}, {"C", 3}});
  PRTVIO();
  Lines expected = head(VARIABLE);
  expected.push_back(cols({{2, "A"}, {10, isnList({1})}}));
  expected.push_back(cols({{2, "C"}, {10, isnList({3})}}));
  EXPECT_EQ(listing(), expected);
}

TEST_F(IoUnitsSections, TheSectionEndsWhenTheRecordsDo) {
  variables({"A", "B"}, {{"A", 1}});
  PRTVIO();
  Lines expected = head(VARIABLE);
  expected.push_back(cols({{2, "A"}, {10, isnList({1})}}));
  EXPECT_EQ(listing(), expected);
}

} // namespace
