// NUMBER: where a constant ends, integer or real, its value, signs, long integers, exponents and
// statement labels.
#include <string>

#include "names/names.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

namespace {
// Runs NUMBER directly on text placed in STATE.CSTMT, so each case fixes the start position and
// the limit itself. Positions count from 1.
class Number : public QaldoTest {
protected:
  struct Result {
    // Goes in as the kind the caller asks for and comes back as the kind found: a real constant
    // turns true into false, but an integer does not turn false into true.
    bool integer;
    std::int32_t ii;
    double fp;
    // Position of the constant's last character, not of the one after it: 3 for "(12)" scanned
    // from 2.
    int ifp;
  };
  // Loads text as the normalised statement (KB at its end) and scans the constant at jj.
  Result scan(const std::string &text, int jj, bool integerFlag = true) {
    // Blanking first keeps the tail of a longer earlier text from standing behind this one.
    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(text.size())).assign(text);
    WERK.KB = static_cast<int>(text.size());
    // -999 is a value no case expects, so a result that still holds it was not written by NUMBER.
    Result r{integerFlag, -999, -999.0, -999};
    NUMBER(STATE.CSTMT, r.integer, jj, r.ii, r.fp, r.ifp);
    return r;
  }
};

// A string rather than a char, because a quoted literal plus a char would be pointer arithmetic
// instead of joining.
const std::string CD(1, '\xCD');
// Holds only when KOUNT.ISN is 7, so the tests that compare with it set that first.
const std::string EXPONENT_MESSAGE = " ISN:     7 REAL EXPONENT EQUALS OR EXCEEDS 308";
} // namespace

TEST_F(Number, IntegerConstantsEndAndValue) {
  struct {
    const char *name;
    // The text in front of jj matters too: a minus just before the start is taken after "=" but
    // left out after a comma, a letter or the marker byte. With the scan started on the minus
    // itself, "(1,-5)" gives -5.
    std::string text;
    int jj;
    std::int32_t value;
    int ifp;
  } cases[] = {
      {"digits before a parenthesis", "(12)", 2, 12, 3},
      {"one digit between operators", "A*2*B", 3, 2, 3},
      {"two digits between operators", "A*23*B", 3, 23, 4},
      {"last character of the text", "I=7", 3, 7, 3},
      {"minus after = belongs to it", "X=-5+1", 4, -5, 4},
      {"minus after = at the end of the text", "X=-5", 4, -5, 4},
      {"minus after = before an operator", "X=-2*Y", 4, -2, 4},
      {"minus after a comma is left out", "(1,-5)", 5, 5, 5},
      {"minus after a marker is left out", "L=A" + CD + "-5)", 6, 5, 6},
      {"scan started at the minus", "(1,-5)", 4, -5, 5},
      {"minus after a letter is left out", "X=A-5)", 5, 5, 5},
      {"marker ends it", "X=12" + CD + "Y", 3, 12, 4},
      {"letter after D ends it before the D", "X=1DX", 3, 1, 3},
      {"comma after E ends it before the E", "(1E,2)", 2, 1, 2},
      {"text that does not convert", "X=1#2)", 3, 0, 5},
      {"a lone minus at the end", "X=-", 3, 0, 3},
  };
  for (auto &c : cases) {
    Result r = scan(c.text, c.jj);
    EXPECT_TRUE(r.integer) << c.name;
    EXPECT_EQ(r.ii, c.value) << c.name;
    EXPECT_EQ(r.ifp, c.ifp) << c.name;
    EXPECT_EQ(r.fp, -999.0) << c.name; // the real result is not touched
  }
  // Text that cannot be converted, such as "1#2" or a lone minus, gives 0 without a message.
  EXPECT_TRUE(messages().empty());
}

TEST_F(Number, EveryTerminatorEndsTheConstant) {
  // D and E are left out because they may begin an exponent; whether they end the constant depends
  // on what follows them.
  const std::string terminators = ",)(+-*/: %=" + CD + "AZ_$";
  for (char t : terminators) {
    // The 9 after the terminator would turn up in the value if the scan ran over it.
    Result r = scan(std::string("X=12") + t + "9", 3);
    EXPECT_TRUE(r.integer) << t;
    EXPECT_EQ(r.ii, 12) << t;
    EXPECT_EQ(r.ifp, 4) << t;
  }
}

// At most ten characters are converted, and one more is dropped when they exceed the 32-bit range:
// 2147483648 becomes 214748364. The end position still covers every digit, so eleven nines
// starting at 3 end at 13 although only nine of them count.
TEST_F(Number, TenDigitIntegersAreCutSoThatTheyFit) {
  struct {
    std::string text;
    std::int32_t value;
    int ifp;
  } cases[] = {
      {"X=2147483647", 2147483647, 12}, {"X=2147483648", 214748364, 12},
      {"X=3000000000", 300000000, 12},  {"X=99999999999", 999999999, 13},
      {"X=0000000000012", 0, 15}, // its first ten characters are read
      {"X=1234567890", 1234567890, 12},
  };
  for (auto &c : cases) {
    Result r = scan(c.text, 3);
    EXPECT_TRUE(r.integer) << c.text;
    EXPECT_EQ(r.ii, c.value) << c.text;
    EXPECT_EQ(r.ifp, c.ifp) << c.text;
  }
  // A sign taken in front counts as one of the ten characters.
  Result r = scan("F(+2147483647)", 4);
  // The ten characters are "+214748364", so the final 7 is lost even though the full number would
  // fit.
  EXPECT_EQ(r.ii, 214748364);
  EXPECT_EQ(r.ifp, 13);
}

