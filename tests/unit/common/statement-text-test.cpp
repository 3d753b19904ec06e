// Reading the statement text CSTMT(1:KB): characters, texts at a position, the next character of
// a kind, closing parentheses, the last character, and where a list item ends.
#include <string>

#include "common/statement-text.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

namespace {
class StatementText : public QaldoTest {
protected:
  // The statement text in the buffer with KB at its end; the buffer beyond it holds "#", so
  // that a reader that looks past KB is seen.
  void statement(const std::string &text) {
    STATE.CSTMT.fill('#');
    STATE.CSTMT.sub(1, static_cast<int>(text.size())).assign(text);
    WERK.KB = static_cast<int>(text.size());
  }
};
} // namespace

TEST_F(StatementText, CharactersOutsideTheStatementAreBlanks) {
  statement("GOTO10");
  EXPECT_EQ(stmt::at(1), 'G');
  EXPECT_EQ(stmt::at(6), '0');
  EXPECT_EQ(stmt::at(7), ' ');
  EXPECT_EQ(stmt::at(0), ' ');
  EXPECT_EQ(stmt::at(-3), ' ');
}

TEST_F(StatementText, TextAtAPosition) {
  statement("ENDDO");
  struct {
    int p;
    const char *text;
    bool holds;
  } cases[] =
      {
          {1, "END", true},     {4, "DO", true},  {1, "ENDDO", true},
          {1, "ENDDOX", false}, {3, "DO", false}, {6, "", true},
          {6, "#", false},      {0, "E", false},  {4, "DO ", true}, // the blank beyond KB
      };
  for (auto &c : cases)
    EXPECT_EQ(stmt::textAt(c.p, c.text), c.holds) << c.p << " " << c.text;
}

TEST_F(StatementText, NextCharacterOfAKind) {
  statement("A(1,2)=B,C");
  EXPECT_EQ(stmt::find(',', 1), 4);
  EXPECT_EQ(stmt::find(',', 5), 9);
  EXPECT_EQ(stmt::find(',', 10), 0);
  EXPECT_EQ(stmt::find('A', -5), 1); // a start before the text starts at its first character
  EXPECT_EQ(stmt::find('#', 1), 0);  // nothing beyond KB is found
}

TEST_F(StatementText, ClosingParenthesis) {
  struct {
    const char *text;
    int open;
    int close;
  } cases[] = {
      {"IF(A)X=1", 3, 5}, {"IF((A+B)*C.GT.(D))Y=2", 3, 18}, {"IF((A+B)*C.GT.(D))Y=2", 4, 8},
      {"IF(A(1)", 3, 0}, // unbalanced up to KB
      {"F(X)", 2, 4},
  };
  for (auto &c : cases) {
    statement(c.text);
    EXPECT_EQ(stmt::closing(c.open), c.close) << c.text << " at " << c.open;
  }
}

TEST_F(StatementText, LastCharacterOfTheText) {
  statement("WHILE(A)DO  ");
  EXPECT_EQ(stmt::lastText(), 10);
  statement("");
  EXPECT_EQ(stmt::lastText(), 0);
}

TEST_F(StatementText, ListItemEndsAtACommaOutsideParenthesesAndSlashPairs) {
  struct {
    const char *name;
    const char *text;
    int from;
    int end;
  } cases[] = {
      {"a plain list", "A,B,C", 1, 2},
      {"the next item", "A,B,C", 3, 4},
      {"the last item runs to the end", "A,B,C", 5, 6},
      {"a comma inside parentheses", "A(1,2),B", 1, 7},
      {"nested parentheses", "A(B(1,2),3),C", 1, 12},
      {"a COMMON block name between slashes", "/C/X,Y", 1, 5},
      {"a DATA value list between slashes", "B/1,2/,C/3/", 1, 7},
      {"the item after a value list", "A,B/1,2/,C/3/", 3, 9},
      {"slashes inside parentheses never count", "X(A/B,C),D", 1, 9},
      {"a slash inside parentheses does not open a pair", "X(A/B),C/1,2/", 1, 7},
      {"an assumed length", "C*(*),D", 1, 6},
      {"a slash pair that never closes", "/A,B", 1, 5},
      {"an EQUIVALENCE group", "(A,B(2)),(C,D)", 1, 9},
  };
  for (auto &c : cases) {
    statement(c.text);
    EXPECT_EQ(stmt::itemEnd(c.from), c.end) << c.name;
  }
}

TEST_F(StatementText, ListItemDoesNotReadPastTheStatement) {
  statement("A,B");
  WERK.KB = 1; // the statement is "A"; the comma beyond it does not end the item
  EXPECT_EQ(stmt::itemEnd(1), 2);
}
