// FMTSYN: FORMAT texts in compact form against their messages and nine-character items, the
// end position, small letters, and the variable format expressions.
#include <string>
#include <vector>

#include "names/names.hpp"
#include "normalise/normalise.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using Lines = std::vector<std::string>;

namespace {
// FMTSYN runs on compact text, where a whole literal has already shrunk to this single byte.
const std::string L = "\xCF"; // a literal, as one marker
const std::string ISN = " ISN:     1";

class FormatCheck : public AnalysisTest {
protected:
  // Runs FMTSYN directly on a compact statement, without the other normaliser steps. The result
  // holds what has gathered since the last freshRow, not just this call's messages, so callers
  // with several texts must reset between them.
  Lines check(const std::string &text) {
    statement(text);
    FMTSYN();
    return messages();
  }
};
} // namespace

// These rows pin where the check stays silent, which is wider than tidy FORMAT text: an extra
// parenthesis at either end, a leading comma, and F10 without decimals all pass. A change that
// makes the check stricter will show up here first.
TEST_F(FormatCheck, WellFormedFormatsDrawNothing) {
  const char *texts[] = {
      "FORMAT(1X,I5)",      "FORMAT(1X,3(I5,2X))",
      "FORMAT(2(I5))",      "FORMAT(2(1X))",
      "FORMAT(F10.2,I5)",   "FORMAT(2PF10.2)",
      "FORMAT(E12.4E2)",    "FORMAT(T10,TL2,TR3,SP,SS,S)",
      "FORMAT(1X,A,$)",     "FORMAT(I5/)",
      "FORMAT(/,I5)",       "FORMAT(<N>I5)",
      "FORMAT((I5)",        "FORMAT(I5))",
      "FORMAT(,1X)",        "FORMAT(I5,/,I5)",
      "FORMAT(F1/)",        "FORMAT(G12/)",
      "FORMAT(I5,BZ,I5)",   "FORMAT(1X,BN,I5)",
      "FORMAT(F10)",        "FORMAT(G12.4E2,I5)",
      "FORMAT(F10.2A,I5)",  "FORMAT(F10.2X,I5)",
      "FORMAT(1X,Z8,Q,L2)", "FORMAT(A$*)",
      "FORMAT(2(F10.2))",   "FORMAT(3D20.10:1X)",
  };
  for (const char *t : texts) {
    freshRow();
    EXPECT_EQ(check(t), Lines()) << t;
  }
  freshRow();
  // A marker straight after F10.2 is quiet when the closing parenthesis follows; the table below
  // has the same pair followed by ,I5, which is reported.
  EXPECT_EQ(check("FORMAT(I5,F10.2" + L + ")"), Lines());
  freshRow();
  EXPECT_EQ(check("FORMAT(" + L + ",,I5)"), Lines()); // two commas after a literal pass
}

