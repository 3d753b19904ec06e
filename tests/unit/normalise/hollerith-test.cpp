// Hollerith constants: which fields are recognised, how SAPOSH rewrites them, the 255 limit
// and the FORMAT messages.
#include "normalise/steps-internal.hpp"
#include "tests/unit/normalise/normalise-fixture.hpp"

using normalise_test::Literal;
using normalise_test::NormaliserTest;
using Lines = std::vector<std::string>;

namespace {
class Hollerith : public NormaliserTest {};

// Keeps only the texts, so a table row can list its literals as plain strings; tests that care
// about the recorded length read it from the Literal itself.
std::vector<std::string> texts(const std::vector<Literal> &lits) {
  std::vector<std::string> out;
  for (auto &l : lits)
    out.push_back(l.text);
  return out;
}
} // namespace

// The count alone decides where a field ends, so commas, slashes and parentheses inside it are
// text: 2H)),I5 takes both parentheses. An apostrophe in the field is doubled in the literal, and
// a field that runs past the end of the statement is filled with blanks, as 5HAB shows. The blank
// after the equals sign in X = 3HABC matters: the next test has X=3HABC, which stays as written.
TEST_F(Hollerith, RecognisedFieldsBecomeLiterals) {
  struct {
    const char *record;
    const char *compact;
    Lines literals;
  } cases[] = {
      {"  100 FORMAT(5HHELLO,I5)", "FORMAT(<CF>,I5)", {"'HELLO'"}},
      {"  100 FORMAT(1X,5HHELLO/1X)", "FORMAT(1X,<CF>/1X)", {"'HELLO'"}},
      {"  100 FORMAT(10HABCDEFGHIJ,I5)", "FORMAT(<CF>,I5)", {"'ABCDEFGHIJ'"}},
      {"  100 FORMAT(3HA'B,I5)", "FORMAT(<CF>,I5)", {"'A''B'"}},
      {"  100 FORMAT(9HABCDEFG'H,I5)", "FORMAT(<CF>,I5)", {"'ABCDEFG''H'"}},
      {"  100 FORMAT(I5,1H,)", "FORMAT(I5,<CF>)", {"','"}},
      {"  100 FORMAT(1H/,I5)", "FORMAT(<CF>,I5)", {"'/'"}},
      {"  100 FORMAT(2H)),I5)", "FORMAT(<CF>,I5)", {"'))'"}},
      {"  100 FORMAT('ABC',5HWORLD)", "FORMAT(<CF>,<CF>)", {"'ABC'", "'WORLD'"}},
      {"      X = 3HABC", "X=<CF>", {"'ABC'"}},
      {"      X = 3habc", "X=<CF>", {"'abc'"}},
      {"      X = 5HAB", "X=<CF>", {"'AB   '"}},
      {"      X = 2H',", "X=<CF>", {"''','"}},
      {"      CALL S(A,2HAB)", "CALLS(A,<CF>)", {"'AB'"}},
      {"      X = Y*2HAB", "X=Y*<CF>", {"'AB'"}},
      {"      INTEGER C/4HABCD/", "INTEGERC/<CF>/", {"'ABCD'"}},
      {"      CALL S('X', 2HAB, 'Y')", "CALLS(<CF>,<CF>,<CF>)", {"'X'", "'AB'", "'Y'"}},
      {"      CALL S(1HA, 1HB, 1HC)", "CALLS(<CF>,<CF>,<CF>)", {"'A'", "'B'", "'C'"}},
  };
  for (auto &c : cases) {
    freshRow();
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
    EXPECT_EQ(texts(literals()), c.literals) << c.record;
    EXPECT_TRUE(messages().empty()) << c.record;
  }
}

