// PROGRAM, SUBROUTINE, FUNCTION, BLOCK DATA and END.
#include <string>
#include <vector>

#include "lists/lists.hpp"
#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using testing_support::trimmed;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
// Runs the handlers of the program unit statements and checks what they leave in the shared
// records: the unit's name and length, the logical switches, the argument count, the definition
// record, the name table and the messages. A case loads a blank-free text with statement() and
// then calls the handler, which works on the loaded text. SetUp() gives the unit a known earlier
// name, so a handler that leaves it in place is noticed. Tests with several rows call freshRow()
// first and preset their switches after it.
class ProgramUnits : public AnalysisTest {
protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    CHECK.CDEF.blank();
    PDATA.CPGNME.assign("FIRST");
    KOUNT.IPGNME = 5;
  }
  // kf is the column, counted from 1, where the word FUNCTION begins: 7 in REAL*4FUNCTIONF*8(X),
  // after the six characters of REAL*4. STMT29 gets the type and length in front as arguments; the
  // defaults are for a statement with no type in front.
  void function(const std::string &text, int kf = 1, char type = 'F', std::string_view len = "") {
    statement(text);
    WERK.KF = kf;
    Chars<1> t;
    t(1) = type;
    Chars<7> l;
    l.assign(len);
    STMT29(t, l);
  }
  // Name and length in one string, as in SUB/3. A blank name gives /0, so a length that disagrees
  // with the name fails the same comparison.
  std::string unit() { return trimmed(PDATA.CPGNME.view()) + "/" + std::to_string(KOUNT.IPGNME); }
  std::string typeOf(const std::string &name) {
    auto e = entries(name);
    return e.empty() ? "<none>" : e[0].type;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> consts() { return integers(); }
};
} // namespace

TEST_F(ProgramUnits, Program) {
  // The name starts after the seven letters of PROGRAM and is cut at 32 characters: of the 40 in
  // the third row, A to Z and 012345 remain. A late statement still names the unit, besides its
  // message.
  struct {
    const char *text;
    int isn;
    const char *unit;
    Lines messages;
  } cases[] = {
      {"PROGRAMSTATS", 1, "STATS/5", {}},
      {"PROGRAM", 1, "/0", {}},
      {"PROGRAMABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD",
       1,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345/32",
       {}},
      {"PROGRAMLATE", 3, "LATE/4", {" ISN:     3 A PROGRAM STATEMENT IS NOT THE FIRST STATEMENT"}},
  };
  for (auto &c : cases) {
    freshRow();
    // The switch and the argument count below start out set, so the later checks prove that STMT44
    // clears them.
    LOGIC.LTEST = true;
    putI32(CHECK.CDEF, CDEFREC::IDNARG, 4);
    KOUNT.ISN = c.isn;
    statement(c.text);
    STMT44();
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_EQ(unit(), c.unit) << c.text;
    // Columns 64 to 95 are 32 wide, the full name field, so trailing blanks are compared too.
    EXPECT_EQ(PDATA.CFMTH.view(64, 95), PDATA.CPGNME.view()) << c.text;
    EXPECT_FALSE(LOGIC.LTEST) << c.text;
    EXPECT_EQ(getI32(CHECK.CDEF, CDEFREC::IDNARG), 0) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
    EXPECT_TRUE(allEntries().empty()) << c.text; // the name is not a name of the unit
  }
}

TEST_F(ProgramUnits, Subroutine) {
  LOGIC.LGLOBL = true;
  statement("SUBROUTINESUB(A,B)");
  STMT54();
  EXPECT_EQ(unit(), "SUB/3");
  EXPECT_TRUE(LOGIC.LTEST);
  EXPECT_EQ(KOUNT.NARGM, 2);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(trimmed(CHECK.CDEF.view(1, 32)), "SUB");
  ASSERT_EQ(entries("SUB").size(), 1u);
  EXPECT_EQ(entries("SUB")[0].bits & USUBR, USUBR);
  EXPECT_EQ(entries("A").size(), 1u);
}

