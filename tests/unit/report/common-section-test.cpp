// The COMMON information section: block sizes and member addresses, the three table layouts, the
// section's page breaks, its messages, the COMMON length records, and the variables equivalenced
// into each block with their addresses and checks.
#include <string>
#include <tuple>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "tests/unit/report/report-fixture.hpp"

using namespace report_test;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
const std::string SECTION = "0" + std::string(44, ' ') + "***  COMMON INFORMATION  ***";
const std::string EQUIVALENCED =
    "0" + std::string(34, ' ') + "EQUIVALENCED VARIABLES WITHIN THIS COMMON BLOCK";
const std::string TITLE10 = "VAR. NAME  TYPE   REL. ADDR. ";
const std::string TITLE20 = "VAR. NAME            TYPE   REL. ADDR. ";
const std::string TITLE32 = "VAR. NAME                        TYPE  REL. ADDR.   ";

std::string repeat(const std::string &s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}
// One entry of a member or equivalence table: the name in its width, a blank, the type letter,
// "*", six characters of the length text, a blank, the address in eight columns and a blank.
std::string entry(int width, const std::string &n, const std::string &type, int address) {
  std::string a = std::to_string(address);
  return padded(n, static_cast<std::size_t>(width)) + " " + type.substr(0, 1) + "*" +
         padded(type.substr(1), 6) + " " + std::string(8 - a.size(), ' ') + a + " ";
}
std::string header(const std::string &block, const std::string &size) {
  return "0 NAME OF COMMON BLOCK  *" + block + "*     BLOCK SIZE: " + size + " BYTES";
}
std::string header(const std::string &block, int size) {
  std::string s = std::to_string(size);
  return header(block, std::string(8 - s.size(), ' ') + s);
}
std::string trimmedRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class CommonSection : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    PDATA.CFMTH.sub(64, 95).assign("MAIN");
    KOUNT.IPAGE = 1;
    KOUNT.NLINE = 10;
  }
  void record(std::string_view n, std::int32_t word, std::string_view type) {
    Chars<COMREC::LENGTH> r;
    r.blank();
    r.sub(COMREC::NAME).assign(n);
    putI32(r, COMREC::NAMELEN, word);
    r.sub(COMREC::CTYLEN).assign(type);
    platform::writeDirect(UNIT::COMM, KOUNT.IREC11, r.data());
    KOUNT.IREC11 += 1;
  }
  // The table entry and header record of a block in one COMMON statement; "" is blank COMMON.
  void block(std::string_view n) {
    int len = n.empty() ? 6 : static_cast<int>(n.size());
    KOUNT.ICOMKT += 1;
    Slice e = TABLES.COMTBL(KOUNT.ICOMKT);
    e.blank();
    e.sub(BLKREC::NAME).assign(n);
    putI32(e, BLKREC::NAMELEN, len);
    putI32(e, BLKREC::HEADER, KOUNT.IREC11);
    record(n, n.empty() ? 6 : -len, "|");
  }
  // A member record, and the member's name-table entry unless the name has one.
  void member(std::string_view n, std::string_view type, std::int32_t bits = UCOMMN | UOWNSRC) {
    record(n, static_cast<std::int32_t>(n.size()), type);
    if (searchName(padded(n, 32)) <= 0)
      name(n, type, bits, 2);
  }
  void dimension(std::string_view n, std::initializer_list<std::pair<int, int>> bounds) {
    Chars<DIMREC::LENGTH> d;
    d.blank();
    d.sub(DIMREC::NAME).assign(n);
    putI32(d, DIMREC::NAMELEN, static_cast<std::int32_t>(n.size()));
    int k = 0;
    std::int64_t count = 1;
    for (auto [lower, extent] : bounds) {
      putI32(d.data(), DIMREC::EXTENTS.first + 4 * k, extent);
      putI32(d.data(), DIMREC::LOWER.first + 4 * k, lower);
      count *= extent;
      ++k;
    }
    for (int j = k; j < 7; ++j) {
      putI32(d.data(), DIMREC::EXTENTS.first + 4 * j, 0);
      putI32(d.data(), DIMREC::LOWER.first + 4 * j, 0);
    }
    putI32(d, DIMREC::NDIM, k);
    putI32(d, DIMREC::ELEMENTS, static_cast<std::int32_t>(count));
    putI32(d, DIMREC::ISN, 2);
    int ret = 0;
    TABINS(ref(TABLES.CDIM), KOUNT.JDIM, DIMREC::LENGTH, 1, 32, d.view(), 1, 32, ret, CAP::DIMS);
  }
  // An item of an EQUIVALENCE group at ISN isn; `lead` for the first item of its group.
  void item(std::string_view n, int isn, bool lead, std::initializer_list<int> subs = {},
            int substring = 0) {
    Chars<EQUREC::LENGTH> r;
    r.blank();
    r.sub(EQUREC::EQNAME).assign(n);
    putI32(r, EQUREC::ISN, lead ? -biased(isn) : biased(isn));
    putI32(r, EQUREC::EQNSUB, static_cast<std::int32_t>(subs.size()));
    putI32(r, EQUREC::EQCHR1, substring);
    int k = 0;
    for (int s : subs)
      putI32(r.data(), EQUREC::EQSUBS.first + 4 * k++, s);
    for (; k < 7; ++k)
      putI32(r.data(), EQUREC::EQSUBS.first + 4 * k, 0);
    KOUNT.IREC12 += 1;
    putI32(r, EQUREC::EQRECN, KOUNT.IREC12);
    platform::writeDirect(UNIT::EQUI, KOUNT.IREC12, r.data());
  }
  // The section as the report prints it: the record counter of "COMM.XXX" turned into the
  // number of records first, as LIST does.
  Lines section() {
    KOUNT.IREC11 -= 1;
    PCOMM();
    platform::endfile(UNIT::LIST);
    return listing();
  }
  // The lines of one block of the section, after its header.
  static Lines after(const Lines &all, const std::string &blockHeader) {
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] == blockHeader)
        return Lines(all.begin() + static_cast<long>(i) + 1, all.end());
    return {};
  }
  Lines trimmedMessages() {
    Lines out;
    for (const std::string &m : messages())
      out.push_back(trimmedRight(m));
    return out;
  }
};
} // namespace

