// Input the normaliser must survive: statements as long as the buffer, unterminated literals,
// strings of dots, markers and bytes above 127, and random statements, each keeping the
// statement and the tables within their bounds.
#include <random>

#include "normalise/normalise.hpp"
#include "tests/unit/normalise/normalise-fixture.hpp"

using normalise_test::NormaliserTest;
using Lines = std::vector<std::string>;

namespace {
class BadInput : public NormaliserTest {
protected:
  // What every statement leaves, whatever its text.
  void expectBounds(const std::string &what) {
    ASSERT_GE(WERK.KB, 0) << what;
    ASSERT_LE(WERK.KB, CAP::STMTLEN) << what;
    // Beyond KB the buffer is blank, except that the FORMAT check leaves KB on the inner one
    // of two closing parentheses at the end.
    int blankFrom = WERK.KB + 1;
    if (LOGIC.LFOR && STATE.CSTMT.peek(blankFrom) == ')')
      ++blankFrom;
    if (blankFrom <= CAP::STMTLEN) {
      EXPECT_TRUE(STATE.CSTMT.sub(blankFrom, CAP::STMTLEN).isBlank()) << what;
    }
    EXPECT_LE(KOUNT.MNUM, CAP::LABELS) << what;
    EXPECT_LE(KOUNT.JINCL, CAP::DEPTH) << what;
    EXPECT_LE(KOUNT.INAME, CAP::NAMES) << what;
    EXPECT_EQ(KOUNT.ILIT, KOUNT.IREC9) << what;
  }
};
const std::string UNBALANCED = " ISN:     1 LITERAL LACKS BALANCED ' OR \"";
} // namespace

TEST_F(BadInput, LiteralRunningToTheEndOfTheLastContinuation) {
  const std::string text = "X = '" + std::string(6600 - 5, 'A');
  loadText(text);
  ASSERT_EQ(WERK.KB, CAP::STMTLEN);
  EXPECT_EQ(normalise(), "      " + text);
  EXPECT_EQ(messages(), Lines{UNBALANCED});
  expectBounds("long literal");
}

TEST_F(BadInput, StringsOfDots) {
  loadText("X = " + std::string(6000, '.'));
  EXPECT_EQ(normalise(), "X=" + std::string(6000, '.'));
  EXPECT_TRUE(messages().empty());
  loadText("IF (A" + std::string(3000, '.') + "EQ" + std::string(3000, '.') + "B) X = 1");
  normalise();
  expectBounds("dots around a word");
}

TEST_F(BadInput, MarkersAndHighBytes) {
  std::string markers;
  for (int i = 0; i < 22; ++i)
    markers += "\xCF\xCD\xCE";
  load({"      " + markers});
  EXPECT_EQ(normalise(), testing_support::visible(markers));
  EXPECT_TRUE(messages().empty());

  load({"      X = '\xE9t\xE9' // \xFF\xFE .EQ. \x80"});
  EXPECT_EQ(normalise(), "X=<CF>//<FF><FE><CD><80>");
  EXPECT_EQ(literals().back().text, "'\xE9t\xE9'");

  // A marker byte written in the source of a CALL statement is named like a literal.
  LOGIC.LGLOBL = true;
  load({"      CALL S('AB', \xCF)"});
  EXPECT_EQ(normalise(), "CALLS(C##001,C##002)");
  EXPECT_EQ(std::string(TABLES.CNAME(2).view(37, 39)), "C2 ");
  expectBounds("markers");
}

TEST_F(BadInput, RandomStatements) {
  static const char ALPHABET[] = " '\"!()*,./=HhDE0159AXZbcx[]:$#&-+LQ\xCF\xCD\xE9";
  std::mt19937 random(20261226);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::string> records;
    const int count = 1 + pick(4);
    for (int r = 0; r < count; ++r) {
      std::string rec;
      const int len = pick(73);
      for (int i = 0; i < len; ++i)
        rec += ALPHABET[pick(static_cast<int>(sizeof ALPHABET) - 1)];
      if (r > 0 && rec.size() >= 6)
        rec[5] = '1'; // a continuation record
      else if (r > 0)
        rec = "&" + rec;
      records.push_back(rec);
    }
    if (pick(8) == 0) // now and then a statement as long as the buffer
      records.resize(100, "     1" + std::string(66, ALPHABET[pick(10)]));
    LOGIC.LINCL = pick(4) == 0;
    LOGIC.LGLOBL = pick(2) == 0;
    KOUNT.IRECD = pick(3) == 0 ? 1 : 0;
    KOUNT.ISN = pick(3);
    load(records);
    const std::string before = text();
    normalise();
    expectBounds(before);
    if (HasFatalFailure() || HasFailure())
      break;
  }
}
