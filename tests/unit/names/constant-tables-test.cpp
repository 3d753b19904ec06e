// INSERT and FCHECK: one entry per value and statement, INCLUDE files, the 2000 and 4000 limits.
#include <string>
#include <utility>
#include <vector>

#include "names/names.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using IntPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Reals = std::vector<std::pair<double, std::int32_t>>;

namespace {
class ConstantTables : public AnalysisTest {
protected:
  void real(double v) {
    WERK.FP = v;
    FCHECK();
  }
};
} // namespace

TEST_F(ConstantTables, IntegersOnePairPerValueAndStatement) {
  INSERT(5);
  INSERT(5);
  INSERT(-7);
  KOUNT.ISN = 2;
  INSERT(5);
  EXPECT_EQ(integers(), IntPairs({{5, 129}, {-7, 129}, {5, 130}}));
  EXPECT_EQ(KOUNT.ICONI, 3);
}

TEST_F(ConstantTables, RealsOnePairPerValueAndStatementWithThePlainIsn) {
  real(1.0);
  real(1.00);
  real(2.5);
  KOUNT.ISN = 3;
  real(1.0);
  EXPECT_EQ(reals(), Reals({{1.0, 1}, {2.5, 1}, {1.0, 3}}));
}

TEST_F(ConstantTables, NothingIsRecordedFromIncludeFiles) {
  LOGIC.LINCL = true;
  INSERT(5);
  real(1.5);
  EXPECT_EQ(KOUNT.ICONI, 0);
  EXPECT_EQ(KOUNT.ICONF, 0);
}

TEST_F(ConstantTables, TheIntegerOverflowIsReportedOnce) {
  for (int v = 1; v <= 2000; ++v)
    INSERT(v);
  EXPECT_TRUE(messages().empty());
  INSERT(2001);
  INSERT(2002);
  INSERT(1); // present among the stored pairs
  EXPECT_EQ(messages(),
            std::vector<std::string>({" ISN:     1 MORE THAN 2000 INTEGERS OCCUR IN THE PROGRAM"}));
  EXPECT_EQ(KOUNT.ICONI, 2002);
  EXPECT_EQ(integers().back(), std::make_pair(2000, 129));
}

TEST_F(ConstantTables, TheRealOverflowStopsTheTableForTheUnit) {
  for (int v = 1; v <= 4000; ++v)
    real(v + 0.5);
  EXPECT_TRUE(messages().empty());
  real(9000.5);
  real(9001.5);
  EXPECT_EQ(messages(), std::vector<std::string>(
                            {" ISN:     1 MORE THAN 4000 FLOATING NUMBERS OCCUR IN THE PROGRAM"}));
  EXPECT_EQ(KOUNT.ICONF, 4001);
  // The next unit starts afresh.
  KOUNT.ICONF = 0;
  real(7.25);
  EXPECT_EQ(reals(), Reals({{7.25, 1}}));
  EXPECT_EQ(messages().size(), 1u);
}
