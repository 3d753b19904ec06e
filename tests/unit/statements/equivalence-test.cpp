// EQUIVALENCE: the records of "EQUI.XXX" byte by byte, the names and constants recorded, and
// the statement's messages.
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using testing_support::Rec;
using testing_support::trimmed;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
// Runs the handler STMT26 on single statements and checks what it leaves in the shared state and
// in the direct-access file EQUI.XXX. A statement is loaded first, then handled; the record count
// in KOUNT.IREC12 tells the reader helper how far to read back. The file must be open before the
// handler runs, so SetUp opens it, and the table-driven test opens it again after each freshRow.
class Equivalence : public AnalysisTest {
protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    // A fatal failure here keeps the test body from running, so no test goes on without the record
    // file.
    ASSERT_EQ(platform::openDirect(UNIT::EQUI, "EQUI.XXX", RECL::EQUI), 0);
  }
  void equivalence(std::string_view text) {
    statement(text);
    STMT26();
  }
  // A record as "NAME|ISN WORD|COUNT|RANGE START|SUBSCRIPTS..."; its flag and own number are
  // checked here for every record.
  Lines records() {
    // Reads records 1 to KOUNT.IREC12, so a statement that writes nothing gives an empty list.
    Lines out;
    char r[EQUREC::LENGTH];
    for (int k = 1; k <= KOUNT.IREC12; ++k) {
      EXPECT_EQ(platform::readDirect(UNIT::EQUI, k, r), 0);
      // Field positions count from 1: the raw pointer needs the -1, while getI32 is handed the
      // position as it is.
      EXPECT_EQ(std::string(r + EQUREC::EQFLAG.first - 1, 4), "    ");
      EXPECT_EQ(getI32(r, EQUREC::EQRECN.first), k);
      std::string s = trimmed(std::string_view(r, 32)) + "|" +
                      std::to_string(getI32(r, EQUREC::ISN.first)) + "|" +
                      std::to_string(getI32(r, EQUREC::EQNSUB.first)) + "|" +
                      std::to_string(getI32(r, EQUREC::EQCHR1.first)) + "|";
      // Every slot is printed, used or not, so the expected strings also prove that unused
      // subscripts are 0.
      for (int j = 0; j < EQUREC::MAX_SUBSCRIPTS; ++j)
        s += (j ? "," : "") + std::to_string(getI32(r, EQUREC::EQSUBS.first + 4 * j));
      out.push_back(s);
    }
    return out;
  }
  Lines trimmedMessages() {
    Lines out;
    for (const std::string &m : messages())
      out.push_back(trimmed(m));
    return out;
  }
};

// The prefix fixes ISN 1, so these texts fit only tests that leave KOUNT.ISN at 1.
std::string msg(const std::string &text) { return " ISN:     1" + text; }
const std::string NUMERIC =
    msg(" EQUIVALENCE VARIABLE SUBSCRIPTS AND RANGE SPECIFICATIONS MUST BE NUMERIC");
const std::string NO_PAREN = msg(" NO LEFT OR RIGHT PARENTHESIS AFTER EQUIVALENCE");
} // namespace

TEST_F(Equivalence, TheRecordsOfItsGroups) {
  putDimensioned("D", 20);
  // The ISN word is 128 plus the ISN, negative on the first name of a group: at ISN 1,
  // (A,B),(C,D(3)) gives -129, 129, -129, 129. For D(2)(3:4) the count is 1, the range start 3 and
  // the first subscript 2.
  struct {
    const char *text;
    Lines records, messages;
  } cases[] = {
      {"EQUIVALENCE(A,B),(C,D(3))",
       {"A|-129|0|0|0,0,0,0,0,0,0", "B|129|0|0|0,0,0,0,0,0,0", "C|-129|0|0|0,0,0,0,0,0,0",
        "D|129|1|0|3,0,0,0,0,0,0"},
       {}},
      {"EQUIVALENCE(D(12,3),E)", {"D|-129|2|0|12,3,0,0,0,0,0", "E|129|0|0|0,0,0,0,0,0,0"}, {}},
      // A character range: its start is kept, and its one part is also read as a subscript.
      {"EQUIVALENCE(CH(3:5),F)", {"CH|-129|1|3|3,0,0,0,0,0,0", "F|129|0|0|0,0,0,0,0,0,0"}, {}},
      {"EQUIVALENCE(D(2)(3:4),G)", {"D|-129|1|3|2,0,0,0,0,0,0", "G|129|0|0|0,0,0,0,0,0,0"}, {}},
      // Nine subscripts: seven are stored.
      {"EQUIVALENCE(D(1,2,3,4,5,6,7,8,9),H)",
       {"D|-129|7|0|1,2,3,4,5,6,7", "H|129|0|0|0,0,0,0,0,0,0"},
       {msg(" SUBSCRIPT COUNT ERROR FOR EQUIVALENCED VARIABLE: D")}},
      // A part that is no number counts as 0.
      {"EQUIVALENCE(D(K,2),H)", {"D|-129|2|0|0,2,0,0,0,0,0", "H|129|0|0|0,0,0,0,0,0,0"}, {NUMERIC}},
      {"EQUIVALENCE(C(:4),H)",
       {"C|-129|1|0|0,0,0,0,0,0,0", "H|129|0|0|0,0,0,0,0,0,0"},
       {NUMERIC, NUMERIC}},
      // Other text between groups is skipped; a group without its ")" runs to the end.
      {"EQUIVALENCE(A,B)X(C,D",
       {"A|-129|0|0|0,0,0,0,0,0,0", "B|129|0|0|0,0,0,0,0,0,0", "C|-129|0|0|0,0,0,0,0,0,0",
        "D|129|0|0|0,0,0,0,0,0,0"},
       {NO_PAREN}},
      {"EQUIVALENCEA,B", {}, {NO_PAREN, NO_PAREN}},
      {"EQUIVALENCE(X,Y(2))",
       {"X|-129|0|0|0,0,0,0,0,0,0", "Y|129|1|0|2,0,0,0,0,0,0"},
       {msg(" EQUIVALENCED VARIABLE Y, USES SUBSCRIPTS BUT IS NOT DIMENSIONED")}},
  };
  for (auto &c : cases) {
    freshRow();
    ASSERT_EQ(platform::openDirect(UNIT::EQUI, "EQUI.XXX", RECL::EQUI), 0);
    // D has to be dimensioned again after freshRow, or its subscripts would draw the message that
    // the last case expects for Y.
    putDimensioned("D", 20);
    equivalence(c.text);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_EQ(records(), c.records) << c.text;
    EXPECT_EQ(trimmedMessages(), c.messages) << c.text;
  }
}

