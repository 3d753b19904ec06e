// Dotted operators and logical constants, the malformed dotted words that are reported and
// repaired, record fields, and the two routines of that step.
#include "normalise/steps-internal.hpp"
#include "tests/unit/normalise/normalise-fixture.hpp"

using normalise_test::NormaliserTest;
using Lines = std::vector<std::string>;

namespace {
class DottedOperators : public NormaliserTest {};
// Expected messages append the malformed word exactly as written, so .Eq. keeps its small letter.
const std::string SYNTAX = " ISN:     1 LOGICAL OPERATOR SYNTAX ERROR: ";
} // namespace

TEST_F(DottedOperators, TheFourteenWordsInBothCases) {
  const char *words[] = {"EQ", "NE",  "LT",  "LE",   "GT",  "GE",   "AND",
                         "OR", "NOT", "EQV", "NEQV", "XOR", "TRUE", "FALSE"};
  for (const char *w : words) {
    std::string capitals = w, small = w;
    // Adding 32 turns an ASCII capital into its small letter; this holds because the words contain
    // nothing but capitals.
    for (char &c : small)
      c = static_cast<char>(c + 32);
    for (const auto &word : {capitals, small}) {
      load({"      L = A ." + word + ". B"});
      // Each word collapses into the same marker byte CD, so the compact text alone does not tell
      // .EQ. from .NE.
      EXPECT_EQ(normalise(), "L=A<CD>B") << word;
    }
  }
  EXPECT_TRUE(messages().empty());
}

// .AND..NOT. must give two markers side by side, and in the last row the points of 1.E5 and 2.
// must survive next to .GT.
TEST_F(DottedOperators, WordsNextToEachOtherAndSmallLetters) {
  struct {
    const char *record, *compact;
  } cases[] = {
      {"      IF (A.EQ.B.AND..NOT.L) X = 1", "IF(A<CD>B<CD><CD>L)X=1"},
      {"      if (a .neqv. b .or. .false.) x = .true.", "IF(A<CD>B<CD><CD>)x=<CD>"},
      {"      X = 1.E5 .GT. 2.", "X=1.E5<CD>2."},
  };
  for (auto &c : cases) {
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
  }
  EXPECT_TRUE(messages().empty());
}

// A known word with one dot missing is cut out of its surroundings: ANEQV.B yields EQV., so the N
// stays with the A. Between two dots an unknown word is replaced as well, and even B+C counts as
// one, while the longer B+CDE does not. The two R.B.OR rows differ only in recordVariables: with
// one RECORD variable, .OR may be a field name and is left alone.
TEST_F(DottedOperators, MalformedWordsAreReportedAndRepaired) {
  struct {
    const char *record;
    int recordVariables;
    const char *compact;
    Lines messages;
  } cases[] = {
      {"      IF (A.ANDB) X = 1", 0, "IF(A<CD>B)X=1", {SYNTAX + ".AND"}},
      {"      IF (AEQ.B) X = 1", 0, "IF(A<CD>B)X=1", {SYNTAX + "EQ."}},
      {"      IF (A.Eq.B) X = 1", 0, "IF(A<CD>B)X=1", {SYNTAX + ".Eq."}},
      {"      IF (ANEQV.B) X = 1", 0, "IF(AN<CD>B)X=1", {SYNTAX + "EQV."}},
      {"      IF (A.FOO.B) X = 1", 0, "IF(A<CD>B)X=1", {SYNTAX + ".FOO."}},
      {"      X = A.B0.", 0, "X=A<CD>", {SYNTAX + ".B0."}},
      {"      X = AEQ.", 1, "X=A<CD>", {SYNTAX + "EQ."}},
      {"      X = R.B.OR", 0, "X=R.B<CD>", {SYNTAX + ".OR"}},
      {"      X = R.B.OR", 1, "X=R.B.OR", {}},
      {"      X = A .ANDB .OR C", 0, "X=A<CD>B<CD>C", {SYNTAX + ".AND", SYNTAX + ".OR"}},
      // Dots that stay: decimal points, record fields, digits around the dots.
      {"      X = 1.5", 0, "X=1.5", {}},
      {"      X = 1.E5", 0, "X=1.E5", {}},
      {"      X = 1.D0", 0, "X=1.D0", {}},
      {"      X = A.B", 0, "X=A.B", {}},
      {"      X = A.1X.", 0, "X=A.1X.", {}},
      {"      X = 2.AB.", 0, "X=2.AB.", {}},
      {"      X = A .... B", 0, "X=A....B", {}},
      {"      X = A.B+CDE.F", 0, "X=A.B+CDE.F", {}}, // five characters with an operator
      {"      X = A.B+C.D", 0, "X=A<CD>D", {SYNTAX + ".B+C."}},
  };
  for (auto &c : cases) {
    // Messages pile up from call to call, so each row starts afresh to be compared with its own
    // messages only.
    freshRow();
    KOUNT.IRECD = c.recordVariables;
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
    EXPECT_EQ(messages(), c.messages) << c.record;
  }
}

