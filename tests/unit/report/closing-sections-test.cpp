// The closing part of the report: subprograms used, statistics and the message block.
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "tests/unit/report/report-fixture.hpp"

using namespace report_test;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
// Each test fills the name table, the counters and the messages, lets close() write the closing
// part from a chosen line, and compares the listing with lines built by stats(), heading() and
// join().
class ClosingSections : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    // The unit's name takes 32 columns here, the width that stats() pads it to in the statistics
    // title.
    PDATA.CFMTH.sub(64, 95).assign("MAIN");
    KOUNT.IPAGE = 1;
  }
  // The closing part written from line `line`, read back after the end-of-file mark the driver
  // writes at the end of the run.
  Lines close(int line, bool closedByEnd = false, int IFNUM = 0, int INUM = 0) {
    // The starting line decides whether the parts fit on the page, so tests near a page end pass
    // 55 or 60.
    KOUNT.NLINE = line;
    LOGIC.LENDS = closedByEnd;
    closingSections(IFNUM, INUM);
    platform::endfile(UNIT::LIST);
    return listing();
  }
  // Expected statistics lines. `cc` is the carriage control of the first: '0' on the current page,
  // '1' when the statistics begin a new one. The counts not passed in are fixed at 0, so a test
  // that sets them has to spell out its lines.
  static Lines stats(char cc, std::string_view unit, int names, int subprograms) {
    auto i5 = [](int v) {
      // Right-aligns in five columns, 40 becoming three blanks and "40". The value must not have
      // more than five digits, because 5 - d.size() is unsigned and would wrap.
      std::string d = std::to_string(v);
      return std::string(5 - d.size(), ' ') + d;
    };
    return {std::string(1, cc) + "STATISTICS FOR ROUTINE: " + padded(unit, 32),
            "0COUNTS;    VARIABLE NAMES:" + i5(names) +
                "; STATEMENT NUMBERS:    0; INPUT-OUTPUT UNITS, CONSTANT:    0; VARIABLE:    0",
            "      INTEGER CONSTANTS:    0; REAL CONSTANTS:    0; CHARACTER CONSTANTS:    0; "
            "SUBPROGRAMS CALLED:" +
                i5(subprograms)};
  }
  static Lines join(Lines a, const Lines &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};
} // namespace

TEST_F(ClosingSections, FortyNamesOfEightCharactersFillLinesOfThirteen) {
  std::string names[41];
  for (int i = 1; i <= 40; ++i) {
    names[i] = std::string("SUB000") + (i < 10 ? "0" : "") + std::to_string(i);
    name(names[i], "|", USUBR | UOWNSRC, i);
  }
  // Thirteen names of eight characters with twelve blanks take 116 columns. A fourteenth would end
  // at 125, past the 121 of the line. Forty names therefore make three full lines and one with a
  // single name.
  auto line = [&](int first, int last) {
    std::string s;
    for (int i = first; i <= last; ++i)
      s += (i == first ? "" : " ") + names[i];
    return " " + padded(s, 121);
  };
  EXPECT_EQ(line(1, 13).size(), 122u);
  EXPECT_EQ(close(10), join({"0SUBPROGRAMS USED BY THIS ROUTINE", "", line(1, 13), line(14, 26),
                             line(27, 39), line(40, 40)},
                            stats('0', "MAIN", 40, 40)));
  EXPECT_EQ(KOUNT.NLINE, 10 + 2 + 4 + 5);
}

TEST_F(ClosingSections, ANameEndingInTheLastColumnStaysOnItsLine) {
  // Twenty names of five characters end at position 119; a name of one character fits at 121,
  // the next one begins a new line.
  std::string names;
  // Twenty times five characters and nineteen blanks make 119. A blank and "T" then end exactly at
  // 121, while "U" would need 123.
  for (int i = 1; i <= 20; ++i) {
    std::string n = "S" + std::string(i < 10 ? "000" : "00") + std::to_string(i);
    name(n, "|", USUBR | UOWNSRC, i);
    names += (i == 1 ? "" : " ") + n;
  }
  name("T", "|", USUBR | UOWNSRC, 21);
  name("U", "|", USUBR | UOWNSRC, 22);
  EXPECT_EQ(close(10), join({"0SUBPROGRAMS USED BY THIS ROUTINE", "", " " + names + " T",
                             " " + padded("U", 121)},
                            stats('0', "MAIN", 22, 22)));
}