// Failed conversions give 0.0 and still move the end past the whole constant. 99E307 passes the
// exponent check, as 307 is below 308, but its value of 9.9E308 is too large for a double.
TEST_F(Number, RealConstantsKindValueAndEnd) {
  struct {
    const char *name;
    std::string text;
    int jj;
    double value;
    int ifp;
  } cases[] = {
      {"E exponent", "X=1.5E3", 3, 1500.0, 7},
      {"D exponent before an operator", "X=2.5D0+Y", 3, 2.5, 7},
      {"no exponent", "X=2.5", 3, 2.5, 5},
      {"signed exponent", "X=4.0E-2*Y", 3, 0.04, 8},
      {"point first", "X=.5", 3, 0.5, 4},
      {"point last", "X=5.)", 3, 5.0, 4},
      {"sign taken before a point", "X=-.5", 4, -0.5, 5},
      {"exponent of 307 stays", "X=1E307", 3, 1e307, 7},
      {"two points do not convert", "X=1.2.3", 3, 0.0, 7},
      {"exponent letter without digits", "X=1.E+", 3, 0.0, 6},
      {"value beyond REAL*8", "X=99E307", 3, 0.0, 8},
  };
  for (auto &c : cases) {
    Result r = scan(c.text, c.jj);
    EXPECT_FALSE(r.integer) << c.name;
    EXPECT_DOUBLE_EQ(r.fp, c.value) << c.name;
    EXPECT_EQ(r.ifp, c.ifp) << c.name;
    EXPECT_EQ(r.ii, -999) << c.name; // the integer result is not touched
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(Number, IntegerScannedForACallerThatAsksForAReal) {
  // With false passed in, the integer's value is delivered through fp as 12.0.
  Result r = scan("X=12", 3, false);
  EXPECT_FALSE(r.integer);
  EXPECT_DOUBLE_EQ(r.fp, 12.0);
  EXPECT_EQ(r.ifp, 4);
}

// Only the size of the exponent is replaced. Its sign and the digits before it stay, so 1E-400
// becomes 1e-307 and 2.5D308 becomes 2.5e307.
TEST_F(Number, ExponentOf308OrMoreIsReportedAndTakenAs307) {
  KOUNT.ISN = 7;
  struct {
    std::string text;
    double value;
  } cases[] = {
      {"X=1E400", 1e307},
      {"X=1E-400", 1e-307},
      {"X=2.5D308", 2.5e307},
      {"X=1E+0400", 1e307},
      {"X=1E99999999999999999", 1e307},
  };
  // Nothing is reset between the cases, so IREC0 has to rise by exactly one for each constant.
  int expected = 0;
  for (auto &c : cases) {
    Result r = scan(c.text, 3);
    ++expected;
    EXPECT_FALSE(r.integer) << c.text;
    EXPECT_DOUBLE_EQ(r.fp, c.value) << c.text;
    EXPECT_EQ(r.ifp, static_cast<int>(c.text.size())) << c.text;
    EXPECT_EQ(KOUNT.IREC0, expected) << c.text;
  }
  auto m = messages();
  ASSERT_EQ(m.size(), 5u);
  for (auto &line : m)
    EXPECT_EQ(line, EXPONENT_MESSAGE);
}

TEST_F(Number, ExponentOfAThousandDigits) {
  KOUNT.ISN = 7;
  std::string text = "X=1E" + std::string(1000, '9') + ")";
  Result r = scan(text, 3);
  EXPECT_FALSE(r.integer);
  EXPECT_DOUBLE_EQ(r.fp, 1e307);
  // "X=1E" takes four places and the digits a thousand, which leaves the parenthesis at 1005
  // outside.
  EXPECT_EQ(r.ifp, 1004);
  EXPECT_EQ(messages(), std::vector<std::string>{EXPONENT_MESSAGE});
}

TEST_F(Number, StatementLabelEndsAtColumnFive) {
  // While LSNUM is on, the scan stops at column 5 even in the middle of digits, so 1234567 is read
  // as 12345. A shorter label still ends at its first blank.
  LOGIC.LSNUM = true;
  Result r = scan("1234567X=1", 1);
  EXPECT_TRUE(r.integer);
  EXPECT_EQ(r.ii, 12345);
  EXPECT_EQ(r.ifp, 5);
  r = scan("  30  CONTINUE", 3);
  EXPECT_EQ(r.ii, 30);
  EXPECT_EQ(r.ifp, 4);
  // The same text with the flag off is read to its last digit, which shows that the flag alone
  // made the cut.
  LOGIC.LSNUM = false;
  r = scan("1234567X=1", 1);
  EXPECT_EQ(r.ii, 1234567);
  EXPECT_EQ(r.ifp, 7);
}

TEST_F(Number, ScanNeverReadsPastTheScanLimit) {
  // KB narrower than the text: the constant ends at KB.
  STATE.CSTMT.blank();
  STATE.CSTMT.sub(1, 8).assign("X=123456");
  // Digits stand on both sides of the limit: positions 3 to 5 give 123, and 456 must not be read.
  WERK.KB = 5;
  bool integer = true;
  std::int32_t ii = 0;
  double fp = 0;
  int ifp = 0;
  NUMBER(STATE.CSTMT, integer, 3, ii, fp, ifp);
  EXPECT_TRUE(integer);
  EXPECT_EQ(ii, 123);
  EXPECT_EQ(ifp, 5);
  // A start beyond the limit gives 0 and leaves the end at the limit.
  NUMBER(STATE.CSTMT, integer, 7, ii, fp, ifp);
  // ii held 123 from the call before, so the 0 was written by this one.
  EXPECT_EQ(ii, 0);
  EXPECT_EQ(ifp, 5);
}
