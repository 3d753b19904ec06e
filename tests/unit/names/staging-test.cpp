// Staging a name in the work record for the name recorder, and the scan of a numeric constant
// within a limit with its recording.
#include <string>

#include "names/names.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using testing_support::readRec;
using IntPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Reals = std::vector<std::pair<double, std::int32_t>>;

namespace {
class Staging : public AnalysisTest {};
} // namespace

TEST_F(Staging, BlankedWorkRecordHasAZeroUsageWord) {
  // Filling with a visible letter shows up any position that blankWork fails to set.
  STATE.CWORK.fill('Q');
  blankWork();
  EXPECT_EQ(STATE.CWORK.view(1, 44), std::string(44, ' '));
  // The usage word is read as a binary number, and four blanks there would read as 0x20202020 and
  // set usage bits.
  EXPECT_EQ(getI32(STATE.CWORK.data(), 45), 0); // not four blanks
  EXPECT_EQ(STATE.CWORK.view(49, 52), std::string(4, ' '));
}

TEST_F(Staging, NameOfTheStatementWithItsLengthIsnAndNextPosition) {
  std::string longName(35, 'L');
  struct {
    const char *name;
    std::string text;
    // Positions count from 1 and both ends belong to the name: EXTERNAL fills 1 to 8, so F stands
    // at 9.
    int first, last;
    std::string staged; // characters 1-32, blanks removed at the end
    // Counted before the cut to 32 characters, so it can be larger than the staged text.
    int length;
  } cases[] = {
      {"a name within the statement", "EXTERNALF,G", 9, 9, "F", 1},
      {"the last name", "EXTERNALF,GH", 11, 12, "GH", 2},
      {"a name longer than 32 characters keeps its whole length", "EXTERNAL" + longName, 9, 43,
       std::string(32, 'L'), 35},
  };
  for (auto &c : cases) {
    freshRow();
    statement(c.text);
    KOUNT.ISN = 7;
    STATE.CWORK.fill('Q');
    stageName(c.first, c.last);
    testing_support::Rec r = readRec(STATE.CWORK.view());
    EXPECT_EQ(r.name, c.staged) << c.name;
    EXPECT_EQ(r.len, c.length) << c.name;
    // 128 plus the statement number 7.
    EXPECT_EQ(r.isn, 135) << c.name;
    EXPECT_EQ(r.type, "") << c.name;
    EXPECT_EQ(r.bits, 0) << c.name;
    // The place after the name, which is the comma after F but lies beyond the text for the last
    // name.
    EXPECT_EQ(WERK.NA, c.last + 1) << c.name;
  }
}

TEST_F(Staging, NumberIsScannedUpToTheLimitAndTheLimitComesBack) {
  struct {
    const char *name;
    std::string text;
    // The end passed in acts as the limit instead of KB: "12345" with end 3 gives 123.
    int at, end;
    bool integer;
    std::int32_t value;
    int last;
  } cases[] = {
      {"the limit ends the constant", "12345", 1, 3, true, 123, 3},
      {"the whole constant", "X(12)", 3, 4, true, 12, 4},
      {"a real constant", "1.5", 1, 3, false, 0, 3},
  };
  for (auto &c : cases) {
    freshRow();
    statement(c.text);
    // Longer than any of the texts, so it can be there afterwards only if scanNumber put it back.
    WERK.KB = 99;
    ScannedNumber n = scanNumber(STATE.CSTMT.all(), c.at, c.end);
    EXPECT_EQ(n.integer, c.integer) << c.name;
    // For a real constant this is 0, as its value is delivered in WERK.FP.
    EXPECT_EQ(n.value, c.value) << c.name;
    EXPECT_EQ(n.last, c.last) << c.name;
    EXPECT_EQ(WERK.KB, 99) << c.name;
  }
  // Reads what the last row left, so the real constant has to stay at the end of the table.
  EXPECT_EQ(WERK.FP, 1.5); // the real constant's value
}

TEST_F(Staging, ScannedConstantIsRecordedByItsKind) {
  statement("7+2.5");
  recordConstant(scanNumber(STATE.CSTMT.all(), 1, 1));
  recordConstant(scanNumber(STATE.CSTMT.all(), 3, 5));
  // The integer is stored with 128 plus the statement number, while the real below carries a plain
  // 1.
  EXPECT_EQ(integers(), IntPairs({{7, 129}}));
  EXPECT_EQ(reals(), Reals({{2.5, 1}}));
}