// Being left alone is silent: no row here draws a message. Such a field also keeps its letters as
// written, so 1hA and 2hab stay small while the names around them become capitals. Compare Y*2HAB
// above, which is recognised, with REAL*8HVAR here: an asterisk before the count is not enough on
// its own.
TEST_F(Hollerith, FieldsLeftAsWritten) {
  struct {
    const char *record;
    const char *compact;
    Lines literals;
  } cases[] = {
      {"      X=3HABC", "X=3HABC", {}},     // "=" before the count
      {"      X = A2HBC", "X=A2HBC", {}},   // a letter before the count
      {"      X = Y+2HAB", "X=Y+2HAB", {}}, // "+" before the count
      {"      X = (A)3HABC", "X=(A)3HABC", {}},
      {"      X = .3HABC", "X=.3HABC", {}},
      {"      X = 0HABC", "X=0HABC", {}}, // a letter after the empty field
      {"      DATA H4/1/", "DATAH4/1/", {}},
      {"      INTEGER*4 H2", "INTEGER*4H2", {}},
      {"      CHARACTER*8 C/8HABCDEFGH/", "CHARACTER*8C/8HABCDEFGH/", {}},
      {"      REAL*8HVAR", "REAL*8HVAR", {}},
      {"      real*8 h/1hA/", "REAL*8H/1hA/", {}},
      // An H inside the first literal ends the recognition.
      {"  100 FORMAT('HELLO',5HWORLD)", "FORMAT(<CF>,5HWORLD)", {"'HELLO'"}},
      // In DATA an H between two delimiters before the last slash stays.
      {"      DATA A/'X', 2HAB, 'Y'/", "DATAA/<CF>,2HAB,<CF>/", {"'X'", "'Y'"}},
      {"   10 data a/'x', 2hab, 'y'/", "DATAA/<CF>,2hab,<CF>/", {"'x'", "'y'"}},
      // After a "*" a literal earlier in the statement keeps the count as it is.
      {"      X = 'A'//Y*2HAB", "X=<CF>//Y*2HAB", {"'A'"}},
  };
  for (auto &c : cases) {
    freshRow();
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
    EXPECT_EQ(texts(literals()), c.literals) << c.record;
    EXPECT_TRUE(messages().empty()) << c.record;
  }
}

TEST_F(Hollerith, FieldRunningIntoTheNextItemOfAFormat) {
  load({"  100 FORMAT(5HHELLOI5)"});
  EXPECT_EQ(normalise(), "FORMAT(<CF>I5)");
  EXPECT_EQ(texts(literals()), Lines{"'HELLO'"});
  // The FORMAT check then finds the constant followed by I5 without a comma.
  EXPECT_EQ(messages(), (Lines{" ISN:     1 FORMAT HAS AN ILLEGAL CHARACTER: ELLOI5)  ",
                               " ISN:     1 FORMAT IS MISSING A COMMA: AT(\xCFI5)  "}));
}

TEST_F(Hollerith, CountAbove255) {
  // Outside a FORMAT statement: reported, and left as written when the character after the
  // 255th is no end of a field.
  const std::string field = "260H" + std::string(260, 'A');
  // Here the 256th character is another A, not a delimiter, so the statement keeps all 260 and no
  // literal is recorded.
  loadText("CALL S(" + field + ")");
  EXPECT_EQ(normalise(), "CALLS(" + field + ")");
  EXPECT_TRUE(literals().empty());
  EXPECT_EQ(messages(), Lines{" ISN:     1 HOLLERITH FIELD EXCEEDS 255 CHARACTERS"});

  // In a FORMAT statement the first 255 characters become the constant.
  freshRow();
  // The 13 characters before the field and these 59 fill columns 1 to 72 of the first record.
  std::vector<std::string> records = {"  100 FORMAT(" + field.substr(0, 59)};
  // Each continuation record has six leading columns and 66 of text, again up to column 72. The
  // bound is one more than the field's length to make room for the closing parenthesis; the pieces
  // start at 59, 125, 191 and 257.
  for (std::size_t at = 59; at < field.size() + 1; at += 66)
    records.push_back("     1" + (field + ")").substr(at, 66));
  load(records);
  // The five characters left over from 260 stay behind the marker as ordinary FORMAT text, which
  // is what the last two messages complain about.
  EXPECT_EQ(normalise(), "FORMAT(<CF>AAAAA)");
  auto lits = literals();
  ASSERT_EQ(lits.size(), 1u);
  // The recorded literal is cut at 80 characters: the opening apostrophe and 79 letters, with no
  // closing apostrophe.
  EXPECT_EQ(lits[0].text, "'" + std::string(79, 'A'));
  EXPECT_EQ(lits[0].length, 80);
  EXPECT_EQ(messages(), (Lines{" ISN:     1 HOLLERITH FIELD EXCEEDS 255 CHARACTERS",
                               " ISN:     1 FORMAT HAS AN ILLEGAL CHARACTER: AAAAAAAAA",
                               " ISN:     1 FORMAT IS MISSING A COMMA: AT(\xCF"
                               "AAAAA"}));
}