TEST_F(ClosingSections, WhichNamesAreCountedAndListed) {
  PDATA.CPGNME.assign("CALC");
  // The length goes with the name: CALCX begins with the unit's four characters and must still
  // count as another name.
  KOUNT.IPGNME = 4;
  PDATA.CFMTH.sub(64, 95).assign("CALC");
  name("CALC", "|", USUBR | UOWNSRC, 1);   // the unit itself: neither counted nor listed
  name("CALCX", "|", USUBR | UOWNSRC, 3);  // listed
  name("FN", "R4", UFUNC | UOWNSRC, 4);    // listed
  name("INC", "|", USUBR, -1);             // only in INCLUDE files: neither
  name("NOISN", "|", USUBR | UOWNSRC, -1); // counted, no ISN: not listed
  name("X", "R4", UOWNSRC, 2);             // counted
  // CALCX, FN, NOISN and X make the 4 variable names. The count of subprograms called is 2, the
  // same two names that are listed, so NOISN is missing from both.
  EXPECT_EQ(close(10),
            join({"0SUBPROGRAMS USED BY THIS ROUTINE", "", " " + padded("CALCX FN", 121)},
                 stats('0', "CALC", 4, 2)));
}

TEST_F(ClosingSections, NoSubprogramsNoList) {
  name("X", "R4", UOWNSRC, 2);
  EXPECT_EQ(close(10), stats('0', "MAIN", 1, 0));
}

TEST_F(ClosingSections, SubprogramTitleNearThePageEnd) {
  // Five lines left: a unit that ended at the end of its file gets a new page with its heading;
  // one closed by its END line gets neither, and its page count goes on.
  name("S", "|", USUBR | UOWNSRC, 2);
  Lines list = {" SUBPROGRAMS USED BY THIS ROUTINE", "", " " + padded("S", 121)};
  EXPECT_EQ(close(55), join(join({heading('1', "MAIN", 2)}, list), stats('0', "MAIN", 1, 1)));
  EXPECT_EQ(KOUNT.IPAGE, 2);
  // On the new page the heading and the list's opening leave 5, the single name line adds 1 and
  // the statistics 5.
  EXPECT_EQ(KOUNT.NLINE, 5 + 1 + 5);
}

TEST_F(ClosingSections, SubprogramTitleNearThePageEndOfAUnitClosedByEnd) {
  name("S", "|", USUBR | UOWNSRC, 2);
  Lines list = {" SUBPROGRAMS USED BY THIS ROUTINE", "", " " + padded("S", 121)};
  // The same starting line and the same list as for a unit that ended with its file. Only the flag
  // differs, so a heading here would mean that the flag was ignored.
  EXPECT_EQ(close(55, true), join(list, stats('0', "MAIN", 1, 1)));
  EXPECT_EQ(KOUNT.IPAGE, 1);
}

TEST_F(ClosingSections, StatisticsOnAFullPageStartOneWithoutHeading) {
  name("X", "R4", UOWNSRC, 2);
  EXPECT_EQ(close(60), stats('1', "MAIN", 1, 0));
  EXPECT_EQ(KOUNT.IPAGE, 2);
  EXPECT_EQ(KOUNT.NLINE, 5);
}

TEST_F(ClosingSections, StatisticsShowTheCounts) {
  KOUNT.MNUM = 3;
  KOUNT.IOUTNC = 2;
  KOUNT.IOUTNV = 1;
  KOUNT.ICONI = 12;
  // The two arguments arrive as the counts of real constants, 7, and of character constants, 4.
  // The other counts set here come from KOUNT.
  close(10, false, 7, 4);
  Lines l = listing();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1], "0COUNTS;    VARIABLE NAMES:    0; STATEMENT NUMBERS:    3; "
                  "INPUT-OUTPUT UNITS, CONSTANT:    2; VARIABLE:    1");
  EXPECT_EQ(l[2], "      INTEGER CONSTANTS:   12; REAL CONSTANTS:    7; CHARACTER CONSTANTS:    4; "
                  "SUBPROGRAMS CALLED:    0");
}

TEST_F(ClosingSections, MessageBlockOpening) {
  std::string m1 = " ISN:     3 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT";
  struct {
    const char *name;
    bool closedByEnd;
    Lines block;
  } cases[] = {
      {"end of file: page heading and title",
       false,
       {heading('0', "MAIN", 1), "0MESSAGES", "  ", padded(m1, 121)}},
      {"closed by END: title only", true, {"0MESSAGES", "  ", padded(m1, 121)}},
  };
  for (auto &c : cases) {
    // Every row starts from a fresh state, so the message of one row does not show up in the next.
    freshRow();
    message(m1);
    EXPECT_EQ(close(10, c.closedByEnd), join(stats('0', "MAIN", 0, 0), c.block)) << c.name;
  }
}