TEST_F(CommonSection, OneBlockInTwoStatementsPrintsOnceWithAddressesContinued) {
  block("A");
  member("C3", "C3");
  member("R8", "D8");
  block("B");
  member("X", "R4");
  block("A");
  member("K", "I4");
  Lines expected = {heading('0', "MAIN", 1), SECTION, header("A", 15), "0" + repeat(TITLE10, 4),
                    // No alignment: the REAL*8 member after the CHARACTER*3 one stands at 3.
                    " " + entry(10, "C3", "C3", 0) + entry(10, "R8", "D8", 3) +
                        entry(10, "K", "I4", 11),
                    header("B", 4), "0" + repeat(TITLE10, 4), " " + entry(10, "X", "R4", 0)};
  EXPECT_EQ(section(), expected);
  EXPECT_EQ(expected[4], " C3         C*3             0 R8         D*8             3 K          "
                         "I*4            11 ");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(KOUNT.NLINE, 15 + 4);
}

TEST_F(CommonSection, TheLongestListedNameChoosesTheLayout) {
  struct {
    const char *what;
    std::vector<std::string> names;
    int width, perLine;
    const std::string &title;
  } cases[] = {
      {"four names of up to ten characters fill a line",
       {"ABCDEFGHIJ", "B", "C", "D"},
       10,
       4,
       TITLE10},
      {"a fifth begins a second line", {"E", "F", "G", "H", "P"}, 10, 4, TITLE10},
      {"eleven characters", {"ABCDEFGHIJK", "Q"}, 20, 3, TITLE20},
      {"twenty characters, three to a line",
       {"ABCDEFGHIJKLMNOPQRST", "Q", "R", "S"},
       20,
       3,
       TITLE20},
      {"twenty-one characters", {"ABCDEFGHIJKLMNOPQRSTU", "S"}, 32, 2, TITLE32},
      {"thirty-two characters", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "T", "U"}, 32, 2, TITLE32},
  };
  for (auto &c : cases) {
    freshRow();
    KOUNT.NLINE = 10;
    block("B");
    for (const std::string &n : c.names)
      member(n, "R4");
    Lines expected = {heading('0', "MAIN", 1), SECTION,
                      header("B", 4 * static_cast<int>(c.names.size())),
                      "0" + repeat(c.title, c.perLine)};
    for (std::size_t i = 0; i < c.names.size(); i += static_cast<std::size_t>(c.perLine)) {
      std::string line = " ";
      for (std::size_t k = i; k < i + static_cast<std::size_t>(c.perLine) && k < c.names.size();
           ++k)
        line += entry(c.width, c.names[k], "R4", 4 * static_cast<int>(k));
      expected.push_back(line);
    }
    EXPECT_EQ(section(), expected) << c.what;
  }
}