// With LINCL set, a word lacking a dot is neither repaired nor reported, but a complete .AND.
// still becomes a marker.
TEST_F(DottedOperators, IncludeFilesKeepTheirMalformedWords) {
  LOGIC.LINCL = true;
  load({"      IF (A.ANDB) X = 1"});
  EXPECT_EQ(normalise(), "IF(A.ANDB)X=1");
  load({"      IF (A.AND.B) X = 1"});
  EXPECT_EQ(normalise(), "IF(A<CD>B)X=1");
  EXPECT_TRUE(messages().empty());
}

TEST_F(DottedOperators, FormatStatementsAreLeftAlone) {
  load({"   10 FORMAT(F10.2,A.EQ.B)"});
  EXPECT_EQ(normalise(), "FORMAT(F10.2,A.EQ.B)");
  // The FORMAT check sees the dots as they were written.
  EXPECT_EQ(messages(), Lines{" ISN:     1 FORMAT HAS A DECIMAL POINT WITHOUT LEFT AND RIGHT "
                              "DIGITS: .2,A.EQ.B"});
}

// idx is the position of the dot under test, counted from 1. In X=A(1)EQ. the parenthesis ends the
// run of name characters before the dot at 9, so no field is found.
TEST_F(DottedOperators, RecordFieldTest) {
  struct {
    const char *text;
    int idx;
    bool field;
  } cases[] = {
      {"X=AEQ.", 6, false},  // the last character, no dot before it in its run
      {"X=R.EQ.", 7, true},  // another dot in the run
      {"X=R.B.OR", 6, true}, // not the last character
      {"X=aeq.", 6, false},  {"X=A(1)EQ.", 9, false},
  };
  KOUNT.IRECD = 1;
  for (auto &c : cases) {
    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(std::string_view(c.text).size())).assign(c.text);
    WERK.KB = static_cast<int>(std::string_view(c.text).size());
    // Starting from the opposite of the expected answer makes a TESTR that sets nothing fail the
    // row.
    bool l1 = !c.field;
    TESTR(STATE.CSTMT, c.idx, l1);
    EXPECT_EQ(l1, c.field) << c.text;
  }
  // Without RECORD variables the answer is left as it was.
  KOUNT.IRECD = 0;
  // Both starting values are tried, since one alone could not tell an untouched answer from one
  // that TESTR set to the same value.
  bool l1 = true;
  TESTR(STATE.CSTMT, 1, l1);
  EXPECT_TRUE(l1);
  l1 = false;
  TESTR(STATE.CSTMT, 1, l1);
  EXPECT_FALSE(l1);
}

TEST_F(DottedOperators, LogerrMovesTheRestLeft) {
  STATE.CSTMT.blank();
  STATE.CSTMT.sub(1, 10).assign("IF(A.ANDB)");
  WERK.KB = 10;
  // The dot is at 5 with three letters after it and none before. The marker takes the dot's place,
  // AND disappears, and B) moves left three positions, so KB drops from 10 to 7.
  LOGERR(5, '4', 3, 0, STATE.CSTMT);
  EXPECT_EQ(testing_support::visible(STATE.CSTMT.view(1, 10)), "IF(A<CD>B)   ");
  EXPECT_EQ(WERK.KB, 7);
  // A word before the dot: blanked, nothing moves.
  STATE.CSTMT.blank();
  STATE.CSTMT.sub(1, 9).assign("IF(AEQ.B)");
  WERK.KB = 9;
  // Here the dot is at 7 and the two letters lie before it. They become blanks and the marker
  // stays at 7, so KB keeps its value; the complete normalisation of the same text above ends
  // without that gap.
  LOGERR(7, '3', 0, 2, STATE.CSTMT);
  EXPECT_EQ(testing_support::visible(STATE.CSTMT.view(1, 9)), "IF(A  <CD>B)");
  EXPECT_EQ(WERK.KB, 9);
  EXPECT_EQ(messages(), (Lines{SYNTAX + ".AND", SYNTAX + "EQ."}));
}