TEST_F(Equivalence, NamesAndConstants) {
  putDimensioned("D", 20);
  putName("D", "C10", UDIMEN | UOWNSRC, 129);
  // ISN 4 makes the expected word of the constants 132, which tells them apart from the 129 given
  // to D beforehand.
  KOUNT.ISN = 4;
  // The constants come out as 3, 4, 2: the range of D(2)(3:4) is recorded before its subscript. In
  // CH(12:15) the 12 serves as range start and as subscript, yet is recorded once.
  equivalence("EQUIVALENCE(D(2)(3:4),Z),(CH(12:15),W)");
  std::vector<Rec> d = entries("D");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].type, "C10");
  EXPECT_EQ(d[0].bits, UDIMEN | UOWNSRC | UEQUIV);
  std::vector<Rec> z = entries("Z");
  // Z had no entry before; the statement creates it with the default type of its letter.
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].type, "R4");
  EXPECT_EQ(z[0].bits, UEQUIV | UOWNSRC);
  // Every constant of subscripts and ranges, once per value for the statement.
  EXPECT_EQ(integers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                            {3, 132}, {4, 132}, {2, 132}, {12, 132}, {15, 132}}));
  std::vector<Rec> occ = occurrences();
  ASSERT_EQ(occ.size(), 4u);
  EXPECT_EQ(occ[0].name, "D");
  EXPECT_EQ(occ[3].name, "W");
}

TEST_F(Equivalence, AStatementFromAnIncludeFileWritesItsRecordsOnly) {
  LOGIC.LINCL = true;
  equivalence("EQUIVALENCEA,(B(2),C)");
  EXPECT_EQ(records(), (Lines{"B|-129|1|0|2,0,0,0,0,0,0", "C|129|0|0|0,0,0,0,0,0,0"}));
  // The subscript message is written there too; the parenthesis message is not.
  EXPECT_EQ(trimmedMessages(),
            (Lines{msg(" EQUIVALENCED VARIABLE B, USES SUBSCRIPTS BUT IS NOT DIMENSIONED")}));
  EXPECT_TRUE(integers().empty());
  EXPECT_TRUE(occurrences().empty());
  // UOWNSRC is absent here, unlike for Z in a statement of the main source.
  EXPECT_EQ(entries("B")[0].bits, UEQUIV);
}

TEST_F(Equivalence, GroupsBeyondTheTwoHundredth) {
  std::string text = "EQUIVALENCE";
  for (int k = 1; k <= 202; ++k)
    text += (k > 1 ? ",(A" : "(A") + std::to_string(k) + ",B" + std::to_string(k) + ")";
  equivalence(text);
  // 200 groups of two names make 400 records; groups 201 and 202 write none and draw one message
  // each.
  EXPECT_EQ(KOUNT.IREC12, 400);
  EXPECT_EQ(trimmedMessages(), (Lines{msg(" MORE THAN 200 EQUIVALENCE GROUPS"),
                                      msg(" MORE THAN 200 EQUIVALENCE GROUPS")}));
}

TEST_F(Equivalence, AnAssignmentIsScannedOnce) {
  equivalence("EQUIVALENCEX=2");
  // The text assigns to the name EQUIVALENCEX, so it starts the executable part and writes no
  // record.
  EXPECT_TRUE(LOGIC.LSTART);
  EXPECT_EQ(KOUNT.IREC12, 0);
  ASSERT_EQ(occurrences().size(), 1u);
}

TEST_F(Equivalence, AfterTheFirstExecutableStatement) {
  LOGIC.LSTART = true;
  equivalence("EQUIVALENCE(A,B)");
  EXPECT_EQ(trimmedMessages(),
            (Lines{msg(" THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT")}));
  // The placement message does not stop the analysis: both names still get their records.
  EXPECT_EQ(KOUNT.IREC12, 2);
}