TEST_F(ProgramUnits, SubroutineMessages) {
  struct {
    const char *text;
    int isn;
    Lines messages;
  } cases[] = {
      {"SUBROUTINESUB(A,B",
       1,
       {" ISN:     1 UNBALANCED PARENTHESES IN SUBROUTINE STATEMENT",
        " ISN:     1 STATEMENT ENDS ILLEGALY"}},
      {"SUBROUTINESUB(A,B)",
       7,
       {" ISN:     7 A SUBROUTINE STATEMENT MUST HAVE AN ISN OF 1",
        " ISN:     7 SUBROUTINE STATEMENT IS NOT THE FIRST STATEMENT"}},
      // More ")" than "(" is not reported here; the list analysis finds the stray one.
      {"SUBROUTINESUB(A))", 1, {" ISN:     1 STATEMENT ENDS ILLEGALY"}},
  };
  for (auto &c : cases) {
    freshRow();
    KOUNT.ISN = c.isn;
    statement(c.text);
    STMT54();
    EXPECT_EQ(messages(), c.messages) << c.text;
    EXPECT_EQ(unit(), "SUB/3") << c.text; // the header is analysed in the current unit
    EXPECT_TRUE(LOGIC.LTEST) << c.text;
  }
}

TEST_F(ProgramUnits, FunctionTypes) {
  // Without a type the name's first letter decides: K gives I4, G gives R4. A length after the
  // name outranks the one in front, so REAL*4 with F*8 ends as R8, and it is the one recorded as a
  // constant here.
  struct {
    const char *text;
    int kf;
    char type;
    const char *len;
    const char *fieldType; // the function's type field
    Lines messages;
    std::vector<std::pair<std::int32_t, std::int32_t>> constants;
  } cases[] = {
      {"FUNCTIONF*8(X)", 1, 'F', "", "R8", {}, {{8, 129}}},
      {"FUNCTIONK(X)", 1, 'F', "", "I4", {}, {}},
      {"REAL*4FUNCTIONF*8(X)",
       7,
       'R',
       "4",
       "R8",
       {" ISN:     1 MULTIPLE FUNCTION LENGTHS ARE DEFINED"},
       {{8, 129}}},
      {"INTEGER*2FUNCTIONK(I)", 10, 'I', "2", "I2", {}, {}},
      {"DOUBLEPRECISIONFUNCTIOND(X)", 16, 'D', "8", "D8", {}, {}},
      {"FUNCTIONG()", 1, 'F', "", "R4", {}, {}},
  };
  for (auto &c : cases) {
    freshRow();
    function(c.text, c.kf, c.type, c.len);
    EXPECT_EQ(messages(), c.messages) << c.text;
    EXPECT_EQ(consts(), c.constants) << c.text;
    // FUNCTION has eight letters and kf counts from 1, so the name is at index kf + 7: kf 10 gives
    // index 17, the K of INTEGER*2FUNCTIONK. This holds for one-letter names, which every row
    // uses.
    std::string n(1, c.text[c.kf + 7]);
    EXPECT_EQ(typeOf(n), c.fieldType) << c.text;
    EXPECT_EQ(entries(n)[0].bits & UFUNC, UFUNC) << c.text;
    EXPECT_EQ(unit(), n + "/1") << c.text;
    EXPECT_TRUE(LOGIC.LTEST) << c.text;
  }
}

TEST_F(ProgramUnits, FunctionArgumentsAndTheDefinitionRecord) {
  LOGIC.LGLOBL = true;
  function("FUNCTIONF*8(X,Y)");
  EXPECT_EQ(KOUNT.NARGM, 2);
  EXPECT_EQ(trimmed(CHECK.CDEF.view(1, 32)), "F");
  EXPECT_EQ(trimmed(CHECK.CDEF.view(37, 44)), "R8");
  EXPECT_EQ(getI32(CHECK.CDEF, CDEFREC::IDBSW), UFUNC | UOWNSRC);
  EXPECT_FALSE(LOGIC.LCALL);

  // F() analyses no list: the count stays what the last list left, here that of F(X,Y).
  freshRow();
  LOGIC.LGLOBL = true;
  // Set here so that the 0 expected in NARGM does not depend on an earlier list.
  KOUNT.NARGS = 0;
  function("FUNCTIONG()");
  EXPECT_EQ(KOUNT.NARGM, 0);
  EXPECT_TRUE(CHECK.CDEF.view(1, 32) == std::string(32, ' '));

  // Without a list NARGM stays as it was.
  freshRow();
  // A value other than 0, so that an untouched count can be told from a cleared one.
  KOUNT.NARGM = 3;
  function("FUNCTIONH");
  EXPECT_EQ(KOUNT.NARGM, 3);
  EXPECT_EQ(unit(), "H/1");
}