// A number of 300 digits fits no built-in integer type, so the count has to be limited while it is
// read. The field then reaches far past the two letters, and the literal is recorded with the cut
// length of 80 although only 'AB is visible in it.
TEST_F(Hollerith, CountOfThreeHundredDigits) {
  loadText("X = " + std::string(300, '9') + "HAB");
  EXPECT_EQ(normalise(), "X=<CF>");
  auto lits = literals();
  ASSERT_EQ(lits.size(), 1u);
  EXPECT_EQ(lits[0].text, "'AB");
  EXPECT_EQ(lits[0].length, 80);
  EXPECT_EQ(messages(), Lines{" ISN:     1 HOLLERITH FIELD EXCEEDS 255 CHARACTERS"});
}

// The apostrophes take the place of the count and the H, and spare positions become blanks after
// the literal: 10H is three characters, so one blank remains. Each doubled apostrophe lengthens
// the field by one, and if that gives the count another digit, the text grows once more. For
// 9HABCDEFG'H the count becomes 10, so H moves from 4 to 5, the rest moves two to the right, and
// next is 13 + 2 + 1 = 16, the comma.
TEST_F(Hollerith, SaposhRewritesOneField) {
  struct {
    std::string before;
    int firstDigit, h, fieldEnd;
    std::string after;
    int next, hAfter, kb;
  } cases[] = {
      {"FORMAT(10HABCDEFGHIJ,I5)", 8, 10, 20, "FORMAT('ABCDEFGHIJ' ,I5)", 21, 10, 24},
      {"C(100H" + std::string(100, 'A') + ")", 3, 6, 106, "C('" + std::string(100, 'A') + "'  )",
       107, 6, 107},
      {"F(3HA'B,I5)", 3, 4, 7, "F('A''B',I5)", 9, 4, 12},
      {"F(9HABCDEFG'H,I5)", 3, 4, 13, "F('ABCDEFG''H' ,I5)", 16, 5, 19},
      {"F(4H'''',", 3, 4, 8, "F(" + std::string(10, '\'') + ",", 13, 4, 13},
      {"F(98H'" + std::string(96, 'A') + "')", 3, 5, 103, "F('''" + std::string(96, 'A') + "'''  )",
       107, 6, 107},
      {"X=5HAB", 3, 4, 9, "X='AB   '", 10, 4, 9},
  };
  for (auto &c : cases) {
    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(c.before.size())).assign(c.before);
    // Local copies, because SAPOSH changes both h and kb when it rewrites a field.
    int kb = static_cast<int>(c.before.size());
    int h = c.h;
    const int next = SAPOSH(STATE.CSTMT, c.firstDigit, h, c.fieldEnd, kb);
    EXPECT_EQ(std::string(STATE.CSTMT.view(1, static_cast<int>(c.after.size()))), c.after)
        << c.before;
    EXPECT_EQ(next, c.next) << c.before;
    EXPECT_EQ(h, c.hAfter) << c.before;
    EXPECT_EQ(kb, c.kb) << c.before;
    // Catches leftovers of the old text behind the new end, and a kb that is not on the last
    // character.
    EXPECT_EQ(STATE.CSTMT.lastNonBlank(), c.kb) << c.before;
  }
}

// Positions count from 1, so a result of 0 cannot be mistaken for a next position. On that result
// the text, h and kb must all be unchanged, which means the room has to be checked before anything
// is moved.
TEST_F(Hollerith, SaposhLeavesAFieldThatWouldNotFit) {
  // The doubled apostrophe would push the last character past the buffer.
  STATE.CSTMT.blank();
  // The seven characters end exactly at 6606, the last position; one more apostrophe would need
  // 6607.
  STATE.CSTMT.sub(6600, 6606).assign("3HA'B,X");
  int kb = 6606, h = 6601;
  EXPECT_EQ(SAPOSH(STATE.CSTMT, 6600, h, 6604, kb), 0);
  EXPECT_EQ(std::string(STATE.CSTMT.view(6600, 6606)), "3HA'B,X");
  EXPECT_EQ(kb, 6606);
  EXPECT_EQ(h, 6601);
  // The field itself runs past the buffer.
  STATE.CSTMT.blank();
  // The count is at 6603 and the H at 6604, so five characters would run to 6609, three positions
  // beyond the end.
  STATE.CSTMT.sub(6603, 6606).assign("5HAB");
  kb = 6606;
  h = 6604;
  EXPECT_EQ(SAPOSH(STATE.CSTMT, 6603, h, 6609, kb), 0);
  EXPECT_EQ(std::string(STATE.CSTMT.view(6603, 6606)), "5HAB");
}
