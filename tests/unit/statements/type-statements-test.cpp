// The type statements: the statement's type letter and length, the entities declared with them,
// the lengths recorded as constants, the FUNCTION statements they hand on, and their messages.
#include <functional>
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using namespace testing_support;
using namespace USAGE;
using Lines = std::vector<std::string>;
using Values = std::vector<std::int32_t>;

namespace {
std::string at1(const std::string &text) { return " ISN:     1" + text; }
const std::string SLASHES = at1(" TYPE STATEMENT DATA SPECIFICATIONS LACK BALANCED SLASHES");
const std::string SPACED = at1(" TYPE STATEMENT DATA SPECIFICATIONS LACK BALAN CED SLASHES");

class TypeStatements : public AnalysisTest {
protected:
  // The handler of the statement's first letter, as the driver's dispatch chooses it.
  void run(const std::string &text) {
    statement(text);
    switch (text[0]) {
    case 'B':
      STMT06();
      break;
    case 'C':
      text[1] == 'H' ? STMT08() : STMT11();
      break;
    case 'D':
      STMT18();
      break;
    case 'I':
      STMT35();
      break;
    case 'L':
      STMT37();
      break;
    default:
      STMT46();
      break;
    }
  }
  // Every entry of the name table as "NAME:TYPE", in table order.
  std::string types() {
    std::string out;
    for (const Rec &r : allEntries())
      if (r.name != "N") // the PARAMETER constant N of every row
        out += (out.empty() ? "" : " ") + r.name + ":" + r.type;
    return out;
  }
  Values constants() {
    Values out;
    for (auto &p : integers())
      out.push_back(p.first);
    return out;
  }
};
} // namespace

