// INSERT and FCHECK: one entry per value and statement, INCLUDE files, the 2000 and 4000 limits.
#include <algorithm>
#include <random>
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

// INSERT against a plain model, a list read through for every pair: values drawn from a few so
// that pairs repeat, the statement number going back as after an INCLUDE file, INCLUDE files,
// the report's reordering of the table with its count cut to the distinct pairs, new units and
// the overflow of the table.
TEST_F(ConstantTables, IntegersAgreeWithAPlainListOverLongRandomRuns) {
  std::mt19937 random(18);
  IntPairs model;
  int count = 0; // the model's KOUNT.ICONI
  auto modelInsert = [&](std::int32_t v, std::int32_t isnWord) {
    if (std::find(model.begin(), model.end(), std::make_pair(v, isnWord)) != model.end())
      return;
    ++count;
    if (count <= 2000)
      model.emplace_back(v, isnWord);
  };
  for (int step = 0; step < 60000; ++step) {
    auto what = random() % 10000;
    if (what < 9000) {
      auto v = static_cast<std::int32_t>(random() % 40) - 5;
      if (!LOGIC.LINCL)
        modelInsert(v, KOUNT.ISN + 128);
      INSERT(v);
    } else if (what < 9600) {
      KOUNT.ISN += 1;
    } else if (what < 9750) {
      KOUNT.ISN = std::max(1, KOUNT.ISN - static_cast<int>(random() % 5));
    } else if (what < 9900) {
      LOGIC.LINCL = !LOGIC.LINCL;
    } else if (what < 9998 && count <= 2000) {
      // The report orders the stored pairs in place, and may keep one pair per value; the run
      // goes on with the table as it left it.
      std::shuffle(model.begin(), model.end(), random);
      if (what == 9900) {
        std::stable_sort(model.begin(), model.end(),
                         [](auto &a, auto &b) { return a.first < b.first; });
        model.erase(std::unique(model.begin(), model.end(),
                                [](auto &a, auto &b) { return a.first == b.first; }),
                    model.end());
        count = static_cast<int>(model.size());
        KOUNT.ICONI = count;
      }
      for (std::size_t k = 0; k < model.size(); ++k) {
        TABLES.ICONIT(1, static_cast<int>(k) + 1) = model[k].first;
        TABLES.ICONIT(2, static_cast<int>(k) + 1) = model[k].second;
      }
    } else if (what >= 9998) {
      // A new unit.
      model.clear();
      count = 0;
      KOUNT.ICONI = 0;
      KOUNT.ISN = 1;
    }
    ASSERT_EQ(KOUNT.ICONI, count) << "step " << step;
    ASSERT_EQ(integers(), model) << "step " << step;
  }
  // The run went beyond the capacity at least once, else the overflow path was not taken.
  EXPECT_FALSE(messages().empty());
}
