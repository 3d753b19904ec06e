// DELCOM: in-line comments blanked record by record, and "!" inside literals judged by the
// quote characters before it.
#include "normalise/steps-internal.hpp"
#include "tests/unit/normalise/normalise-fixture.hpp"

using normalise_test::NormaliserTest;

namespace {
class InlineComments : public NormaliserTest {
protected:
  // The text of each record's span after DELCOM, trailing blanks removed.
  std::vector<std::string> spans() {
    std::vector<std::string> out;
    for (int k = 1; k <= CAP::SPANS && TABLES.ICONTL(1, k) > 0; ++k) {
      std::string s(STATE.CSTMT.view(TABLES.ICONTL(1, k), TABLES.ICONTL(2, k)));
      s.erase(s.find_last_not_of(' ') + 1);
      out.push_back(s);
    }
    return out;
  }
};
using Spans = std::vector<std::string>;
} // namespace

TEST_F(InlineComments, CommentsBlankedPerRecord) {
  struct {
    std::vector<std::string> records;
    Spans after;
  } cases[] = {
      {{"      X = 1 ! SET X"}, {"      X = 1"}},
      {{"      PRINT *, 'A!B'"}, {"      PRINT *, 'A!B'"}},
      // Only the first "!" of a record is judged; the second is left for blank removal.
      {{"      PRINT *, 'A!B' ! NOTE"}, {"      PRINT *, 'A!B' ! NOTE"}},
      {{"      X = 'IT''S' ! NOTE"}, {"      X = 'IT''S'"}},
      {{"      PRINT *, \"A'B\" ! NOTE"}, {"      PRINT *, \"A'B\""}},
      {{"      PRINT *, 'A\"B' ! NOTE"}, {"      PRINT *, 'A\"B'"}},
      {{"      X = 1 ! \"A\" 'B'"}, {"      X = 1"}},
      {{"      PRINT *, \"A!B\""}, {"      PRINT *, \"A!B\""}},
      // The apostrophe of the first comment is gone when the second record is judged.
      {{"      X = 1 ! DON'T", "     1  + 2 ! MORE"}, {"      X = 1", "  + 2"}},
      // A comment on a continuation record ends with that record.
      {{"      X = A +", "     1 B ! NOTE", "     2 + C"}, {"      X = A +", " B", " + C"}},
      {{"      X = A +", "&B ! NOTE", "&+ C"}, {"      X = A +", "B", "+ C"}},
      // Statements DELCOM leaves alone.
      {{"      X = 1"}, {"      X = 1"}},
      {{"C     X = 1 ! NOTE"}, {"C     X = 1 ! NOTE"}},
      {{"!     X = 1 ! NOTE"}, {"!     X = 1 ! NOTE"}},
      {{"c     X = 1 ! NOTE"}, {"c     X = 1"}},
      {{"*     X = 1 ! NOTE"}, {"*     X = 1"}},
  };
  for (auto &c : cases) {
    load(c.records);
    const int kb = WERK.KB;
    DELCOM();
    EXPECT_EQ(spans(), c.after) << c.records[0];
    EXPECT_EQ(WERK.KB, kb) << c.records[0];
    EXPECT_EQ(TABLES.ICONTL(1, 1), 1);
    EXPECT_EQ(TABLES.ICONTL(2, 1), 72);
  }
}

TEST_F(InlineComments, ReachTheCompactForm) {
  // The apostrophe of DON'T goes with its comment, so the statement is balanced.
  load({"      X = 'A' + ! FIRST", "     1 B ! DON'T", "     2 + 'C'"});
  EXPECT_EQ(normalise(), "X=<CF>+B+<CF>");
  EXPECT_EQ(literals().size(), 2u);
  EXPECT_TRUE(messages().empty());
}
