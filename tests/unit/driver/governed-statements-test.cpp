// The statements that IF and WHILE hand back to the driver, and the forms of IF, WHILE and ELSE
// that the driver's assignment test or its message finishes: each is analysed once, under the
// ISN of the statement it came in.
#include <string>
#include <vector>

#include "driver/loop-internal.hpp"
#include "tests/unit/statements/labels-fixture.hpp"

using labels_test::LabelsTest;
using Strings = std::vector<std::string>;

namespace {
const std::string NOT_FORTRAN = " ISN:     7 NOT A FORTRAN STATEMENT";

class GovernedStatements : public LabelsTest {
protected:
  // Runs the statement from the dispatch to where the driver ends it.
  At run(const std::string &text) {
    statement(text);
    KOUNT.ISN = 7;
    LOGIC.LSTART = false;
    LOGIC.LFOR = false;
    LOGIC.LINCL = false;
    At at = REDISP();
    // Every pass hands back a shorter statement: the loop ends with the text.
    for (int guard = 0; guard <= static_cast<int>(text.size()); ++guard) {
      if (at == At::REDISP)
        at = REDISP();
      else if (at == At::ASGTEST)
        at = ASGTEST();
      else if (at == At::NOTRECOG)
        at = NOTRECOG();
      else
        break;
    }
    return at;
  }
  // What the assignment test alone records of the statement, in a fresh unit.
  Strings scannedOnce(const std::string &text) {
    freshRow();
    statement(text);
    KOUNT.ISN = 7;
    EXPECT_EQ(ASGTEST(), At::STMTDONE);
    Strings once = named();
    freshRow();
    return once;
  }
  // The occurrences as "NAME ISN", in the order written.
  Strings named() {
    Strings out;
    for (const testing_support::Rec &r : occurrences())
      out.push_back(r.name + " " + std::to_string(unbiased(r.isn)));
    return out;
  }
};
} // namespace

TEST_F(GovernedStatements, EachPartOfTheStatementIsAnalysedOnceUnderItsIsn) {
  struct {
    const char *text;
    Strings names;
    std::vector<std::pair<int, int>> references;
    Strings messages;
  } rows[] = {
      {"IF(X\3150)IF(Y\3150)Z=1", {"X 7", "Y 7", "Z 7"}, {}, {}},
      {"IF(J\3151)GOTO30", {"J 7"}, {{30, 7}}, {}},
      {"WHILE(K\3150)K=K-2", {"K 7", "K 7", "K 7"}, {}, {}},
      {"WHILE(K\3150)DO", {"K 7"}, {}, {}},
      // The condition alone: the rest is no statement, and not reported.
      {"IF(X)", {"X 7"}, {}, {}},
      {"IF(X),Y", {"X 7"}, {}, {}},
      {"IF(X),Y=1", {"X 7", "Y 7"}, {}, {}},
      // What no handler takes and is no assignment is reported under the ISN it came in.
      {"IF(X)FOO", {"X 7"}, {}, {NOT_FORTRAN}},
      {"WHILEX", {}, {}, {NOT_FORTRAN}},
      {"ELSEIFX", {}, {}, {NOT_FORTRAN}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    freshRow();
    run(row.text);
    EXPECT_EQ(named(), row.names);
    EXPECT_EQ(references(), row.references);
    EXPECT_EQ(messages(), row.messages);
    EXPECT_TRUE(LOGIC.LSTART);
  }
}

TEST_F(GovernedStatements, AnArrayNamedIfOrWhileIsScannedOnceByTheAssignmentTest) {
  for (const char *text : {"IF(I)=5", "WHILE(I)=3", "WHILEX=1", "IFX=1"}) {
    SCOPED_TRACE(text);
    Strings once = scannedOnce(text);
    ASSERT_FALSE(once.empty());
    run(text);
    EXPECT_EQ(named(), once);
    EXPECT_TRUE(messages().empty());
  }
}

TEST_F(GovernedStatements, ThreeHundredLogicalIfsInARowEndInTheirLastStatement) {
  std::string text;
  for (int k = 0; k < 300; ++k)
    text += "IF(X)";
  text += "GOTO10";
  run(text);
  EXPECT_EQ(named(), Strings(300, "X 7"));
  EXPECT_EQ(references(), (std::vector<std::pair<int, int>>{{10, 7}}));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(WERK.KB, 6);
}