TEST_F(ProgramUnits, FunctionAfterTheFirstStatement) {
  KOUNT.ISN = 4;
  function("FUNCTIONF(X)");
  EXPECT_EQ(messages(), (Lines{" ISN:     4 A FUNCTION STATEMENT MUST HAVE AN ISN 0F 1",
                               " ISN:     4 FUNCTION STATEMENT IS NOT THE FIRST STATEMENT"}));
}

TEST_F(ProgramUnits, BlockData) {
  LOGIC.LZEND = true;
  statement("BLOCKDATA");
  STMT05();
  EXPECT_EQ(unit(), "BLOCK DATA/10");
  EXPECT_FALSE(LOGIC.LZEND);
  EXPECT_TRUE(allEntries().empty());

  freshRow();
  statement("BLOCKDATAINIT");
  STMT05();
  auto all = allEntries();
  // The 32 columns checked below are the 4 of INIT, 27 blanks and the S.
  ASSERT_EQ(all.size(), 1u);
  // The name is recorded with S in the last character of its name field.
  EXPECT_EQ(all[0].name, "INIT" + std::string(27, ' ') + "S");
  EXPECT_EQ(all[0].len, 4);
  EXPECT_EQ(unit(), "INIT/4");
}

TEST_F(ProgramUnits, EndStatements) {
  // STMT21 serves all these forms, but only a bare END in the unit's own source ends the unit; the
  // same END from an INCLUDE file leaves LENDS, LWR and LZEND off.
  struct {
    const char *text;
    bool include;
    bool endsUnit;
  } cases[] = {
      {"END", false, true},    {"END", true, false},     {"ENDDO", false, false},
      {"ENDIF", false, false}, {"ENDMAP", false, false},
  };
  for (auto &c : cases) {
    freshRow();
    LOGIC.LINCL = c.include;
    statement(c.text);
    EXPECT_EQ(STMT21(), HandlerResult::Normal) << c.text;
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_EQ(LOGIC.LENDS, c.endsUnit) << c.text;
    EXPECT_EQ(LOGIC.LWR, c.endsUnit) << c.text;
    EXPECT_EQ(LOGIC.LZEND, c.endsUnit) << c.text;
    EXPECT_TRUE(occurrences().empty()) << c.text;
    EXPECT_TRUE(messages().empty()) << c.text;
  }
}

TEST_F(ProgramUnits, EndOfStructuresUnionsAndWhile) {
  KOUNT.JSTRUC = 2;
  LOGIC.LSTRUC = true;
  statement("ENDSTRUCTURE");
  STMT21();
  EXPECT_EQ(KOUNT.JSTRUC, 1);
  EXPECT_TRUE(LOGIC.LSTRUC); // still inside the outer structure
  // The statement is still loaded, so a second call closes the outer structure.
  STMT21();
  EXPECT_EQ(KOUNT.JSTRUC, 0);
  EXPECT_FALSE(LOGIC.LSTRUC);

  // After the first executable statement: one placement message, and the union of two maps is
  // closed.
  KOUNT.JUNION = 1;
  // Two maps in union 1 keep away the message about a union with fewer than two.
  MUS.JMAP(1) = 2;
  LOGIC.LSTART = true;
  statement("ENDUNION");
  STMT21();
  EXPECT_EQ(KOUNT.JUNION, 0);
  EXPECT_EQ(messages(),
            (Lines{" ISN:     1 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT"}));

  // Cleared so that ENDWHILE, which counts as executable, is seen to turn it on.
  LOGIC.LSTART = false;
  statement("ENDWHILE");
  EXPECT_EQ(STMT21(), HandlerResult::Normal);
  EXPECT_TRUE(LOGIC.LSTART);
  EXPECT_FALSE(LOGIC.LWR);
}
