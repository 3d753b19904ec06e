// IF, ELSE IF and ELSE: each form of IF with its result, the labels of an arithmetic IF, the
// condition's names and constants, the statement a logical IF hands back, and the messages.
#include <string>
#include <utility>
#include <vector>

#include "statements/statements.hpp"
#include "tests/unit/statements/labels-fixture.hpp"

using labels_test::LabelsTest;
using Refs = std::vector<std::pair<int, int>>;
using Strings = std::vector<std::string>;

namespace {
const std::string LACKS_PARENTHESES =
    " ISN:     1 LOGICAL CONDITION OF A DO WHILE OR IF STATEMENT LACKS PARENTHESES";
const std::string LACKS_LABELS = " ISN:     1 ARITHMETIC IF LACKS THREE STATEMENT NUMBERS";
const std::string ILLEGAL = " ISN:     1 ILLEGAL CHARACTER IN IF STATEMENT: ";
} // namespace

TEST_F(LabelsTest, EachFormOfIfGivesItsResultRecordsAndMessages) {
  struct {
    const char *text;
    HandlerResult result;
    const char *after; // CSTMT(1:KB) afterwards
    Refs references;
    Strings names;
    Refs integers;
    Strings messages;
  } rows[] = {
      {"IF(X\3150)Y=1", HandlerResult::Moved, "Y=1", {}, {"X R4"}, {{0, 1}}, {}},
      {"IF(X\3150)IF(Y\3150)Z=1",
       HandlerResult::Moved,
       "IF(Y\3150)Z=1",
       {},
       {"X R4"},
       {{0, 1}},
       {}},
      {"IF(X)GOTO10", HandlerResult::Moved, "GOTO10", {}, {"X R4"}, {}, {}},
      {"IF(X)_Y=1", HandlerResult::Moved, "_Y=1", {}, {"X R4"}, {}, {}},
      {"IF(X)\317", HandlerResult::Moved, "\317", {}, {"X R4"}, {}, {}},
      {"IF(L)THEN", HandlerResult::Normal, "IF(L)THEN", {}, {"L I4"}, {}, {}},
      {"IF(((L)))THEN", HandlerResult::Normal, "IF(((L)))THEN", {}, {"L I4"}, {}, {}},
      {"IF(I-1)10,20,30",
       HandlerResult::Normal,
       "IF(I-1)10,20,30",
       {{10, 1}, {20, 1}, {30, 1}},
       {"I I4"},
       {{1, 1}},
       {}},
      {"IF(I)10,20,30,40",
       HandlerResult::Normal,
       "IF(I)10,20,30,40",
       {{10, 1}, {20, 1}, {30, 1}},
       {"I I4"},
       {},
       {}},
      {"IF(I)10,20", HandlerResult::Normal, "IF(I)10,20", {}, {"I I4"}, {}, {LACKS_LABELS}},
      {"IF(X)1,2,3,4,5", HandlerResult::Normal, "IF(X)1,2,3,4,5", {}, {"X R4"}, {}, {LACKS_LABELS}},
      {"IF(I)10+1,20,30",
       HandlerResult::Normal,
       "IF(I)10+1,20,30",
       {},
       {"I I4"},
       {{10, 1}, {1, 1}, {20, 1}, {30, 1}},
       {ILLEGAL + "I)10+"}},
      // Where no digit stands no label is recorded.
      {"IF(X)10,,30", HandlerResult::Normal, "IF(X)10,,30", {{10, 1}, {30, 1}}, {"X R4"}, {}, {}},
      // An "=" right after the condition: an array named IF, left to the assignment test.
      {"IF(I)=5", HandlerResult::Normal, "IF(I)=5", {}, {}, {}, {}},
      {"IF(X\3150", HandlerResult::Normal, "IF(X\3150", {}, {}, {}, {LACKS_PARENTHESES}},
      {"IF(", HandlerResult::Normal, "IF(", {}, {}, {}, {LACKS_PARENTHESES}},
      // The condition alone: the head is blanked and the rest meets only the assignment test.
      {"IF(X)", HandlerResult::Normal, "     ", {}, {"X R4"}, {}, {}},
      {"IF(X),Y", HandlerResult::Normal, "     ,Y", {}, {"X R4"}, {}, {}},
      {"IF()", HandlerResult::Normal, "    ", {}, {}, {}, {}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    freshRow();
    statement(row.text);
    EXPECT_EQ(STMT31(false), row.result);
    EXPECT_TRUE(LOGIC.LEXEC);
    EXPECT_EQ(text(), row.after);
    EXPECT_EQ(references(), row.references);
    EXPECT_EQ(occurrenceList(), row.names);
    EXPECT_EQ(integerList(), row.integers);
    EXPECT_EQ(messages(), row.messages);
  }
}

TEST_F(LabelsTest, AnIfWithAnEqualsSignInsideAnOpenParenthesisIsAnAssignment) {
  statement("IF(A(1)=2");
  EXPECT_EQ(STMT31(false), HandlerResult::Normal);
  EXPECT_TRUE(LOGIC.LEXEC);
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(occurrenceList().empty());
}

TEST_F(LabelsTest, IfReadsNothingOutsideTheStatement) {
  // Two hundred parentheses never closed.
  statement("IF" + std::string(200, '('));
  EXPECT_EQ(STMT31(false), HandlerResult::Normal);
  EXPECT_EQ(messages(), (Strings{LACKS_PARENTHESES}));

  // An arithmetic IF that ends the buffer: its last label is its last character.
  freshRow();
  std::string tail = ")10,20,30";
  std::string full = "IF(";
  while (full.size() + 3 + tail.size() <= static_cast<std::size_t>(CAP::STMTLEN))
    full += "1+";
  full += std::string(CAP::STMTLEN - full.size() - tail.size(), '1') + tail;
  ASSERT_EQ(full.size(), static_cast<std::size_t>(CAP::STMTLEN));
  statement(full);
  EXPECT_EQ(STMT31(false), HandlerResult::Normal);
  EXPECT_EQ(WERK.KB, CAP::STMTLEN);
  EXPECT_EQ(references(), (Refs{{10, 1}, {20, 1}, {30, 1}}));

  // The five characters of the message are the statement's own.
  freshRow();
  statement("IF(I)1-,2,3");
  STMT31(false);
  EXPECT_EQ(messages(), (Strings{ILLEGAL + "I)1-,"}));
  freshRow();
  statement("IF()1,2,3*");
  STMT31(false);
  EXPECT_EQ(messages(), (Strings{ILLEGAL + "()1,2"}));
}

TEST_F(LabelsTest, TextAfterTheConditionThatIsNoLabelIsNoArithmeticIf) {
  // A sign or an "=" first: no labels are read and nothing is reported.
  for (const char *text : {"IF(I)-,,", "IF(I)+,1", "IF(I)=,1,"}) {
    SCOPED_TRACE(text);
    freshRow();
    statement(text);
    EXPECT_EQ(STMT31(false), HandlerResult::Normal);
    EXPECT_TRUE(references().empty());
    EXPECT_TRUE(messages().empty());
  }
}

TEST_F(LabelsTest, ElseTakesEveryStatementThatBeginsWithElseButAnElseIfWithoutParenthesis) {
  struct {
    const char *text;
    bool accepted;
    Strings names;
  } rows[] = {
      {"ELSE", true, {}},
      {"ELSEIF(M)THEN", true, {"M I4"}},
      {"ELSEIF(M\3152)THEN", true, {"M I4"}},
      {"ELSEANYTHING", true, {}},
      {"ELSEX=1", true, {"ELSEX R4"}},
      {"ELSEIFX", false, {}},
      {"ELSEIF", false, {}},
      {"ELS", false, {}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    freshRow();
    statement(row.text);
    STMT19();
    EXPECT_EQ(LOGIC.LEXEC, row.accepted);
    EXPECT_EQ(occurrenceList(), row.names);
    EXPECT_TRUE(messages().empty());
  }
}

TEST_F(LabelsTest, TheConditionIsScannedWithinItsOwnEnd) {
  // The scan of the condition ends before its closing parenthesis: the names after it are not
  // the condition's, and KB is the statement's end again afterwards.
  statement("IF(X)THEN");
  const int kb = WERK.KB;
  STMT31(false);
  EXPECT_EQ(WERK.KB, kb);
  EXPECT_EQ(occurrenceList(), (Strings{"X R4"}));
}