TEST_F(CommonSection, ABlockWithoutListedMembersPrintsItsTitleAndAnEmptyLine) {
  block("E");
  // A member seen only in an INCLUDE file is not listed; its size still counts.
  member("V", "R4", UCOMMN);
  EXPECT_EQ(after(section(), header("E", 4)), (Lines{"0" + repeat(TITLE10, 4), " "}));
}

TEST_F(CommonSection, BlankCommonShowsSixBlanksAndEveryStatementIsOneBlock) {
  block("");
  member("X1", "R4");
  block("X");
  member("Y", "R4");
  block("");
  member("Y1", "R4");
  Lines all = section();
  EXPECT_EQ(after(all, header("      ", 8)).front(), "0" + repeat(TITLE10, 4));
  EXPECT_EQ(after(all, header("      ", 8))[1],
            " " + entry(10, "X1", "R4", 0) + entry(10, "Y1", "R4", 4));
}

TEST_F(CommonSection, MemberSizes) {
  struct {
    const char *what;
    std::string type;
    std::int32_t bits;
    bool dimensioned;
    int size; // of the block: the member, then a REAL after it
  } cases[] = {
      {"a CHARACTER*12345 member", "C12345", UCOMMN | UOWNSRC, false, 12345 + 4},
      {"an array of 6 elements", "R8", UCOMMN | UOWNSRC | UDIMEN, true, 48 + 4},
      {"a dimensioned member without dimension entry", "R8", UCOMMN | UOWNSRC | UDIMEN, false, 4},
      {"an assumed length", "C(*)", UCOMMN | UOWNSRC, false, 4},
      {"a record of a structure of 89 bytes", "?89", UCOMMN | UOWNSRC | URECRD, false, 93},
      {"no length at all", "", UCOMMN | UOWNSRC, false, 4},
  };
  for (auto &c : cases) {
    freshRow();
    block("S");
    member("M", c.type, c.bits);
    member("AFTER", "R4");
    if (c.dimensioned)
      dimension("M", {{1, 2}, {0, 3}});
    EXPECT_EQ(after(section(), header("S", c.size)).size(), 2u) << c.what;
  }
}

TEST_F(CommonSection, ASizeOverEightDigitsShowsAsterisksAndAddressesStayWithinFourBytes) {
  block("HUGE");
  member("BIG", "C9999999", UCOMMN | UOWNSRC | UDIMEN);
  dimension("BIG", {{1, 1000000}});
  member("NEXT", "R4");
  globalCheck();
  Lines s = section();
  EXPECT_EQ(after(s, header("HUGE", "********"))[1], " " + entry(10, "BIG", "C9999999", 0) +
                                                         padded("NEXT", 10) + " R*4      " +
                                                         "******** ");
  char r[CGCOMM::LENGTH];
  ASSERT_EQ(platform::readDirect(UNIT::CLEN, 1, r), 0);
  EXPECT_EQ(unbiased(getI32(r, CGCOMM::SIZE.first)), 2147483519);
}

