// EXPR's hand-over of function references to the argument-list analysis, observed through the
// calls the stand-in analysis records.
#include <string>

#include "lists/stand-in-arglst.hpp"
#include "names/names.hpp"
#include "tests/unit/names/names-fixture.hpp"

using names_test::NamesTest;

namespace {
class ExpressionLists : public NamesTest {
protected:
  void scan(const std::string &text) {
    statement(text);
    EXPR(1, static_cast<int>(text.size()), false, STATE.CSTMT.all());
  }
};
} // namespace

TEST_F(ExpressionLists, FunctionReferenceGetsItsListUpToTheClosingParenthesis) {
  scan("X=F(A,B)");
  ASSERT_EQ(stand_in::arglstCalls(), 1);
  const stand_in::ArglstCall &c = stand_in::arglstCall(1);
  EXPECT_EQ(c.kind, ListKind::FunctionRef);
  EXPECT_EQ(c.JA, 3);
  EXPECT_EQ(c.KBB, 8);
  EXPECT_TRUE(c.LCALL);
  EXPECT_EQ(c.CTYPED.view(), "R4      ");
  EXPECT_FALSE(LOGIC.LCALL);
  EXPECT_EQ(entries("A").size(), 1u);
  EXPECT_EQ(entries("B").size(), 1u);
}

TEST_F(ExpressionLists, WhichReferencesReachTheAnalysis) {
  struct {
    const char *text;
    int calls;
    int ja, kbb; // of the first call
  } cases[] = {
      {"X=C(1:3)//F(Y)", 0, 0, 0}, // the ":" ends the pass
      {"X=F()", 0, 0, 0},
      {"X=F(G(1),2)", 2, 3, 11},   // nested: each name with its own list
      {"X=SIN(Y)+COS(Z)", 2, 3, 8},
      {"X=F(A", 0, 0, 0},          // the list never closes
      {"SIN=1.0", 0, 0, 0},
  };
  for (auto &c : cases) {
    SetUp();
    scan(c.text);
    EXPECT_EQ(stand_in::arglstCalls(), c.calls) << c.text;
    if (c.calls > 0) {
      EXPECT_EQ(stand_in::arglstCall(1).JA, c.ja) << c.text;
      EXPECT_EQ(stand_in::arglstCall(1).KBB, c.kbb) << c.text;
    }
    TearDown();
  }
}

TEST_F(ExpressionLists, IntrinsicReferencePassesItsResultType) {
  scan("X=DSQRT(Y)+IABS(K)");
  ASSERT_EQ(stand_in::arglstCalls(), 2);
  EXPECT_EQ(stand_in::arglstCall(1).CTYPED.view(), "D8      ");
  EXPECT_EQ(stand_in::arglstCall(2).CTYPED.view(), "I?      ");
  EXPECT_EQ(stand_in::arglstCall(2).JA, 12);
}