// Apart from the two bounding parenthesis messages, an item shows the position where the check
// stopped as its fifth character, with four characters on either side and blanks where the
// statement ends. In FORMAT(1X,,I5) that is the second comma, giving "(1X,,I5) ". A missing left
// parenthesis shows the first nine characters instead, and a missing right one the last nine. An
// unmatched group is shown at its opening parenthesis, not at the end where the lack is noticed.
TEST_F(FormatCheck, MessagesWithTheirItems) {
  struct {
    std::string text;
    Lines messages;
  } cases[] = {
      {"FORMAT(1X,(I5,(2X)),A)", {ISN + " FORMAT HAS AN ILLEGAL RIGHT PARENTHESIS: (2X)),A) "}},
      {"FORMAT(2(A))", {ISN + " FORMAT HAS NO MATCHING RIGHT PARENTHESIS: AT(2(A)) "}},
      {"FORMAT(2(SP))", {ISN + " FORMAT HAS NO MATCHING RIGHT PARENTHESIS: AT(2(SP))"}},
      {"FORMAT(2(I5:))", {ISN + " FORMAT HAS NO MATCHING RIGHT PARENTHESIS: AT(2(I5:)"}},
      {"FORMAT(1X,I5", {ISN + " FORMAT LACKS A RIGHT BOUNDING PARENTHESIS: MAT(1X,I5"}},
      {"FORMAT1X,I5)", {ISN + " FORMAT LACKS A LEFT BOUNDING PARENTHESIS: FORMAT1X,"}},
      {"FORMAT(F10.)",
       {ISN + " FORMAT HAS A DECIMAL POINT WITHOUT LEFT AND RIGHT DIGITS: (F10.)   "}},
      {"FORMAT(F.2)",
       {ISN + " FORMAT HAS A DECIMAL POINT WITHOUT LEFT AND RIGHT DIGITS: AT(F.2)  "}},
      {"FORMAT(1X,,I5)", {ISN + " FORMAT HAS AN ILLEGAL COMMA: (1X,,I5) "}},
      {"FORMAT(1X,)", {ISN + " FORMAT HAS AN ILLEGAL COMMA: (1X,)    "}},
      {"FORMAT(I5/,I5)", {ISN + " FORMAT HAS AN ILLEGAL COMMA: (I5/,I5) "}},
      {"FORMAT(QI5)", {ISN + " FORMAT IS MISSING A COMMA: AT(QI5)  "}},
      {"FORMAT(1XI5)", {ISN + " FORMAT IS MISSING A COMMA: T(1XI5)  "}},
      {"FORMAT(" + L + "1X)", {ISN + " FORMAT IS MISSING A COMMA: AT(" + L + "1X)  "}},
      {"FORMAT(I<N)", {ISN + " FORMAT HAS NO MATCHING SYMBOL > OR <: AT(I<N)  "}},
      {"FORMAT(I5*2)", {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: T(I5*2)  "}},
      {"FORMAT(ZA)", {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: AT(ZA)   "}},
      {"FORMAT(1X,BZ)", {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: X,BZ)    "}},
      {"FORMAT(A,*)", {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: T(A,*)   "}},
      {"FORMAT(2(I5*2))",
       {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: 2(I5*2)) ",
        ISN + " FORMAT HAS NO MATCHING RIGHT PARENTHESIS: AT(2(I5*2"}},
      {"FORMAT(<N>,>,<M><K)", {ISN + " FORMAT HAS NO MATCHING SYMBOL > OR <: >,<M><K) "}},
      {"FORMAT(I5>)", {ISN + " FORMAT HAS NO MATCHING SYMBOL > OR <: T(I5>)   "}},
      {"FORMAT(I5/.)", {ISN + " FORMAT HAS AN ILLEGAL DECIMAL POINT: (I5/.)   "}},
      {"FORMAT(I5/K)", {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: (I5/K)   "}},
      {"FORMAT(I5,3PX)", {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: 5,3PX)   "}},
      {"FORMAT(3S)", {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: AT(3S)   "}},
      {"FORMAT(F5*)", {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: T(F5*)   "}},
      // The width scan goes back to the digits at a comma, where a literal needs a comma.
      {"FORMAT(F10.2" + L + ",I5)", {ISN + " FORMAT HAS AN ILLEGAL CHARACTER: 10.2" + L + ",I5)"}},
      // After a literal and a comma: a slash is reported; with ")" after it a group is opened.
      {"FORMAT(" + L + ",/I5)", {ISN + " FORMAT HAS AN ILLEGAL COMMA: T(" + L + ",/I5) "}},
      {"FORMAT(" + L + ",/)",
       {ISN + " FORMAT HAS AN ILLEGAL COMMA: T(" + L + ",/)   ",
        ISN + " FORMAT HAS NO MATCHING RIGHT PARENTHESIS: T(" + L + ",/)   "}},
      {"FORMAT(" + L + ",,,I5)", {ISN + " FORMAT HAS AN ILLEGAL COMMA: (" + L + ",,,I5) "}},
      {"FORMAT(" + L + "I5)", {ISN + " FORMAT IS MISSING A COMMA: AT(" + L + "I5)  "}},
  };
  for (auto &c : cases) {
    freshRow();
    // The failure text goes through visible because some rows contain the unprintable marker byte.
    EXPECT_EQ(check(c.text), c.messages) << testing_support::visible(c.text);
  }
}

// Case is ignored for the checking only: the item in the message still reads qi5, as written.
TEST_F(FormatCheck, SmallLettersAreCheckedAsCapitals) {
  EXPECT_EQ(check("FORMAT(1x,i5,f10.2,2pe12.4e2,tl2,bz,a)"), Lines());
  freshRow();
  EXPECT_EQ(check("FORMAT(qi5)"), Lines({ISN + " FORMAT IS MISSING A COMMA: AT(qi5)  "}));
}

// FORMAT(I5)) is 11 characters long, and KB must come back as 10, the position of the first
// closing parenthesis. The second statement is already 10 long and shows that a single parenthesis
// leaves KB alone.
TEST_F(FormatCheck, DoubleClosingParenthesisLowersTheEndPosition) {
  statement("FORMAT(I5))");
  FMTSYN();
  EXPECT_EQ(WERK.KB, 10);
  statement("FORMAT(I5)");
  FMTSYN();
  EXPECT_EQ(WERK.KB, 10);
}

TEST_F(FormatCheck, VariableFormatExpressionsAreScannedAsExpressions) {
  statement("FORMAT(<N>I5,<M+2>X,F<K>.2)");
  FMTSYN();
  EXPECT_EQ(messages(), Lines()); // F<K> ends the check without a message
  Lines names;
  for (const auto &r : occurrences())
    names.push_back(r.name);
  // K is recorded even though the check ends at F<K>, so the expression is scanned before the
  // check gives up.
  EXPECT_EQ(names, Lines({"N", "M", "K"}));
  // The only constant inside angle brackets is the 2 of M+2; the widths and decimals of the edit
  // descriptors, such as the 5 of I5, must not be recorded.
  EXPECT_EQ(integers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 129}}));
  // The statement is 27 characters long, so ending the check early must not shorten it.
  EXPECT_EQ(WERK.KB, 27);
}

TEST_F(FormatCheck, SmallLetterNamesInExpressionsAreRecordedAsCapitals) {
  statement("FORMAT(<nw>i5)");
  FMTSYN();
  // An ASSERT, because the next line would read past an empty vector if nothing was recorded.
  ASSERT_EQ(occurrences().size(), 1u);
  EXPECT_EQ(occurrences()[0].name, "NW");
  EXPECT_EQ(STATE.CSTMT.view(1, 14), "FORMAT(<nw>i5)"); // the statement is not changed
}

// Sizes are chosen to strain nesting and repetition: 6000 open parentheses, 150 nested angle
// brackets, 300 literals in a row. The longest text has 6008 characters and still fits the
// statement buffer, which ends at 6606. However many places are wrong, one message at most is
// expected per text. The item for the text FORMAT( is filled with blanks on the left, as it must
// end at the last character.
TEST_F(FormatCheck, BadInputIsCheckedWithoutFault) {
  const std::string many(150, '<');
  struct {
    std::string text;
    Lines messages;
  } cases[] = {
      {"FORMAT", {ISN + " FORMAT LACKS A LEFT BOUNDING PARENTHESIS: FORMAT   "}},
      {"FORMAT(", {ISN + " FORMAT LACKS A RIGHT BOUNDING PARENTHESIS:   FORMAT("}},
      {"FORMAT()", {}},
      {"FORMAT(F)", {}},
      {"FORMAT(" + std::string(6000, '(') + ")",
       {ISN + " FORMAT HAS NO MATCHING RIGHT PARENTHESIS: ((((()   "}},
      {"FORMAT(" + many + std::string(150, '>') + ")", {}},
      {"FORMAT(" + std::string(300, '\xCF') + ")",
       {ISN + " FORMAT IS MISSING A COMMA: AT(" + std::string(6, '\xCF')}},
  };
  for (auto &c : cases) {
    freshRow();
    // Cutting the text to 20 characters keeps a failing row with thousands of parentheses
    // readable.
    EXPECT_EQ(check(c.text), c.messages) << testing_support::visible(c.text.substr(0, 20));
  }
}