TEST_F(CommonSection, PageBreaksOfTheSection) {
  // A page break of the section is the page heading and one empty line; NLINE is then 4.
  struct {
    const char *what;
    int line;    // NLINE before the section
    int members; // of ten characters or less
    Lines expected;
  } cases[] = {
      {"the block header leaves fewer than eight lines",
       48,
       1,
       {heading('0', "MAIN", 1), SECTION, header("B", 4), heading('1', "MAIN", 2), "",
        "0" + repeat(TITLE10, 4), " " + entry(10, "M1", "R4", 0)}},
      {"the table's full lines do not fit before its title", 45, 40, {}},
  };
  for (auto &c : cases) {
    freshRow();
    KOUNT.NLINE = c.line;
    block("B");
    for (int i = 1; i <= c.members; ++i)
      member("M" + std::to_string(i), "R4");
    Lines s = section();
    if (!c.expected.empty()) {
      EXPECT_EQ(s, c.expected) << c.what;
    } else {
      // NUPAGE leaves 50; the header keeps the page; 50 + 10 + 1 > 60 breaks before the title.
      ASSERT_GE(s.size(), 6u);
      EXPECT_EQ(s[2], header("B", 160)) << c.what;
      EXPECT_EQ(s[3], heading('1', "MAIN", 2)) << c.what;
      EXPECT_EQ(s[4], "") << c.what;
      EXPECT_EQ(s[5], "0" + repeat(TITLE10, 4)) << c.what;
      EXPECT_EQ(s.size(), 6u + 10u) << c.what;
      EXPECT_EQ(KOUNT.NLINE, 15) << c.what;
    }
  }
}

TEST_F(CommonSection, ATableLongerThanAPageBreaksOnlyWhenThePageIsFull) {
  KOUNT.NLINE = 0;
  block("LONG");
  for (int i = 1; i <= 240; ++i)
    member("M" + std::to_string(i), "R4");
  Lines s = section();
  // 60 full lines: the test before the title breaks (5 + 60 + 1 > 60); then the lines run to the
  // end of the new page, and the 56th line begins the next.
  std::vector<std::size_t> breaks;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].rfind("1F O R T R A N", 0) == 0)
      breaks.push_back(i);
  ASSERT_EQ(breaks.size(), 2u);
  EXPECT_EQ(s[breaks[0] + 2], "0" + repeat(TITLE10, 4));
  EXPECT_EQ(breaks[1] - breaks[0], 2u + 1u + 55u);
  EXPECT_EQ(s[breaks[1] + 1], "");
  EXPECT_EQ(s.size() - breaks[1] - 2, 5u);
  EXPECT_EQ(KOUNT.NLINE, 9);
}

TEST_F(CommonSection, Messages) {
  block("A");
  member("X", "R4");
  member("Y", "R4");
  record("GONE", 4, "R4"); // a member name the name table does not hold
  block("B");
  member("Y", "R4");
  // Named in a later statement of A with an entry that is no COMMON member: reported, not
  // listed, its size counted.
  block("A");
  member("LOCAL", "I4", UOWNSRC);
  block("C");
  member("Y", "R4");
  // This entry's header record is not there.
  KOUNT.ICOMKT += 1;
  TABLES.COMTBL(KOUNT.ICOMKT).blank();
  TABLES.COMTBL(KOUNT.ICOMKT).sub(BLKREC::NAME).assign("LOST");
  putI32(TABLES.COMTBL(KOUNT.ICOMKT), BLKREC::NAMELEN, 4);
  putI32(TABLES.COMTBL(KOUNT.ICOMKT), BLKREC::HEADER, 99);
  KOUNT.ISN = 9;
  Lines s = section();
  EXPECT_EQ(trimmedMessages(),
            (Lines{// Y again in B, and in C; and in C after B: one line per pair.
                   " VARIABLE IS DEFINED IN MORE THAN ONE COMMON BLOCK: Y",
                   " VARIABLE IS DEFINED IN MORE THAN ONE COMMON BLOCK: Y",
                   " VARIABLE IS DEFINED IN MORE THAN ONE COMMON BLOCK: Y",
                   " ISN:     9 COMMON VARIABLE NOT FOUND: " + std::string(28, ' ') + "GONE",
                   " ISN:     9 NOT A COMMON VARIABLE: LOCAL",
                   " ISN:     9 BLOCK COMMON NAME NOT DEFINED: LOST"}));
  EXPECT_EQ(after(s, header("A", 12))[1], " " + entry(10, "X", "R4", 0) + entry(10, "Y", "R4", 4));
}

