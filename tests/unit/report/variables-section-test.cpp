// The variables section through the report driver: line layout by name length, usage letters
// and type columns, paging, the ISN limit and the checks of STRUCTURE entries.
#include "report/report.hpp"
#include "tests/unit/report/report-fixture.hpp"

using namespace report_test;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
class VariablesSection : public ReportTest {
protected:
  // The variables section of a report that starts on line `line` of page 1: the listing up to
  // the closing part.
  Lines section(int line = 10) {
    KOUNT.NLINE = line;
    KOUNT.IPAGE = 1;
    LIST();
    Lines out;
    for (auto &l : listing()) {
      if (l.rfind("0SUBPROGRAMS USED", 0) == 0 || l.substr(1, 22) == "STATISTICS FOR ROUTINE")
        break;
      out.push_back(l);
    }
    return out;
  }
  static Lines withHead(char cc, int page, Lines entries) {
    Lines out{heading(cc, "MAIN", page)};
    out.insert(out.end(), VARIABLES_HEAD.begin(), VARIABLES_HEAD.end());
    out.insert(out.end(), entries.begin(), entries.end());
    return out;
  }
  static std::vector<int> upTo(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i)
      v.push_back(i);
    return v;
  }
  void variableIsns(std::string_view n, std::string_view type, std::int32_t bits, int count) {
    name(n, type, bits, 1);
    for (int i = 1; i <= count; ++i)
      occurrence(n, type, bits, i);
  }
};
} // namespace

TEST_F(VariablesSection, VfmtcBandsByNameLength) {
  struct {
    int length, isns;
    int lines, first;
    const char *fields; // characters 26-34 of the format
  } cases[] = {
      {1, 0, 1, 16, "1, T26,16"},   {7, 16, 1, 16, "7, T26,16"},  {7, 17, 2, 16, "7, T26,16"},
      {8, 15, 1, 15, "8, T32,15"},  {12, 31, 2, 15, "12,T32,15"}, {12, 32, 3, 15, "12,T32,15"},
      {13, 16, 2, 15, "13,T32,15"}, {14, 14, 1, 14, "14,T38,14"}, {20, 47, 4, 14, "20,T38,14"},
      {21, 13, 1, 13, "21,T43,13"}, {26, 14, 2, 13, "26,T43,13"}, {27, 12, 1, 12, "27,T49,12"},
      {32, 12, 1, 12, "32,T49,12"}, {32, 13, 2, 12, "32,T49,12"}, {32, 1000, 63, 12, "32,T49,12"},
  };
  for (auto &c : cases) {
    int lines = 0;
    std::int16_t first = 0;
    Chars<42> fmt;
    VFMTC(lines, c.length, fmt, c.isns, first);
    EXPECT_EQ(lines, c.lines) << c.length << "/" << c.isns;
    EXPECT_EQ(first, c.first) << c.length;
    EXPECT_EQ(std::string(fmt.view(26, 34)), c.fields) << c.length;
  }
}

