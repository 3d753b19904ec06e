// DO, DO WHILE and WHILE: the loop-end label, the DO variable, each kind of bound, the loop
// condition, the statement a WHILE governs, and the messages.
#include <string>
#include <utility>
#include <vector>

#include "statements/statements.hpp"
#include "tests/unit/statements/labels-fixture.hpp"

using labels_test::LabelsTest;
using Refs = std::vector<std::pair<int, int>>;
using Reals = std::vector<std::pair<double, int>>;
using Strings = std::vector<std::string>;

namespace {
const std::string NOT_FORTRAN = " ISN:     1 NOT A FORTRAN STATEMENT";
// Unlike the message above, this one has no blank between the statement number and its text; the
// comparison is exact.
const std::string UNBALANCED = " ISN:     1UNBALANCED PARENTHESES";
} // namespace

// The label is split off at the first non-digit, so DO10E5=1,2 has label 10 and the real variable
// E5. A signed constant standing alone as a bound is recorded with its sign, -5 in DO10I=-5,5. In
// -K+1,M+1 the constant 1 is expected once, though both bounds contain it.
TEST_F(LabelsTest, DoRecordsItsLabelVariableAndBoundsByTheKindOfEachBound) {
  // Rejected forms differ in what they leave: DO10WHILE(X has written label 10 before the message,
  // but its condition is not scanned and X is absent. In the texts an octal escape ends after
  // three digits, so "\3150" is the character \315 followed by the digit 0, which is the constant
  // 0 expected there.
  struct {
    const char *text;
    Refs references;
    Strings names;
    Refs integers;
    Reals realConstants;
    Strings messages;
  } rows[] = {
      {"DO10I=1,10", {{10, 1}}, {"I I4"}, {{1, 1}, {10, 1}}, {}, {}},
      {"DOI=1,N,2", {}, {"I I4", "N I4"}, {{1, 1}, {2, 1}}, {}, {}},
      // No comma, or three, after the "=": an assignment to a name beginning with DO.
      {"DO10I=1.5", {}, {"DO10I R4"}, {}, {{1.5, 1}}, {}},
      {"DO10I=1,2,3,4", {}, {"DO10I R4"}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {}, {}},
      // A bound of more than one constant is scanned whole.
      {"DO10I=2*N,M", {{10, 1}}, {"I I4", "N I4", "M I4"}, {{2, 1}}, {}, {}},
      {"DO10I=2*3,4", {{10, 1}}, {"I I4"}, {{2, 1}, {3, 1}, {4, 1}}, {}, {}},
      {"DO10I=-K+1,M+1", {{10, 1}}, {"I I4", "K I4", "M I4"}, {{1, 1}}, {}, {}},
      {"DO10I=-5,5", {{10, 1}}, {"I I4"}, {{-5, 1}, {5, 1}}, {}, {}},
      {"DO10I=1,N,-1", {{10, 1}}, {"I I4", "N I4"}, {{1, 1}, {-1, 1}}, {}, {}},
      {"DO10I=J,K", {{10, 1}}, {"I I4", "J I4", "K I4"}, {}, {}, {}},
      {"DO10X=1.5,2", {{10, 1}}, {"X R4"}, {{2, 1}}, {{1.5, 1}}, {}},
      // The label is the digits at its place; a comma after it is passed over.
      {"DO10E5=1,2", {{10, 1}}, {"E5 R4"}, {{1, 1}, {2, 1}}, {}, {}},
      {"DO10,I=1,N", {{10, 1}}, {"I I4", "N I4"}, {{1, 1}}, {}, {}},
      {"DO10WHILE(X\3150)", {{10, 1}}, {"X R4"}, {{0, 1}}, {}, {}},
      {"DOWHILE(I\315N)", {}, {"I I4", "N I4"}, {}, {}, {}},
      {"DOWHILE(X)Y", {}, {}, {}, {}, {NOT_FORTRAN}},
      {"DO10WHILE(X", {{10, 1}}, {}, {}, {}, {NOT_FORTRAN}},
      {"DOWHILEX", {}, {}, {}, {}, {NOT_FORTRAN}},
      {"DO10WHILEX", {{10, 1}}, {}, {}, {}, {NOT_FORTRAN}},
      {"DO10", {{10, 1}}, {}, {}, {}, {NOT_FORTRAN}},
      {"DOX", {}, {}, {}, {}, {NOT_FORTRAN}},
      {"DO10I=1,2=3", {}, {}, {}, {}, {NOT_FORTRAN}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    freshRow();
    statement(row.text);
    const int kb = WERK.KB;
    // Preset so that each row, including those that end in a message, proves that the handler
    // clears it.
    LOGIC.LFORCE = true;
    STMT16();
    EXPECT_TRUE(LOGIC.LEXEC);
    EXPECT_FALSE(LOGIC.LFORCE);
    EXPECT_EQ(WERK.KB, kb);
    EXPECT_EQ(references(), row.references);
    EXPECT_EQ(occurrenceList(), row.names);
    EXPECT_EQ(integerList(), row.integers);
    EXPECT_EQ(realList(), row.realConstants);
    EXPECT_EQ(messages(), row.messages);
  }
}

TEST_F(LabelsTest, DoSurvivesLabelsAndBoundsItCannotRead) {
  // Unfinished or unbalanced texts, for which the test fixes just two things: the statement counts
  // as taken and its length is restored. What gets recorded is left open.
  const char *rows[] = {
      "DO=",        "DO=,", "DO10I=",    "DO10I=,", "DO10I=1,", "DO12345678901I=1,2",
      "DO10I=(1,2", "DO(",  "DO10I=1,2)"};
  for (const char *text : rows) {
    SCOPED_TRACE(text);
    freshRow();
    statement(text);
    const int kb = WERK.KB;
    STMT16();
    EXPECT_TRUE(LOGIC.LEXEC);
    EXPECT_EQ(WERK.KB, kb);
  }
}

TEST_F(LabelsTest, ALabelOfMoreDigitsThanAnIntegerHoldsIsStillOneReference) {
  statement("DO12345678901I=1,2");
  STMT16();
  ASSERT_EQ(references().size(), 1u);
  // 12345678901 does not fit a 32-bit integer, so no exact value is demanded. It must lie above
  // 99999, the largest five-digit label, and so cannot be mistaken for a real one.
  EXPECT_GT(references()[0].first, 99999);
  EXPECT_EQ(occurrenceList(), (Strings{"I I4"}));
}

TEST_F(LabelsTest, WhileScansItsConditionAndHandsBackWhatItGoverns) {
  // Unbalanced parentheses are reported before any scan, so the names are empty and the text is
  // unchanged, yet the statement is accepted.
  struct {
    const char *text;
    HandlerResult result;
    bool accepted;
    const char *after; // CSTMT(1:KB) afterwards
    Strings names;
    Strings messages;
  } rows[] = {
      {"WHILE(I\315N)DO", HandlerResult::Normal, true, "WHILE(I\315N)", {"I I4", "N I4"}, {}},
      {"WHILE(I\315N)I=I+1", HandlerResult::Moved, true, "I=I+1", {"I I4", "N I4"}, {}},
      {"WHILE(X)", HandlerResult::Normal, true, "WHILE(X)", {"X R4"}, {}},
      {"WHILE((X))DO", HandlerResult::Normal, true, "WHILE((X))", {"X R4"}, {}},
      {"WHILE(I\315N", HandlerResult::Normal, true, "WHILE(I\315N", {}, {UNBALANCED}},
      {"WHILE(((", HandlerResult::Normal, true, "WHILE(((", {}, {UNBALANCED}},
      // An "=" after the condition: the assignment test scans the statement, once.
      {"WHILE(I)=3", HandlerResult::Normal, true, "WHILE(I)=3", {}, {}},
      // Not followed by "(": left to the assignment test and the driver's message.
      {"WHILEX=1", HandlerResult::Normal, false, "WHILEX=1", {}, {}},
      {"WHILEX", HandlerResult::Normal, false, "WHILEX", {}, {}},
      {"WHILE", HandlerResult::Normal, false, "WHILE", {}, {}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    freshRow();
    statement(row.text);
    EXPECT_EQ(STMT59(), row.result);
    EXPECT_EQ(LOGIC.LEXEC, row.accepted);
    EXPECT_EQ(text(), row.after);
    EXPECT_EQ(occurrenceList(), row.names);
    EXPECT_EQ(messages(), row.messages);
  }
}

TEST_F(LabelsTest, WhileWithAnEqualsSignInsideItsParenthesesIsScannedAsAnAssignment) {
  statement("WHILE(I=2)");
  EXPECT_EQ(STMT59(), HandlerResult::Normal);
  EXPECT_TRUE(LOGIC.LEXEC);
  EXPECT_FALSE(occurrenceList().empty());
  EXPECT_EQ(integerList(), (Refs{{2, 1}}));
}

TEST_F(LabelsTest, AMovedStatementLeavesNoTextBehindIt) {
  statement("WHILE(K\3150)K=K-2");
  // The old length, 15, must be saved before the move sets KB to 5. The ten columns behind K=K-2
  // have to be blank, or remains of the condition would follow the shorter statement.
  const int kb = WERK.KB;
  ASSERT_EQ(STMT59(), HandlerResult::Moved);
  EXPECT_EQ(WERK.KB, 5);
  EXPECT_EQ(STATE.CSTMT.view(1, kb),
            std::string("K=K-2") + std::string(static_cast<std::size_t>(kb - 5), ' '));
}