TEST_F(CommonSection, LengthRecordsOfTheGlobalCheck) {
  globalCheck();
  struct {
    std::string unitName;
    int unitLength;
    std::string unitField; // as recorded
    int unitWord;
  } units[] = {
      {"MAIN", 4, "MAIN", 4},
      {"BLOCK DATA", 10, "BLOCK DATA", 10},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 32, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 32},
  };
  int k = 0;
  for (auto &u : units) {
    // One unit after another: the file stays open and its records follow one another.
    SETUP(false);
    ASSERT_EQ(platform::isOpen(UNIT::CLEN), k > 0);
    PDATA.CPGNME.assign(u.unitName);
    KOUNT.IPGNME = u.unitLength;
    block("BLK");
    member("X", "R4");
    block("");
    member("Y", "D8");
    KOUNT.IREC11 -= 1;
    PCOMM();
    for (auto [block, blockWord, size] :
         {std::tuple<std::string, int, int>{"BLK", 3, 4}, {"", 0, 8}}) {
      ++k;
      ASSERT_GE(KOUNT.IREC1, k);
      char r[CGCOMM::LENGTH];
      ASSERT_EQ(platform::readDirect(UNIT::CLEN, k, r), 0);
      EXPECT_EQ(std::string(r, 32), padded(u.unitField, 32)) << u.unitName;
      EXPECT_EQ(std::string(r + 32, 32), padded(block, 32)) << u.unitName;
      EXPECT_EQ(getI32(r, CGCOMM::UNITLEN.first), u.unitWord + 128) << u.unitName;
      EXPECT_EQ(getI32(r, CGCOMM::BLOCKLEN.first), blockWord + 128) << u.unitName;
      EXPECT_EQ(getI32(r, CGCOMM::SIZE.first), size + 128) << u.unitName;
    }
  }
  EXPECT_EQ(KOUNT.IREC1, 6);
}

