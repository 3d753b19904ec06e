// SETTL: implicit types by initial letter, the "_" entry, IMPLICIT changes, INCLUDE files.
#include <string>

#include "names/names.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using testing_support::trimmed;

namespace {
class ImplicitTypes : public AnalysisTest {
protected:
  // Runs SETTL on a record holding the name and a type field that SETTL must replace.
  std::string typeOf(const std::string &name, const std::string &before = "X9") {
    char rec[52];
    Slice r(rec, 52);
    r.blank();
    r.sub(1, 32).assign(name);
    r.sub(37, 44).assign(before);
    SETTL(r);
    return trimmed(r.view(37, 44));
  }
};
} // namespace

TEST_F(ImplicitTypes, DefaultsByInitial) {
  struct {
    const char *name;
    const char *type;
    int index;
  } cases[] = {
      {"A", "R4", 1},   {"HOLD", "R4", 8}, {"I", "I4", 9},     {"KOUNT", "I4", 11},
      {"N9", "I4", 14}, {"O", "R4", 15},   {"ZETA", "R4", 26}, {"_TMP", "R4", 27},
  };
  for (auto &c : cases) {
    EXPECT_EQ(typeOf(c.name), c.type) << c.name;
    EXPECT_EQ(WERK.I2WK1, c.index) << c.name;
  }
}

TEST_F(ImplicitTypes, UnderscoreUsesTheLastEntryAndImplicitChangesApply) {
  TABLES.CIMPL(27).assign("L4");
  TABLES.CIMPL(1).assign("D8");
  TABLES.CIMPL(3).assign("C(*)");
  EXPECT_EQ(typeOf("_FLAG"), "L4");
  EXPECT_EQ(typeOf("ALPHA"), "D8");
  EXPECT_EQ(typeOf("CNAME"), "C(*)");
  EXPECT_EQ(typeOf("BETA"), "R4");
}

TEST_F(ImplicitTypes, ImplicitNoneLeavesTheTypeBlank) {
  for (int k = 1; k <= 27; ++k)
    TABLES.CIMPL(k).blank();
  EXPECT_EQ(typeOf("X", "R4"), "");
  EXPECT_EQ(typeOf("_X", "I4"), "");
}

TEST_F(ImplicitTypes, InitialsWithoutAnEntryGiveABlankType) {
  for (const char *name : {"1X", "aB", "#1", "$X", "\xCF", " "})
    EXPECT_EQ(typeOf(name, "I4"), "") << name;
}

TEST_F(ImplicitTypes, OutsideIncludeTheNameTableIsIgnored) {
  putName("ALPHA", "I4", 0);
  EXPECT_EQ(typeOf("ALPHA"), "R4");
}

TEST_F(ImplicitTypes, InsideIncludeAKnownNameKeepsItsTableType) {
  putName("ALPHA", "C80", 0);
  putName("KAPPA", "L4", 0);
  LOGIC.LINCL = true;
  EXPECT_EQ(typeOf("ALPHA"), "C80");
  EXPECT_EQ(typeOf("KAPPA"), "L4");
  EXPECT_EQ(typeOf("BETA"), "R4"); // not in the table: implicit type
  // IMPLICIT does not override a known name's type there.
  TABLES.CIMPL(1).assign("D8");
  EXPECT_EQ(typeOf("ALPHA"), "C80");
}