// The rows of the type statements: what each declares, the constants recorded and the messages.
TEST_F(TypeStatements, Declarations) {
  struct {
    const char *text;
    const char *types;
    Values constants;
    Lines messages;
  } cases[] = {
      {"INTEGERA,B(3)", "A:I4 B:I4", {3}, {}},
      {"INTEGER*2I,J", "I:I2 J:I2", {2}, {}},
      {"INTEGER*8K", "K:I4", {4}, {at1(" INTEGER LENGTH NOT EQUAL TO 1, 2, OR 4")}},
      {"INTEGER*(2*4)K", "K:I8", {2, 4}, {}}, // a value of an expression is not checked
      {"INTEGER*(12)K", "K:I1", {}, {at1(" LENGTH SPECIFICATION EXCEEDS 1 DIGIT")}},
      {"INTEGER*(3)K", "K:I4", {}, {at1(" INTEGER LENGTH NOT EQUAL TO 1, 2, OR 4")}},
      {"INTEGER*(N)K", "K:I3", {}, {}}, // a name takes the expression's branch
      {"INTEGER*(N-3)K", "K:I4", {3}, {at1(" LENGTH SPECIFICATION EQUALS ZERO")}},
      {"INTEGER*XK", "", {}, {at1(" A DIGIT MUST FOLLOW AN ASTERISK")}},
      {"INTEGERK*2,L/1/", "K:I2 L:I4", {2, 1}, {}},
      {"INTEGERA/1/,B/2", "A:I4", {1}, {SPACED}}, // B never ends: not declared
      {"REALX/1.0/,Y", "X:R4 Y:R4", {}, {}},
      {"REAL*8A,B*4,C", "A:D8 B:R4 C:D8", {8, 4}, {}},
      {"REAL*16A,B*8,C", "A:Q16 B:D8 C:Q16", {16, 8}, {}},
      {"REAL*8A(2*4)", "A:D8", {8, 2, 4}, {}}, // "*" inside the declarator is no length
      {"REAL*12X", "X:R4", {4}, {at1(" REAL VARIABLE HAS ILLEGAL LENGTH")}},
      {"REAL*(8)X", "X:D8", {}, {}},
      {"REAL*((16))X", "X:R16", {16}, {}}, // REAL*(16) keeps the letter R
      {"REAL*(6)X", "X:R4", {}, {at1(" REAL VARIABLE HAS ILLEGAL LENGTH")}},
      {"REALA/1.0", "", {}, {SLASHES}},
      {"LOGICAL*2A", "A:L2", {2}, {}},
      {"LOGICAL*(12)A,B", "A:L12 B:L12", {}, {}},
      {"LOGICAL*12A", "A:L4", {4}, {at1(" LOGICAL LENGTH NOT EQUAL TO 1, 2, OR 4")}},
      {"LOGICAL*8A", "A:L4", {4}, {at1(" LOGICAL LENGTH NOT EQUAL TO 1, 2, OR 4")}},
      // The slash check runs ahead of every entity after the first.
      {"LOGICALA/\xCD/,B/\xCD/,C/1", "A:L4 B:L4", {}, {SPACED, SPACED}},
      {"COMPLEXZ", "Z:B8", {}, {}},
      {"COMPLEX*16Z", "Z:B16", {16}, {}},
      {"COMPLEX*12Z", "Z:B8", {8}, {at1(" COMPLEX VARIABLE HAS ILLEGAL LENGTH")}},
      {"COMPLEX*(16)Z", "Z:B16", {}, {}},
      {"COMPLEXW((N+1)/2)", "W:B8", {1, 2}, {}},
      {"DOUBLEPRECISIONX*8,Y", "X:D8 Y:D8", {}, {at1(" ASTERISK IS ILLEGAL IN THIS STATEMENT")}},
      {"DOUBLEPRECISIONX*8,Y*8", "X:D8 Y:D8", {}, {at1(" ASTERISK IS ILLEGAL IN THIS STATEMENT")}},
      {"DOUBLECOMPLEXA,B", "A:E16 B:E16", {}, {}},
      {"BYTEY/1/", "Y:A1", {1}, {}},
      {"BYTEA/1", "", {}, {SLASHES}},
      {"BYTEA(2)/1,2/,B", "A:A1 B:A1", {2, 1}, {}},
      {"CHARACTER*8A,B*4", "A:C8 B:C4", {8, 4}, {}},
      {"CHARACTERA,B", "A:C1 B:C1", {}, {}}, // the entity right after the keyword: length 1
      {"CHARACTER(8)G", "G:C1", {}, {at1(" LENGTH SPECIFICATION ERROR OR IT EXCEEDS 7 DIGITS")}},
      {"CHARACTER*(*)S", "S:C(*)", {}, {}},
      {"CHARACTER*(N)S", "S:C3", {}, {}},
      {"CHARACTER*(M)S", "S:C1", {}, {at1(" NOT A PARAMETER VARIABLE: " + pad32("M"))}},
      {"CHARACTER*(N+2)S", "S:C5", {2}, {}},
      {"CHARACTER*(2*(N))S", "S:C2", {}, {}}, // "*(" is no operator: the digits before it
      {"CHARACTER*(12)S", "S:C12", {}, {}},
      {"CHARACTER*(N-N)S", "S:C1", {}, {}},
      {"CHARACTER*123456789S",
       "S:C1234567",
       {123456789},
       {at1(" LENGTH SPECIFICATION ERROR OR IT EXCEEDS 7 DIGITS")}},
      {"CHARACTER*4S/\xCF/,T", "S:C4 T:C4", {4}, {}},
      {"CHARACTER*4S/\xCF", "", {4}, {SPACED}},
  };
  for (auto &c : cases) {
    freshRow();
    putParameter("N", 3);
    putName("N", "I4", UPARAM | UOWNSRC, 129);
    run(c.text);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_FALSE(LOGIC.LFORCE) << c.text;
    EXPECT_FALSE(LOGIC.LSTART) << c.text;
    EXPECT_EQ(types(), c.types) << c.text;
    EXPECT_EQ(constants(), c.constants) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

// A typed FUNCTION statement goes to the FUNCTION header handler with the statement's type; the
// type statement declares nothing of its own.
TEST_F(TypeStatements, FunctionStatements) {
  struct {
    const char *text;
    const char *unit;
    const char *type;
  } cases[] = {
      {"INTEGERFUNCTIONF(X)", "F", "I4"},
      {"INTEGER*2FUNCTIONF(X)", "F", "I2"},
      {"INTEGER*8FUNCTIONF(X)", "F", "I4"},
      // The last word FUNCTION after an asterisk makes it a FUNCTION statement, for the name AL.
      {"INTEGER*2A,FUNCTIONAL", "AL", "I4"},
      {"REALFUNCTIONF(X)", "F", "R4"},
      {"REAL*8FUNCTIONF(X)", "F", "D8"},
      {"LOGICALFUNCTIONF(X)", "F", "L4"},
      {"LOGICAL*2FUNCTIONF(X)", "F", "L2"},
      {"COMPLEXFUNCTIONF(X)", "F", "B8"},
      {"COMPLEX*16FUNCTIONF(X)", "F", "B16"},
      {"DOUBLEPRECISIONFUNCTIONF(X)", "F", "D8"},
      {"DOUBLECOMPLEXFUNCTIONF(X)", "F", "E16"},
      {"CHARACTER*8FUNCTIONF(X)", "F", "C8"},
      {"CHARACTERFUNCTIONF(X)", "F", "C1"},
      {"CHARACTER*(*)FUNCTIONF(X)", "F", "C(*)"},
      // BYTE has no FUNCTION form of its own: its entity list begins with FUNCTION.
      {"BYTEFUNCTIONF(X)", "F", "A1"},
  };
  for (auto &c : cases) {
    freshRow();
    PDATA.CPGNME.assign("OLD");
    CHECK.CDEF.blank();
    run(c.text);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_TRUE(LOGIC.LTEST) << c.text;
    EXPECT_EQ(trimmed(PDATA.CPGNME.view()), c.unit) << c.text;
    auto e = entries(c.unit);
    ASSERT_EQ(e.size(), 1u) << c.text;
    EXPECT_EQ(e[0].type, c.type) << c.text;
    EXPECT_EQ(e[0].bits & UFUNC, UFUNC) << c.text;
    EXPECT_TRUE(messages().empty()) << c.text;
    EXPECT_GT(WERK.J, WERK.KF + 7) << c.text; // past the word FUNCTION
    EXPECT_EQ(KOUNT.JDIM, 0) << c.text;
  }
}

// An "=" makes a type statement an assignment to a name that begins with the keyword: scanned
// once, nothing declared; DOUBLE followed by neither word is not the handler's.
TEST_F(TypeStatements, AssignmentsAndOtherKeywords) {
  for (const char *text : {"INTEGERX=5", "REALX(1)=2.0", "CHARACTERX=\xCF", "LOGICALX=\xCD",
                           "COMPLEXX(2)=1", "DOUBLEPRECISIONX=1", "BYTEX=1", "BYTEX/1/=2"}) {
    freshRow();
    run(text);
    EXPECT_TRUE(LOGIC.LEXEC) << text;
    EXPECT_TRUE(LOGIC.LSTART) << text;
    EXPECT_EQ(KOUNT.JDIM, 0) << text;
    ASSERT_FALSE(occurrences().empty()) << text;
    EXPECT_EQ(occurrences()[0].name.substr(0, 4), std::string(text).substr(0, 4)) << text;
  }
  freshRow();
  run("DOUBLEX");
  EXPECT_FALSE(LOGIC.LEXEC);
  EXPECT_TRUE(allEntries().empty());
}

// After the first executable statement: the placement message once, and the statement is
// analysed as usual; LFORCE does not outlive the statement.
TEST_F(TypeStatements, AfterTheExecutablePart) {
  putName("X", "R4", UOWNSRC, 129);
  LOGIC.LSTART = true;
  run("INTEGERX,Y");
  EXPECT_EQ(messages(), Lines({at1(" THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT")}));
  EXPECT_EQ(entries("X")[0].type, "I4");
  EXPECT_EQ(entries("Y")[0].type, "I4");
  EXPECT_FALSE(LOGIC.LFORCE);
}

// Statements from an INCLUDE file declare their names but record no constants and write none of
// the messages marked for the unit's own source.
TEST_F(TypeStatements, FromAnIncludeFile) {
  struct {
    const char *text;
    Lines messages;
  } cases[] = {
      {"INTEGER*2I/1/", {}},
      {"INTEGER*(12)I", {}},
      {"REAL*12X", {at1(" REAL VARIABLE HAS ILLEGAL LENGTH")}},
      {"REAL*(6)X", {}},
      {"LOGICAL*12A", {at1(" LOGICAL LENGTH NOT EQUAL TO 1, 2, OR 4")}},
      {"COMPLEX*12Z", {}},
      {"BYTEA/1/,B/2", {}},
      {"CHARACTERA,B", {}},
      {"CHARACTER(8)G", {at1(" LENGTH SPECIFICATION ERROR OR IT EXCEEDS 7 DIGITS")}},
      {"DOUBLEPRECISIONX*8", {at1(" ASTERISK IS ILLEGAL IN THIS STATEMENT")}},
  };
  for (auto &c : cases) {
    freshRow();
    LOGIC.LINCL = true;
    run(c.text);
    LOGIC.LINCL = false;
    EXPECT_EQ(messages(), c.messages) << c.text;
    EXPECT_TRUE(integers().empty()) << c.text;
    EXPECT_TRUE(occurrences().empty()) << c.text;
    EXPECT_FALSE(allEntries().empty()) << c.text;
  }
}