TEST_F(CommonSection, AddressesOfEquivalencedVariables) {
  struct {
    const char *what;
    std::string type;                        // of the member M, which follows 8 bytes of P
    std::vector<std::pair<int, int>> bounds; // (lower, extent) of M, none: not dimensioned
    std::vector<int> subscripts;
    int substring;
    int address; // of V
    Lines messages;
  } cases[] = {
      {"the member itself", "R4", {}, {}, 0, 8, {}},
      {"B(3) of a REAL array", "R4", {{1, 10}}, {3}, 0, 16, {}},
      {"B(0) of an array declared B(0:9)", "R4", {{0, 10}}, {0}, 0, 8, {}},
      {"C(2:3) of a CHARACTER*10 member", "C10", {}, {2}, 2, 9, {}},
      {"D(2)(3:4) of a CHARACTER*10 array", "C10", {{1, 5}}, {2}, 3, 8 + 10 + 2, {}},
      {"two subscripts over lower bounds", "R4", {{2, 2}, {1, 4}}, {3, 2}, 0, 8 + 4 * 3, {}},
      {"a missing subscript adds nothing", "R4", {{1, 2}, {1, 4}}, {2}, 0, 12, {}},
      {"more subscripts than dimensions: the dimensions' count of them",
       "R4",
       {{1, 10}},
       {2, 5, 7},
       0,
       12,
       {" ISN:     7 EQUIVALENCE VARIABLE HAS MORE SUBSCRIPTS THAN ITS DIMENSION: " +
        std::string(31, ' ') + "M"}},
  };
  for (auto &c : cases) {
    freshRow();
    block("B");
    member("P", "D8");
    member("M", c.type, UCOMMN | UOWNSRC | (c.bounds.empty() ? 0 : UDIMEN));
    if (c.bounds.size() == 1)
      dimension("M", {c.bounds[0]});
    else if (c.bounds.size() == 2)
      dimension("M", {c.bounds[0], c.bounds[1]});
    name("V", "R4", UEQUIV | UOWNSRC, 7);
    item("M", 7, true, {}, c.substring);
    {
      // The subscripts of the record, written again over its subscript words.
      char r[EQUREC::LENGTH];
      platform::readDirect(UNIT::EQUI, 1, r);
      putI32(r, EQUREC::EQNSUB.first, static_cast<std::int32_t>(c.subscripts.size()));
      for (std::size_t k = 0; k < c.subscripts.size() && k < 7; ++k)
        putI32(r, EQUREC::EQSUBS.first + 4 * static_cast<int>(k), c.subscripts[k]);
      platform::writeDirect(UNIT::EQUI, 1, r);
    }
    item("V", 7, false);
    Lines s = after(section(), "0" + repeat(TITLE10, 4));
    ASSERT_GE(s.size(), 4u) << c.what;
    EXPECT_EQ(s[1], EQUIVALENCED) << c.what;
    EXPECT_EQ(s[3], " " + entry(10, "V", "R4", c.address)) << c.what;
    EXPECT_EQ(trimmedMessages(), c.messages) << c.what;
  }
}

TEST_F(CommonSection, GroupChecksOnceForTheUnitAndOnlyWithTwoGroups) {
  block("A");
  member("X", "R4");
  block("B");
  member("Y", "R4");
  for (int i = 1; i <= 21; ++i)
    item("V" + std::to_string(i), 3, i == 1);
  item("SOLO", 4, true);
  for (int i = 1; i <= 21; ++i)
    name("V" + std::to_string(i), "R4", UEQUIV | UOWNSRC, 3);
  name("SOLO", "R4", UEQUIV | UOWNSRC, 4);
  section();
  EXPECT_EQ(trimmedMessages(),
            (Lines{" ISN:     3 MORE THAN 20 VARIABLES IN AN EQUIVALENCE GROUP: V1",
                   " ISN:     4 EQUIVALENCED GROUP HAS A SINGLE VARIABLE"}));
  // A single group draws neither message.
  freshRow();
  block("A");
  member("X", "R4");
  item("SOLO", 4, true);
  name("SOLO", "R4", UEQUIV | UOWNSRC, 4);
  section();
  EXPECT_TRUE(messages().empty());
}

TEST_F(CommonSection, AVariableEquivalencedIntoTwoBlocksAndOnePastTheEnd) {
  block("A");
  member("X", "R4");
  member("X2", "R4");
  block("B");
  member("Y", "R4", UCOMMN | UOWNSRC | UDIMEN);
  dimension("Y", {{1, 1}});
  name("V", "I4", UEQUIV | UOWNSRC, 5);
  name("W", "R4", UEQUIV | UOWNSRC, 6);
  // V with two members of A (listed twice, no message), then with a member of B.
  item("X", 5, true);
  item("V", 5, false);
  item("X2", 5, false);
  item("Y", 6, true);
  item("V", 6, false);
  item("Y", 6, true, {3});
  item("W", 6, false);
  Lines s = section();
  EXPECT_EQ(trimmedMessages(),
            (Lines{" ISN:     6 VARIABLE V IS EQUIVALENCED TO MULTIPLE COMMON BLOCKS",
                   " ISN:     6 LOCATION OF EQUIVALENCED VARIABLE W AT        8",
                   std::string(11, ' ') + " IS GREATER THAN DEFINED COMMON LENGTH        4"}));
  EXPECT_EQ(after(s, EQUIVALENCED)[1], " " + entry(10, "V", "I4", 0) + entry(10, "V", "I4", 4));
}
