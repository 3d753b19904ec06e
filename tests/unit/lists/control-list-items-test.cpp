// CIOLST: every row of the keyword table with its name checks, the kinds of value a caller
// allows, where the scan goes on, and the messages.
#include <string>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "lists/lists.hpp"
#include "platform/platform.hpp"
#include "tests/unit/lists/io-fixture.hpp"

using io_test::Lines;

namespace {

constexpr const char *CHARACTER = " CONTROL LIST ARGUMENT VALUE MUST BE A CHARACTER VARIABLE";
constexpr const char *INTEGER = " CONTROL LIST ARGUMENT VALUE MUST BE AN INTEGER VARIABLE";
constexpr const char *LOGICAL = " CONTROL LIST ARGUMENT VALUE MUST BE A LOGICAL VARIABLE";
constexpr const char *LABEL = " CONTROL LIST ARGUMENT VALUE MUST BE A STATEMENT NUMBER";
constexpr const char *ALPHABETIC = " A NUMERICAL FIELD CONTAINS AN ALPHABETIC CHARACTER";
constexpr const char *NO_CLOSING = " NO CLOSING COMMA OR RIGHT PARENTHESIS";

// The kinds of value allowed: L1 literal or "*", L2 variable, L3 integer, L4 label.
struct Kinds {
  bool l1, l2, l3, l4;
};
constexpr Kinds VARIABLE{false, true, false, false};

class ControlListItems : public io_test::IoTest {
protected:
  // CIOLST on row id with WERK.J at j.
  void item(const std::string &text, int j, int id, Kinds k) {
    put(text, j);
    ARG.ID = id;
    ARG.L1 = k.l1;
    ARG.L2 = k.l2;
    ARG.L3 = k.l3;
    ARG.L4 = k.l4;
    ARG.LBB = false;
    ARG.LA = false;
    CIOLST();
  }
};

TEST_F(ControlListItems, EveryRowMatchesItsKeywordAndChecksAValueNameWithoutType) {
  // Each keyword written out, with a variable value IO whose entry has no type yet: the
  // messages are the row's name checks ("C" character, "I" integer, "L" logical; END and ERR
  // want a statement number, KEY passes its value over).
  struct {
    int id;
    const char *keyword;
    const char *checks;
  } rows[] = {
      {1, "ACCESS", "C"},
      {2, "ACTION", "C"},
      {3, "ASSOCIATEVARIABLE", "CI"},
      {4, "BINARY", "C"},
      {5, "BLANK", "C"},
      {6, "BLOCKSIZE", "I"},
      {7, "BUFFERCOUNT", "I"},
      {8, "CARRIAGECONTROL", "C"},
      {9, "DIRECT", "C"},
      {10, "DISP", "C"},
      {11, "DISPOSE", "C"},
      {12, "END", "S"},
      {13, "ERR", "S"},
      {14, "EXIST", "CL"},
      {15, "EXTENDSIZE", ""},
      {16, "FILE", "C"},
      {17, "FMT", "C"},
      {18, "FORM", "C"},
      {19, "FORMATTED", ""},
      {20, "INITIALSIZE", "I"},
      {21, "IOSTAT", "CI"},
      {22, "KEY", ""},
      {23, "KEYED", "C"},
      {24, "MODE", "C"},
      {25, "NAME", "C"},
      {26, "NAMED", "CL"},
      {27, "NEXTREC", "C"},
      {28, "NML", "C"},
      {29, "NOSPANBLOCKS", ""},
      {30, "NUMBER", "I"},
      {31, "OPENED", "L"},
      {32, "ORGANIZATION", "C"},
      {33, "READONLY", ""},
      {34, "REC", "I"},
      {35, "RECL", "I"},
      {36, "RECORDSIZE", "I"},
      {37, "RECORDTYPE", "C"},
      {38, "SEQUENTIAL", "C"},
      {39, "SHARE", "C"},
      {40, "SHARED", ""},
      {41, "STATUS", "C"},
      {42, "TYPE", "C"},
      {43, "UNFORMATTED", "C"},
      {44, "UNIT", "CI"},
      {45, "USEROPEN", "C"},
  };
  ASSERT_EQ(std::size(rows), 45u);
  for (auto &r : rows) {
    freshRow();
    putName("IO", "", 0);
    std::string text = std::string("X(1,") + r.keyword + "=IO)";
    item(text, 5, r.id, VARIABLE);
    EXPECT_TRUE(ARG.LBB) << r.keyword;
    Lines expected;
    for (const char *c = r.checks; *c; ++c)
      expected.push_back(*c == 'C' ? CHARACTER : *c == 'I' ? INTEGER : *c == 'L' ? LOGICAL : LABEL);
    EXPECT_EQ(texts(), expected) << r.keyword;
    // A variable is allowed: the value is recorded as a variable used as an argument.
    EXPECT_EQ(names(), "IO::A") << r.keyword;
    // The next row's keyword is not here: nothing is taken.
    freshRow();
    item(text, 5, r.id == 45 ? 1 : r.id + 1, VARIABLE);
    EXPECT_FALSE(ARG.LBB) << r.keyword;
    EXPECT_FALSE(ARG.LA) << r.keyword;
    EXPECT_EQ(WERK.J, 5) << r.keyword;
    EXPECT_EQ(names(), "") << r.keyword;
  }
}

TEST_F(ControlListItems, TheKindsOfValueAndWhereTheScanGoesOn) {
  struct {
    const char *text;
    int j, id;
    Kinds kinds;
    bool la;
    int jAfter, jbAfter;
    const char *names, *integers, *labels;
    Lines messages;
  } cases[] = {
      // The literal is taken and the scan moves to the next keyword.
      {"CLOSE(UNIT=1,STATUS=',IOSTAT=IOS,ERR=100)",
       14,
       41,
       {true, true, false, false},
       true,
       23,
       23,
       "",
       "",
       "",
       {}},
      // A new name becomes an integer of its implicit length.
      {"CLOSE(UNIT=1,STATUS=',IOSTAT=IOS,ERR=100)",
       23,
       21,
       VARIABLE,
       true,
       34,
       33,
       "IOS:I4:A",
       "",
       "",
       {}},
      // A label ending the statement: the scan stops on the ")", the value taken.
      {"CLOSE(UNIT=1,STATUS=',IOSTAT=IOS,ERR=100)",
       34,
       13,
       {false, false, false, true},
       true,
       41,
       41,
       "",
       "",
       "100@1",
       {}},
      // A label in the list: WERK.J stays on the keyword, WERK.JB on the comma after it.
      {"READ(1,END=99,ERR=98)",
       8,
       12,
       {false, false, false, true},
       true,
       8,
       14,
       "",
       "",
       "99@1",
       {}},
      {"READ(1,FMT=100)X", 8, 17, {false, true, false, true}, false, 15, 15, "", "", "100@1", {}},
      {"READ(1,FMT=F)X", 8, 17, {false, true, false, true}, true, 13, 13, "F:R4:A", "", "", {}},
      {"READ(1,FMT=*)X", 8, 17, {false, true, false, true}, true, 13, 13, "", "", "", {}},
      // An integer followed by ")" and more text: the control list has ended.
      {"READ(1,FMT=F,REC=10)A",
       14,
       34,
       {false, true, true, false},
       false,
       20,
       20,
       "",
       "10@1",
       "",
       {}},
      {"READ(1,REC=N(2))X",
       8,
       34,
       {false, true, true, false},
       true,
       16,
       16,
       "N:I4:A",
       "2@1",
       "",
       {}},
      {"READ(1,ERR=X1)",
       8,
       13,
       {false, false, false, true},
       true,
       14,
       14,
       "",
       "",
       "",
       {ALPHABETIC, LABEL}},
      {"READ(1,ERR=1X)",
       8,
       13,
       {false, false, false, true},
       true,
       8,
       13,
       "",
       "",
       "1@1",
       {ALPHABETIC}},
      {"READ(1,ERR=100",
       8,
       13,
       {false, false, false, true},
       true,
       14,
       14,
       "",
       "",
       "",
       {NO_CLOSING}},
      // KEY= passes its value over up to the comma outside parentheses.
      {"READ(1,KEY=(A,B),ERR=9)X", 8, 22, {false, true, true, false}, true, 17, 0, "", "", "", {}},
      // Without such a comma the value is taken as a number.
      {"READ(1,KEY=5)X", 8, 22, {false, true, true, false}, false, 13, 13, "", "5@1", "", {}},
      // With no kind allowed the scan stops at the value.
      {"ENDFILE(10,ERR=20)", 12, 13, {false, false, false, false}, false, 16, 0, "", "", "", {}},
      {"OPEN(1,ASSOCIATEVARIABLE=IAV)", 8, 3, VARIABLE, true, 29, 29, "IAV:I4:A", "", "", {}},
      {"OPEN(1,ASSOCIATEVARIAB=IAV)", 8, 3, VARIABLE, true, 27, 27, "IAV:I4:A", "", "", {}},
      // A value with an operator is an expression: its names and constants, and no message.
      {"READ(1,REC=I+1)X", 8, 34, {false, true, true, false}, true, 15, 15, "I:I4", "1@1", "", {}},
      {"OPEN(1,FILE=FNM(1:I+5))", 8, 16, VARIABLE, true, 23, 23, "FNM:C80 I:I4", "1@1 5@1", "", {}},
  };
  for (auto &c : cases) {
    freshRow();
    putName("FNM", "C80", 0);
    WERK.JB = 0;
    item(c.text, c.j, c.id, c.kinds);
    EXPECT_TRUE(ARG.LBB) << c.text << " " << c.id;
    EXPECT_EQ(ARG.LA, c.la) << c.text << " " << c.id;
    EXPECT_EQ(WERK.J, c.jAfter) << c.text << " " << c.id;
    if (c.jbAfter > 0) {
      EXPECT_EQ(WERK.JB, c.jbAfter) << c.text << " " << c.id;
    }
    EXPECT_EQ(names(), c.names) << c.text << " " << c.id;
    EXPECT_EQ(integerList(), c.integers) << c.text << " " << c.id;
    EXPECT_EQ(labels(), c.labels) << c.text << " " << c.id;
    EXPECT_EQ(texts(), c.messages) << c.text << " " << c.id;
  }
}

TEST_F(ControlListItems, AValueNameIsCheckedAgainstItsEntrysType) {
  struct {
    const char *keyword;
    int id;
    const char *name, *type;
    Lines messages;
    const char *recorded;
  } cases[] = {
      {"IOSTAT", 21, "IO", "", {CHARACTER, INTEGER}, "IO::A"},
      {"IOSTAT", 21, "IO", "I4", {}, "IO:I4:A"},
      {"STATUS", 41, "ST", "", {CHARACTER}, "ST::A"},
      {"STATUS", 41, "ST", "C8", {}, "ST:C8:A"},
      {"EXIST", 14, "LX", "R4", {LOGICAL}, "LX:R4:A"},
      {"EXIST", 14, "LX", "L4", {}, "LX:L4:A"},
      {"OPENED", 31, "LX", "L4", {}, "LX:L4:A"},
      // Only an entry without a type draws the integer message; a typed one keeps its type.
      {"NUMBER", 30, "NR", "R4", {}, "NR:R4:A"},
  };
  for (auto &c : cases) {
    freshRow();
    putName(c.name, c.type, 0);
    item(std::string("X(1,") + c.keyword + "=" + c.name + ")", 5, c.id, VARIABLE);
    EXPECT_EQ(texts(), c.messages) << c.name << " " << c.id;
    EXPECT_EQ(names(), c.recorded) << c.name << " " << c.id;
  }
}

TEST_F(ControlListItems, AFunctionValueGoesThroughTheReferenceRecorder) {
  putName("FN", "I4", USAGE::UFUNC);
  item("X(1,IOSTAT=FN)", 5, 21, VARIABLE);
  // Recorded as a reference, not as an argument.
  EXPECT_EQ(names(), "FN:I4");
  EXPECT_TRUE(ARG.LA);
}

TEST_F(ControlListItems, ALabelReferenceRecordHoldsTheLabelAndTheIsnWithTheirBias) {
  KOUNT.ISN = 3;
  item("CLOSE(UNIT=1,ERR=100)", 14, 13, {false, false, false, true});
  ASSERT_EQ(KOUNT.IREC4, 1);
  char rec[SNUMREC::LENGTH];
  ASSERT_EQ(platform::readDirect(UNIT::SNUM, 1, rec), 0);
  // 100 + 128 and 3 + 128, little-endian.
  EXPECT_EQ(std::string(rec, SNUMREC::LENGTH), std::string("\xE4\0\0\0\x83\0\0\0", 8));
}

TEST_F(ControlListItems, InsideAnIncludeFileNoLabelOrMessageIsWritten) {
  LOGIC.LINCL = true;
  item("READ(1,ERR=1X)", 8, 13, {false, false, false, true});
  EXPECT_EQ(labels(), "");
  EXPECT_EQ(texts(), Lines{});
  item("READ(1,ERR=100", 8, 13, {false, false, false, true});
  EXPECT_EQ(texts(), Lines{});
}

} // namespace
