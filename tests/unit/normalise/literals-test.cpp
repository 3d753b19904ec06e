// Literal extraction: delimiters and doubled delimiters, radix letters, the length limits, the
// balance check and what an unterminated literal leaves, the "!" before the first delimiter,
// INCLUDE files and bracketed text.
#include "normalise/normalise.hpp"
#include "tests/unit/normalise/normalise-fixture.hpp"

using normalise_test::Literal;
using normalise_test::NormaliserTest;
using Lines = std::vector<std::string>;
using Lits = std::vector<Literal>;

namespace {
class Literals : public NormaliserTest {};
const std::string UNBALANCED = " ISN:     1 LITERAL LACKS BALANCED ' OR \"";
} // namespace

// Positions are columns of the statement as loaded: X stands in column 7, so the literal of X =
// 'It''s' starts at 11. A radix letter belongs to its literal, in front or behind, and is stored
// as a capital, while the characters between the delimiters keep their case: z'ff' becomes Z'ff'.
// In a CALL the position is 0.
TEST_F(Literals, DelimitersAndRadixLetters) {
  struct {
    const char *record;
    const char *compact;
    Lits literals;
  } cases[] = {
      {"      X = 'It''s'", "X=<CF>", {{"'It''s'", 7, 1, 11}}},
      {"      X = \"A\"\"B\" // \"C\"",
       "X=<CF>//<CF>",
       {{"\"A\"\"B\"", 6, 1, 11}, {"\"C\"", 3, 1, 21}}},
      {"      X = X'1F' + '7'O + 'FF'z",
       "X=<CF>+<CF>+<CF>",
       {{"X'1F'", 5, 1, 11}, {"'7'O", 4, 1, 19}, {"'FF'Z", 5, 1, 26}}},
      {"      X = b'101' + z'ff'", "X=<CF>+<CF>", {{"B'101'", 6, 1, 11}, {"Z'ff'", 5, 1, 20}}},
      {"      X = \"DON'T\"", "X=<CF>", {{"\"DON'T\"", 7, 1, 11}}},
      {"      X = 'A\"B'", "X=<CF>", {{"'A\"B'", 5, 1, 11}}},
      {"      X = ''", "X=<CF>", {{"''", 3, 1, 11}}},
      {"      X = 'A B  C'", "X=<CF>", {{"'A B  C'", 8, 1, 11}}},
      {"      X = '.EQ. ! ('", "X=<CF>", {{"'.EQ. ! ('", 10, 1, 11}}},
      {"      CALL S('A', 'B')", "CALLS(<CF>,<CF>)", {{"'A'", 3, 1, 0}, {"'B'", 3, 1, 0}}},
      {"      Y = F('A')", "Y=F(<CF>)", {{"'A'", 3, 1, 13}}},
      {"      PRINT *, 'A', 'B''', \"C\"",
       "PRINT*,<CF>,<CF>,<CF>",
       {{"'A'", 3, 1, 16}, {"'B'''", 5, 1, 21}, {"\"C\"", 3, 1, 28}}},
  };
  for (auto &c : cases) {
    freshRow();
    KOUNT.ISN = 1;
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
    EXPECT_EQ(literals(), c.literals) << c.record;
    EXPECT_EQ(CHECK.ILITCT, static_cast<int>(c.literals.size())) << c.record;
    EXPECT_TRUE(messages().empty()) << c.record;
  }
}

// The text is just the two delimiters and the record's padding, yet the length is 3. Both words
// are stored with 128 added: 3 + 128 = 131 for the length and 1 + 128 = 129 for the ISN.
TEST_F(Literals, EmptyLiteralIsStoredWithLengthThree) {
  load({"      X = ''"});
  normalise();
  char rec[92];
  ASSERT_EQ(platform::readDirect(9, 1, rec), 0);
  EXPECT_EQ(std::string(rec, 4), "''  ");
  EXPECT_EQ(getI32(rec, 81), 131);
  EXPECT_EQ(getI32(rec, 85), 129);
}

TEST_F(Literals, LongLiteralIsCutAt80) {
  // 98 letters and two delimiters make 100 characters, so the 80 that are kept are the opening
  // delimiter and 79 letters, with no closing one. The text also runs over into a continuation
  // record and is still taken as one literal.
  const std::string lit = "'" + std::string(98, 'A') + "'";
  loadText("X = " + lit);
  EXPECT_EQ(normalise(), "X=<CF>");
  EXPECT_EQ(literals(), (Lits{{lit.substr(0, 80), 80, 1, 11}}));
  char rec[92];
  ASSERT_EQ(platform::readDirect(9, 1, rec), 0);
  // The length word holds the cut length, 80 + 128 = 208.
  EXPECT_EQ(getI32(rec, 81), 208);
}

TEST_F(Literals, RecordsNumberOnFromEarlierStatements) {
  load({"      X = 'A'"});
  normalise();
  KOUNT.ISN = 2;
  load({"      Y = 'B' // 'C'"});
  normalise();
  EXPECT_EQ(literals(), (Lits{{"'A'", 3, 1, 11}, {"'B'", 3, 2, 11}, {"'C'", 3, 2, 18}}));
  EXPECT_EQ(KOUNT.ILIT, 3);
  EXPECT_EQ(KOUNT.IREC9, 3);
  // This count starts again with each statement, while ILIT and IREC9 run on.
  EXPECT_EQ(CHECK.ILITCT, 2);
}