TEST_F(VariablesSection, OneVariableAfterTheSourceListing) {
  variable("X", "R4", UOWNSRC, {1, 2});
  KOUNT.NLINE = 20;
  KOUNT.IPAGE = 1;
  LIST();
  // The section follows on page 1 after one empty line; the statistics close the report.
  EXPECT_EQ(
      listing(),
      (Lines{heading('0', "MAIN", 1), VARIABLES_HEAD[0], VARIABLES_HEAD[1], VARIABLES_HEAD[2],
             VARIABLES_HEAD[3], cols({{1, " "}, {9, "R*4"}, {19, "X"}, {26, isns({1, 2})}}),
             "0STATISTICS FOR ROUTINE: " + padded("MAIN", 32),
             "0COUNTS;    VARIABLE NAMES:    1; STATEMENT NUMBERS:    0; "
             "INPUT-OUTPUT UNITS, CONSTANT:    0; VARIABLE:    0",
             "      INTEGER CONSTANTS:    0; REAL CONSTANTS:    0; CHARACTER CONSTANTS:    0; "
             "SUBPROGRAMS CALLED:    0"}));
  EXPECT_EQ(KOUNT.IPAGE, 1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(VariablesSection, IsnColumnsAndContinuationLinesByNameLength) {
  variableIsns("ABCDEFG", "I4", UOWNSRC, 17);
  variableIsns("ABCDEFGHIJKL", "I4", UOWNSRC, 31);
  variableIsns("ABCDEFGHIJKLMNOPQRST", "I4", UOWNSRC, 1);
  variableIsns("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456", "I4", UOWNSRC, 13);
  EXPECT_EQ(section(),
            withHead('0', 1,
                     {
                         // 7 characters: 16 ISNs from column 26 to 121, the 17th below.
                         cols({{1, " "}, {9, "I*4"}, {19, "ABCDEFG"}, {26, isnRange(1, 16)}}),
                         cols({{1, " "}, {26, isns({17})}}),
                         // 12 characters: 15 from column 32, then 16 from column 26.
                         cols({{1, " "}, {9, "I*4"}, {19, "ABCDEFGHIJKL"}, {32, isnRange(1, 15)}}),
                         cols({{1, " "}, {26, isnRange(16, 31)}}),
                         // 20 characters: the first ISN field begins on the name's last
                         // character, which its leading blanks leave in place.
                         cols({{1, " "}, {9, "I*4"}, {19, "ABCDEFGHIJKLMNOPQRST"}, {43, "1"}}),
                         // 32 characters: 12 from column 49, the 13th below.
                         cols({{1, " "},
                               {9, "I*4"},
                               {19, "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456"},
                               {54, "1"},
                               {55, isnRange(2, 12)}}),
                         cols({{1, " "}, {26, isns({13})}}),
                     }));
}

TEST_F(VariablesSection, UsageLettersAndTypeColumns) {
  variable("ARR", "R8", UARGMT | UDIMEN | UEQUIV | UOWNSRC, {2});
  variable("BLK", "|", UCBLK | UOWNSRC, {3});
  variable("EF", "I4", UENTRY | UFUNC | UOWNSRC, {4});
  variable("FLD", "I2", USFLD | UOWNSRC, {5});
  variable("FN", "R4", UFUNC | UOWNSRC, {6});
  subprogram("FN", "D8", UFUNC);
  variable("K", "I4", UCOMMN | UOWNSRC, {7});
  variable("NL", "|", UNMLGP | UOWNSRC, {8});
  variable("NP", "I4", UPARAM | UOWNSRC, {9});
  variable("REC", "?24", URECRD | UOWNSRC, {10});
  variable("SEVEN", "R4", UARGMT | UCOMMN | UDIMEN | UEQUIV | UFUNC | UNMLST | UPARAM | UOWNSRC,
           {11});
  variable("SUB", "|", USUBR | UOWNSRC, {1});
  variableIsns("SUBS", "|", USUBR | UOWNSRC, 17);
  // Listed nowhere: a literal pseudo-name and a name seen only in INCLUDE files.
  name("C##001", "C4", UOWNSRC, 12);
  name("ZINC", "I4", 0, -1);
  EXPECT_EQ(
      section(),
      withHead('0', 1,
               {
                   cols({{1, " "}, {2, "ADE"}, {9, "R*8"}, {19, "ARR"}, {26, isns({2})}}),
                   cols({{1, " "}, {2, "C"}, {19, "BLK"}, {26, isns({3})}}),
                   // ENTRY and FUNCTION: no asterisk column, the type text as made.
                   cols({{1, " "}, {2, "BF"}, {9, "I*4"}, {19, "EF"}, {26, isns({4})}}),
                   cols({{1, " "}, {2, "T"}, {9, "I*2"}, {19, "FLD"}, {26, isns({5})}}),
                   // The pre-pass type of the function.
                   cols({{1, " "}, {2, "F"}, {9, "D*8"}, {19, "FN"}, {26, isns({6})}}),
                   cols({{1, " "}, {2, "C"}, {9, "I*4"}, {19, "K"}, {26, isns({7})}}),
                   cols({{1, " "}, {2, "N"}, {19, "NL"}, {26, isns({8})}}),
                   cols({{1, " "}, {2, "P"}, {9, "I*4"}, {19, "NP"}, {26, isns({9})}}),
                   cols({{1, " "}, {2, "R"}, {9, "?*24"}, {19, "REC"}, {26, isns({10})}}),
                   // Seven letters: the usage column shows the first six.
                   cols({{1, " "}, {2, "ACDEFN"}, {9, "R*4"}, {19, "SEVEN"}, {26, isns({11})}}),
                   cols({{1, " "}, {2, "S"}, {19, "SUB"}, {26, isns({1})}}),
                   cols({{1, " "}, {2, "S"}, {19, "SUBS"}, {26, isnRange(1, 16)}}),
                   cols({{1, " "}, {26, isns({17})}}),
               }));
  // The name table keeps the pre-pass type of the function.
  EXPECT_EQ(entryType("FN"), "D8      ");
}

TEST_F(VariablesSection, OneStatementCountsOnceAndIsnsAscend) {
  name("N", "I4", UOWNSRC, 2);
  for (int isn : {9, 2, 5, 5, 7, 3})
    occurrence("N", "I4", UOWNSRC, isn);
  EXPECT_EQ(
      section(),
      withHead('0', 1, {cols({{1, " "}, {9, "I*4"}, {19, "N"}, {26, isns({2, 3, 5, 7, 9})}})}));
}

TEST_F(VariablesSection, NamesWithSeveralTypeFieldsAndFunctionReferences) {
  // Two entries of one name: each lists the occurrences of its own type field. A FUNCTION
  // collects its references whatever their type field.
  name("A", "I4", UOWNSRC, 1);
  name("A", "R4", UOWNSRC, 2);
  occurrence("A", "I4", UOWNSRC, 1);
  occurrence("A", "R4", UOWNSRC, 2);
  occurrence("A", "R4", UOWNSRC, 4);
  name("F", "R4", UFUNC | UOWNSRC, 3);
  occurrence("F", "R4", UFUNC | UOWNSRC, 3);
  occurrence("F", "I4", UFUNC | UOWNSRC, 5);
  EXPECT_EQ(section(),
            withHead('0', 1,
                     {
                         cols({{1, " "}, {9, "I*4"}, {19, "A"}, {26, isns({1})}}),
                         cols({{1, " "}, {9, "R*4"}, {19, "A"}, {26, isns({2, 4})}}),
                         cols({{1, " "}, {2, "F"}, {9, "R*4"}, {19, "F"}, {26, isns({3, 5})}}),
                     }));
}

TEST_F(VariablesSection, PagesBreakWhileRecordsRemainBeyondTheOneInHand) {
  // Eight one-line entries from line 40: NUPAGE leaves line 47; after the sixth entry (line 53)
  // the seventh record is in hand with one more beyond it, so a new page begins.
  for (int i = 1; i <= 8; ++i)
    variable("A" + std::to_string(i), "I4", UOWNSRC, {i});
  auto entry = [](int i) {
    return cols({{1, " "}, {9, "I*4"}, {19, "A" + std::to_string(i)}, {26, isns({i})}});
  };
  Lines expected = withHead('0', 1, {entry(1), entry(2), entry(3), entry(4), entry(5), entry(6)});
  Lines page2 = withHead('1', 2, {entry(7), entry(8)});
  expected.insert(expected.end(), page2.begin(), page2.end());
  EXPECT_EQ(section(40), expected);
  EXPECT_EQ(KOUNT.IPAGE, 1); // set back at the end of the report
}

TEST_F(VariablesSection, NoNewPageOnceTheLastRecordIsInHand) {
  // From line 46: the section starts at 53; after the first entry the last record is in hand.
  variable("A", "I4", UOWNSRC, {1});
  variable("B", "I4", UOWNSRC, {2});
  EXPECT_EQ(section(46), withHead('0', 1,
                                  {cols({{1, " "}, {9, "I*4"}, {19, "A"}, {26, isns({1})}}),
                                   cols({{1, " "}, {9, "I*4"}, {19, "B"}, {26, isns({2})}})}));
}

TEST_F(VariablesSection, ContinuationLinesPageWithoutRepeatingTheName) {
  // From line 40 (section at 47): a name with 16 + 16 * 7 ISNs takes eight lines. Before its
  // sixth continuation line the page stands at line 53, and records remain beyond Y, the one
  // in hand: page 2 begins with that continuation line.
  variableIsns("X", "I4", UOWNSRC, 16 * 8);
  variable("Y", "I4", UOWNSRC, {200});
  variable("Z", "I4", UOWNSRC, {201});
  Lines lines = {cols({{1, " "}, {9, "I*4"}, {19, "X"}, {26, isnRange(1, 16)}})};
  for (int l = 1; l <= 5; ++l)
    lines.push_back(cols({{1, " "}, {26, isnRange(16 * l + 1, 16 * l + 16)}}));
  Lines expected = withHead('0', 1, lines);
  Lines page2 = withHead('1', 2,
                         {cols({{1, " "}, {26, isnRange(97, 112)}}),
                          cols({{1, " "}, {26, isnRange(113, 128)}}),
                          cols({{1, " "}, {9, "I*4"}, {19, "Y"}, {26, isns({200})}}),
                          cols({{1, " "}, {9, "I*4"}, {19, "Z"}, {26, isns({201})}})});
  expected.insert(expected.end(), page2.begin(), page2.end());
  EXPECT_EQ(section(40), expected);
}

TEST_F(VariablesSection, AThousandIsnsAtMost) {
  variableIsns("X", "I4", UOWNSRC, 1002);
  occurrence("X", "I4", UOWNSRC, 1002); // one more record of the last statement
  // Two more records of one early statement count once towards the limit.
  occurrence("X", "I4", UOWNSRC, 10);
  occurrence("X", "I4", UOWNSRC, 10);
  LIST();
  Lines all = listing();
  std::string last = cols({{1, " "}, {26, isnRange(993, 1000)}});
  bool found = false;
  for (auto &l : all) {
    EXPECT_EQ(l.find("  1001"), std::string::npos);
    found = found || l == last;
  }
  EXPECT_TRUE(found);
  std::string msg = " MORE THAN 1000 ISNS FOR A VARIABLE: " + padded("X", 32);
  EXPECT_EQ(messages(), (Lines{msg, msg, msg}));
}

TEST_F(VariablesSection, UnreferencedStructureField) {
  struct {
    const char *name;
    const char *nextType; // type field of the record in hand after the field
    int isn;
    bool reported;
  } cases[] = {
      {"same type as the record in hand", "I4", 3, true},
      {"other type: listed without ISNs", "R4", 3, false},
      {"no ISN of its own: listed", "I4", -1, false},
  };
  for (auto &c : cases) {
    freshRow();
    name("FLD", "I4", USFLD | UOWNSRC, c.isn);
    variable("X", c.nextType, UOWNSRC, {4});
    occurrence("X", c.nextType, UOWNSRC, 5);
    Lines x = {
        cols({{1, " "}, {9, std::string(1, c.nextType[0]) + "*4"}, {19, "X"}, {26, isns({4, 5})}})};
    Lines expected;
    if (c.reported) {
      expected = withHead('0', 1, x);
    } else {
      expected = withHead('0', 1, {cols({{1, " "}, {2, "T"}, {9, "I*4"}, {19, "FLD"}})});
      expected.push_back(x[0]);
    }
    EXPECT_EQ(section(), expected) << c.name;
    if (c.reported)
      EXPECT_EQ(messages(), (Lines{" ISN:     3 VARIABLE NOT REFERENCED: " + padded("FLD", 32)}))
          << c.name;
    else
      EXPECT_TRUE(messages().empty()) << c.name;
  }
}

TEST_F(VariablesSection, UndefinedNamesBeforeAStructure) {
  // Records that belong to no entry, met while a STRUCTURE name is current: an untyped one is
  // reported, a typed one, a subprogram and a COMMON block name are not.
  name("BLK", "|", UCBLK, -1); // known as a COMMON block, not listed (no own-source bit)
  name("S", "?8", USTRUC | UOWNSRC, 9);
  occurrence("B", " ", UOWNSRC, 4);
  occurrence("BLK", " ", UOWNSRC, 5);
  occurrence("I", "I4", UOWNSRC, 5);
  occurrence("P", " ", USUBR | UOWNSRC, 6);
  occurrence("S", "?8", USTRUC | UOWNSRC, 9);
  Lines got = section();
  EXPECT_EQ(got,
            withHead('0', 1, {cols({{1, " "}, {2, "T"}, {9, "?*8"}, {19, "S"}, {26, isns({9})}})}));
  EXPECT_EQ(messages(), (Lines{" ISN:     4 VARIABLE NOT DEFINED: " + padded("B", 32)}));
}

TEST_F(VariablesSection, EmptyOccurrenceFileListsOneEntryWithoutIsns) {
  // A name table whose names come with no occurrence record at all.
  name("A", "I4", UOWNSRC, 1);
  name("B", "I4", UOWNSRC, 1);
  EXPECT_EQ(section(), withHead('0', 1, {cols({{1, " "}, {9, "I*4"}, {19, "A"}})}));
}

TEST_F(VariablesSection, AFullNameTableOfLongNames) {
  // 4000 names of 32 characters, one with 1500 ISNs: every line stays within its record.
  for (int k = 1; k <= CAP::NAMES; ++k) {
    std::string n = "N" + std::string(26, 'X') + std::to_string(10000 + k);
    name(n, "R4", UOWNSRC | (k % 3 == 0 ? USUBR : 0), k);
    occurrence(n, "R4", UOWNSRC | (k % 3 == 0 ? USUBR : 0), k);
    if (k == 7)
      for (int i = 1; i <= 1500; ++i)
        occurrence(n, "R4", UOWNSRC, 5000 + i);
  }
  ASSERT_EQ(KOUNT.INAME, CAP::NAMES);
  KOUNT.NLINE = 10;
  LIST();
  std::size_t widest = 0, entries = 0;
  for (auto &l : listing()) {
    widest = std::max(widest, l.size());
    entries += l.find("NXXXXXXXXXXXXXXXXXXXXXXXXXX1") == 18;
  }
  EXPECT_LE(widest, 122u);
  EXPECT_EQ(entries, static_cast<std::size_t>(CAP::NAMES));
  EXPECT_EQ(KOUNT.IPAGE, 1);
}