TEST_F(ClosingSections, MessagesThatEveryRuleDrops) {
  // The call message is dropped because Z is put in the name table with a type in each row. The
  // other message fits no rule and stays.
  std::string call = " ISN:     4 CALL ARGUMENT VARIABLE IS NOT DEFINED: " + padded("Z", 32);
  std::string kept = " ISN:     5 NOT A FORTRAN STATEMENT";
  struct {
    const char *name;
    bool closedByEnd;
    Lines messageLines;
    Lines block;
  } cases[] = {
      // The title the opening wrote gives way to what follows: here the end of the listing.
      {"all dropped, end of file", false, {call}, {heading('0', "MAIN", 1)}},
      {"all dropped, closed by END", true, {call}, {}},
      {"dropped then kept, closed by END",
       true,
       {call, kept},
       {"0MESSAGES", "  ", padded(kept, 121)}},
      {"dropped then kept, end of file",
       false,
       {call, kept},
       {heading('0', "MAIN", 1), "0MESSAGES", "  ", padded(kept, 121)}},
  };
  for (auto &c : cases) {
    freshRow();
    name("Z", "R4", UOWNSRC, 6);
    for (auto &m : c.messageLines)
      message(m);
    // Z itself is counted as one variable name. With nothing kept, the block leaves only the page
    // heading at the end of a file and nothing at all after an END line.
    EXPECT_EQ(close(10, c.closedByEnd), join(stats('0', "MAIN", 1, 0), c.block)) << c.name;
  }
}

// Each row enters one name with the bits under test and one message, then sees whether the message
// survives. The rows mostly come in pairs that differ in a single condition. GROUP is entered with
// the bits that drop the first row's message, yet its line has to stay, since no comma marks a
// variable name in it.
TEST_F(ClosingSections, DroppingRules) {
  struct {
    const char *name;
    std::string line;
    std::string entry;
    std::int32_t bits;
    bool dropped;
  } cases[] = {
      {"equivalenced and dimensioned",
       " ISN:     2 EQUIVALENCED VARIABLE A, USES SUBSCRIPTS BUT IS NOT DIMENSIONED", "A",
       UEQUIV | UDIMEN, true},
      {"equivalenced, not dimensioned",
       " ISN:     2 EQUIVALENCED VARIABLE A, USES SUBSCRIPTS BUT IS NOT DIMENSIONED", "A", UEQUIV,
       false},
      {"character range of a long name",
       " ISN:     2 EQUIVALENCED VARIABLE LONGNAME, HAS A CHARACTER RANGE SPECIFIED BUT IS NOT A "
       "CHARACTER VARIABLE",
       "LONGNAME", UEQUIV | UDIMEN, true},
      {"single variable group has no comma", " ISN:     2 EQUIVALENCED GROUP HAS A SINGLE VARIABLE",
       "GROUP", UEQUIV | UDIMEN, false},
      {"argument now known",
       " ISN:     4 CALL ARGUMENT VARIABLE IS NOT DEFINED: " + padded("Z", 32), "Z", 0, true},
      {"argument still unknown",
       " ISN:     4 CALL ARGUMENT VARIABLE IS NOT DEFINED: " + padded("Q", 32), "Z", 0, false},
      {"parameter name in COMMON",
       " ISN:     5 PARAMETER EVALUATION ARGUMENT NOT FOUND: " + padded("NP", 32), "NP", UCOMMN,
       true},
      {"parameter name not in COMMON",
       " ISN:     5 PARAMETER EVALUATION ARGUMENT NOT FOUND: " + padded("NP", 32), "NP", UOWNSRC,
       false},
  };
  for (auto &c : cases) {
    freshRow();
    name(c.entry, "R4", c.bits, 1);
    message(c.line);
    Lines got = close(10, true);
    // Closed by END, the block has no page heading, so a kept message is the last line of the
    // listing. If it was dropped, the last line belongs to the statistics, which are printed
    // either way.
    bool shown = got.back() == padded(c.line, 121);
    EXPECT_EQ(shown, !c.dropped) << c.name;
  }
}

TEST_F(ClosingSections, MessagesPageWhenTheUnitEndedAtTheEndOfItsFile) {
  // Statistics from line 40 end at 45; the block's opening leaves 47; before the eleventh
  // message the page stands at 57 and a new one begins with heading and title.
  Lines msgs;
  for (int i = 1; i <= 12; ++i) {
    // The blanks shrink as the number grows: 1 gets five before it and 12 gets four, so both end
    // in the same column.
    msgs.push_back(" ISN:" + std::string(5 - std::to_string(i).size(), ' ') + " " +
                   std::to_string(i) + " MESSAGE");
    message(msgs.back());
  }
  // " ISN:" and the ISN in six columns.
  EXPECT_EQ(msgs[0], " ISN:     1 MESSAGE");
  // This heading has '0' and page 1 because the block opens on the page that holds the statistics.
  // Ten messages bring the count from 47 to 57.
  Lines block = {heading('0', "MAIN", 1), "0MESSAGES", "  "};
  for (std::size_t i = 0; i < 10; ++i)
    block.push_back(padded(msgs[i], 121));
  // The '1' starts page 2. The title is repeated there, but the line of two blanks that follows it
  // at the opening is not.
  block.push_back(heading('1', "MAIN", 2));
  block.push_back("0MESSAGES");
  block.push_back(padded(msgs[10], 121));
  block.push_back(padded(msgs[11], 121));
  EXPECT_EQ(close(40), join(stats('0', "MAIN", 0, 0), block));
  // Heading and title leave 4 on the new page, and messages 11 and 12 add one each.
  EXPECT_EQ(KOUNT.NLINE, 6);
}