// One quotation mark is an odd count, so the message comes although a literal is taken. The mark
// stands in column 14 and 1777 in 15 to 18; the slash in 19 is left in the statement.
TEST_F(Literals, QuotationMarkLiteralEndedByAFinalSlash) {
  load({"      DATA I/\"1777/"});
  EXPECT_EQ(normalise(), "DATAI/<CF>/");
  EXPECT_EQ(literals(), (Lits{{"\"1777", 5, 1, 14}}));
  EXPECT_EQ(messages(), Lines{UNBALANCED});
}

// The text is read up to KB, so a result equal to the short record also shows that KB has come
// down from 72 to the last character.
TEST_F(Literals, UnterminatedLiteralAbandonsTheNormalisation) {
  struct {
    const char *record;
    bool include;
    Lines messages;
  } cases[] = {
      {"      X = 'ABC", false, {UNBALANCED}},
      {"      X = \"ABC", false, {UNBALANCED}},
      {"      X = 'ABC", true, {}},
      {"      X = A .EQ. 'B", false, {UNBALANCED}},
  };
  for (auto &c : cases) {
    freshRow();
    LOGIC.LINCL = c.include;
    load({c.record});
    // The statement keeps its blanks, its label field and its dotted operators.
    EXPECT_EQ(normalise(), c.record) << c.record;
    EXPECT_TRUE(literals().empty()) << c.record;
    EXPECT_EQ(CHECK.ILITCT, 0) << c.record;
    EXPECT_EQ(messages(), c.messages) << c.record;
  }
}

TEST_F(Literals, LiteralsTakenBeforeAnUnterminatedOneStayTaken) {
  load({"      X = 'A' // 'B"});
  // The marker takes the first column of 'A' and blanks fill the other two, so with the blank
  // already there three stand before the "//" and later text keeps its columns.
  EXPECT_EQ(normalise(), "      X = <CF>   // 'B");
  EXPECT_EQ(literals(), (Lits{{"'A'", 3, 1, 11}}));
  EXPECT_EQ(messages(), Lines{UNBALANCED});
  // Balanced counts, but the last literal is still open at the end: given up the same way,
  // without a message.
  KOUNT.ISN = 2;
  load({"      X = \"'\" // 'A"});
  EXPECT_EQ(normalise(), "      X = <CF>   // 'A");
  EXPECT_EQ(literals(), (Lits{{"'A'", 3, 1, 11}, {"\"'\"", 3, 2, 11}}));
  // The messages of both statements are in this list, so the single line is the one from the
  // first.
  EXPECT_EQ(messages(), Lines{UNBALANCED});
}

TEST_F(Literals, CommentMarkBeforeTheFirstDelimiter) {
  // The comment goes; the literal on the continuation record is not taken out, and the odd
  // apostrophe count draws no message.
  load({"      X = Y ! NOTE", "     1 // 'A'"});
  EXPECT_EQ(normalise(), "X=Y//'A'");
  EXPECT_TRUE(literals().empty());
  load({"      X = Y ! NOTE", "     1 // 'A"});
  EXPECT_EQ(normalise(), "X=Y//'A");
  EXPECT_TRUE(messages().empty());
}

TEST_F(Literals, IncludeFilesCountButWriteNoRecord) {
  LOGIC.LINCL = true;
  load({"      X = 'A' // 'B'"});
  EXPECT_EQ(normalise(), "X=<CF>//<CF>");
  EXPECT_EQ(CHECK.ILITCT, 2);
  EXPECT_EQ(KOUNT.ILIT, 0);
  EXPECT_EQ(KOUNT.IREC9, 0);
  EXPECT_TRUE(literals().empty());
  // The record of the literal taken last is still built.
  EXPECT_EQ(std::string(WERK.CLITWK.view(1, 3)), "'B'");
}

// More than the bracketed text can go: between two groups the ", B" is lost as well, and in A
// [Q](B,C) the "(B" goes too, which leaves a lone ")" and draws the message.
TEST_F(Literals, BracketedText) {
  struct {
    const char *record;
    const char *compact;
    Lines messages;
  } cases[] = {
      {"      REAL A [Q], B", "REALA,B", {}},
      {"      REAL A [Q], B [R]", "REALA", {}},
      {"      REAL A [Q](B,C)", "REALA,C)", {" ISN:     1 UNBALANCED PARENTHESES"}},
      {"      REAL A [Q](:), B", "REALA(:),B", {}},
      // After the statement's last literal a group stays, unless it follows a "//".
      {"      X = 'A' // B [Q]", "X=<CF>//B[Q]", {}},
      {"      X = 'A' // [Q] B", "X=<CF>//B", {}},
  };
  for (auto &c : cases) {
    // Each case compares the whole message list, so nothing may remain from the case before.
    freshRow();
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
    EXPECT_EQ(messages(), c.messages) << c.record;
  }
}
