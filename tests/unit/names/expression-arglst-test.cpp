// EXPR's hand-over of function references to the argument-list analysis, observed through what
// the analysis does: it records the name it finds at WERK.JA (a second occurrence of it besides
// EXPR's own), reports a list that does not end at the position it is given, and, as a use of
// the name, leaves the unit's definition record alone.
#include <string>
#include <vector>

#include "names/names.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;

namespace {
class ExpressionLists : public AnalysisTest {
protected:
  void scan(const std::string &text) {
    statement(text);
    // A dummy count no definition-mode analysis of this statement would leave.
    putI32(CHECK.CDEF, Field{53, 56}, 77);
    EXPR(1, static_cast<int>(text.size()), false, STATE.CSTMT.all());
  }
  int occurrencesOf(const std::string &name) {
    int n = 0;
    for (auto &r : occurrences())
      n += r.name == name;
    return n;
  }
};
} // namespace

TEST_F(ExpressionLists, FunctionReferenceGetsItsListUpToTheClosingParenthesis) {
  scan("X=F(A,B)");
  // The analysis recorded F from position 3 and found its list closed at position 8.
  EXPECT_EQ(occurrencesOf("F"), 2);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(getI32(CHECK.CDEF, Field{53, 56}), 77); // use mode
  EXPECT_FALSE(LOGIC.LCALL);
  EXPECT_EQ(entries("A").size(), 1u);
  EXPECT_EQ(entries("B").size(), 1u);
}

TEST_F(ExpressionLists, WhichReferencesReachTheAnalysis) {
  struct {
    const char *text;
    const char *name; // each name the analysis receives is recorded twice
    int occurrences;
    std::vector<std::string> messages;
  } cases[] = {
      {"X=C(1:3)//F(Y)", "F", 1, {}}, // the ":" ends the pass
      {"X=F()", "F", 1, {}},
      // Nested: each name with its own list. G is also an argument of F: its third occurrence.
      // Seen there before EXPR records it, G(1) is a subscripted name that nothing declares.
      {"X=F(G(1),2)",
       "F",
       2,
       {" ISN:     1 VARIABLE IS NOT DIMENSIONED: G" + std::string(31, ' ')}},
      {"X=F(G(1),2)",
       "G",
       3,
       {" ISN:     1 VARIABLE IS NOT DIMENSIONED: G" + std::string(31, ' ')}},
      {"X=SIN(Y)+COS(Z)", "SIN", 2, {}},
      {"X=SIN(Y)+COS(Z)", "COS", 2, {}},
      {"X=F(A", "F", 1, {}}, // the list never closes
      // A unit's first name is a new name like any other: not a reference, so the message.
      {"SIN=1.0",
       "SIN",
       1,
       {" ISN:     1 INTRINSIC FUNCTION NAME USED AS A VARIABLE: SIN" + std::string(29, ' ')}},
  };
  for (auto &c : cases) {
    freshRow();
    scan(c.text);
    EXPECT_EQ(occurrencesOf(c.name), c.occurrences) << c.text << " " << c.name;
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

TEST_F(ExpressionLists, IntrinsicReferencesReachTheAnalysisWithTheirPositions) {
  scan("X=DSQRT(Y)+IABS(K)");
  EXPECT_EQ(occurrencesOf("DSQRT"), 2);
  EXPECT_EQ(occurrencesOf("IABS"), 2);
  EXPECT_TRUE(messages().empty());
}

// A name written without a "(" directly after it has no argument list: the next "(" belongs to
// another name. Inside FUNCTION F, F so written is the function's value; in any unit a function
// or intrinsic name so written is passed or compared, not called.
TEST_F(ExpressionLists, ANameWithoutItsOwnParenthesisIsNoCall) {
  struct {
    const char *unit; // a FUNCTION unit of that name; F is a function of the pre-pass
    const char *text;
    const char *name;
    int occurrences; // of the name, written by the scan and the analyses it calls (an
                     // illegal name is reported, not written)
    std::vector<std::string> messages;
  } cases[] = {
      {"F", "F=X+Z(1)", "F", 1, {}},
      {"F", "F=X+Z(1)", "Z", 2, {}},
      {"F", "F=X+Z(1)", "F=X+Z", 0, {}},
      {"F", "Y=F*G(2)", "F", 1, {}},
      // Directly followed by "(", it is a reference of the function itself.
      {"F", "Y=F(2)+Z(1)", "F", 2, {}},
      // In another unit, F without a list of its own is no call either.
      {"G", "Y=F+Z(1)", "F", 1, {}},
      {"G", "Y=F+Z(1)", "F+Z", 0, {}},
      // An intrinsic name compared, then an array element: no call of "DMIN1.GT.ZERO.AND.Z".
      {"G", "X=DMIN1\xCDZERO\xCDZ(1)", "DMIN1", 1, {}},
      {"G", "X=DMIN1\xCDZERO\xCDZ(1)", "Z", 2, {}},
  };
  for (auto &c : cases) {
    freshRow();
    putSubprogram("F", USAGE::UFUNC);
    LOGIC.LTEST = true;
    PDATA.CPGNME.assign(c.unit);
    KOUNT.IPGNME = 1;
    record(c.unit, "R4", USAGE::UFUNC | USAGE::UOWNSRC); // the FUNCTION statement's own occurrence
    const int before = occurrencesOf(c.name);
    scan(c.text);
    EXPECT_EQ(occurrencesOf(c.name) - before, c.occurrences)
        << c.unit << ": " << c.text << " " << c.name;
    EXPECT_EQ(messages(), c.messages) << c.unit << ": " << c.text;
  }
}
