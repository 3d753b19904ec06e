// The argument-expression scanner on argument texts: which names and constants it records,
// which names are function references there, and its checks of arrays.
#include <functional>
#include <string>
#include <vector>

#include "common/units.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
class ArgumentExpressions : public AnalysisTest {
protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    globalCheck();
    LOGIC.LSTART = true;
  }
  // The scanner over an argument text of 80 characters, as the argument-list analysis holds it.
  void scan(const std::string &text, bool l3) {
    arg.blank();
    arg.sub(1, static_cast<int>(text.size())).assign(text);
    WERK.KB = 200;
    EXPRA(1, static_cast<int>(text.size()), l3, arg.all());
  }
  std::string occurrenceNames() {
    std::string out;
    for (auto &r : occurrences())
      out += (out.empty() ? "" : " ") + r.name;
    return out;
  }
  Chars<80> arg;
};
} // namespace

TEST_F(ArgumentExpressions, NamesConstantsAndReferences) {
  struct {
    const char *what;
    std::function<void()> setup;
    std::string text;
    bool l3;
    std::string names; // the occurrence records, in order
    std::vector<std::pair<std::int32_t, std::int32_t>> integers;
    int callRecords;
    Lines messages;
  } cases[] = {
      {"the last name before a parenthesis", nullptr, "X*(A+B)", true, "X A B", {}, 0, {}},
      {"a name ending in a digit", nullptr, "X+K1", true, "X K1", {}, 0, {}},
      {"a literal pseudo-name is one name",
       [this] { putName("C##001", "C3", 0); },
       "C##001//X",
       true,
       "X",
       {},
       0,
       {}},
      {"constants", nullptr, "2*X+10", true, "X", {{2, 129}, {10, 129}}, 0, {}},
      // An intrinsic function is a reference, with a call record of its own.
      {"an intrinsic function", nullptr, "SIN(B)+A", true, "SIN B SIN B A", {}, 1, {}},
      // Only intrinsic functions: a subprogram of the run or an unknown name with a list is not.
      {"a function of the run",
       [this] { putSubprogram("F", UFUNC); },
       "F(X)+1",
       true,
       "F X",
       {{1, 129}},
       0,
       {}},
      {"an unknown name with a list", nullptr, "G(X)+1", true, "G X", {{1, 129}}, 0, {}},
      // An "=" ends the intrinsic rule: with L3 one anywhere in the text, without it one that
      // directly follows a name.
      // The name is then no function reference, and the recorder reports it.
      {"an equals sign passed over, L3",
       [this] { putName("Q", "R4", UOWNSRC); },
       "1=SIN(Y)",
       true,
       "SIN Y",
       {{1, 129}},
       0,
       {" ISN:     1 INTRINSIC FUNCTION NAME USED AS A VARIABLE: SIN" + std::string(29, ' ')}},
      {"an equals sign passed over", nullptr, "1=SIN(Y)", false, "SIN Y SIN Y", {{1, 129}}, 1, {}},
      {"an equals sign after a name",
       nullptr,
       "X=SIN(Y)",
       false,
       "X SIN Y",
       {},
       0,
       {" ISN:     1 INTRINSIC FUNCTION NAME USED AS A VARIABLE: SIN" + std::string(29, ' ')}},
  };
  for (auto &c : cases) {
    freshRow();
    if (c.setup)
      c.setup();
    scan(c.text, c.l3);
    EXPECT_EQ(occurrenceNames(), c.names) << c.what;
    EXPECT_EQ(integers(), c.integers) << c.what;
    EXPECT_EQ(KOUNT.IREC10, c.callRecords) << c.what;
    EXPECT_EQ(messages(), c.messages) << c.what;
    EXPECT_EQ(WERK.KB, 200) << c.what;
  }
}

TEST_F(ArgumentExpressions, AnArrayWithoutSubscriptsIsReportedOnce) {
  putDimensioned("V");
  putName("V", "R4", UOWNSRC | UDIMEN);
  scan("V+1", true);
  scan("2*V", true);
  EXPECT_EQ(messages(),
            (Lines{" ISN:     1 DIMENSIONED VARIABLE LACKS SUBSCRIPTS: V" + std::string(31, ' ')}));
  EXPECT_NE(entries("V")[0].bits & UARGMT, 0);
  // A dummy argument (an argument already) is never checked; subscripts draw nothing.
  freshRow();
  putDimensioned("W");
  putName("W", "R4", UOWNSRC | UDIMEN | UARGMT);
  scan("W+1", true);
  putDimensioned("U");
  scan("U(1)+1", true);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ArgumentExpressions, AnIntrinsicReferenceLeavesTheSharedModeFalse) {
  // The reference of SIN is analysed from the position after the name to its ")".
  scan("SIN(B)+A", true);
  EXPECT_FALSE(LOGIC.LCALL);
  EXPECT_EQ(WERK.JA, 1);
  char rec[RECL::CALL];
  ASSERT_EQ(platform::readDirect(UNIT::CALL, 1, rec), 0);
  EXPECT_EQ(std::string(rec, 4), "SIN ");
  EXPECT_EQ(getI32(rec, 89), 1);
  EXPECT_EQ(std::string(rec + 92, 2), "B ");
}
