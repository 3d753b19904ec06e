// ITOC: digits, clamping and its message, narrow fields.
#include <string>

#include "common/sorted-tables.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

// Each case gives ITOC a value, a character buffer and the first and last positions of a field in
// it, then checks the bytes written and the value variable, which ITOC lowers when it clamps.
// Messages are read back through the fixture.
class Itoc : public QaldoTest {};

TEST_F(Itoc, LeftJustifiedDigitsInASevenPositionField) {
  struct {
    int value;
    const char *field;
  } cases[] = {{0, "0      "},   {5, "5      "},      {9, "9      "},       {10, "10     "},
               {120, "120    "}, {100000, "100000 "}, {9999999, "9999999"}, {1000001, "1000001"}};
  for (auto &c : cases) {
    // The field is positions 2-8, so the # at 1 and at 9 show a write past either end.
    Chars<9> w{"#########"};
    std::int32_t v = c.value;
    ITOC(v, w, 2, 8);
    EXPECT_EQ(std::string(w.view()), std::string("#") + c.field + "#") << c.value;
    EXPECT_EQ(v, c.value);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(Itoc, LargeValueIsClampedWithMessage) {
  KOUNT.ISN = 12;
  Chars<7> w;
  std::int32_t v = 12345678;
  ITOC(v, w, 1, 7);
  EXPECT_EQ(std::string(w.view()), "9999999");
  EXPECT_EQ(v, 9999999);
  EXPECT_EQ(messages(), std::vector<std::string>{" ISN:    12 NUMBER GREATER THAN 7 DIGITS"});
  EXPECT_EQ(KOUNT.IREC0, 1);
}

TEST_F(Itoc, NoMessageInsideIncludeOrBeforeFirstStatement) {
  Chars<7> w;
  std::int32_t v = 10000000;
  KOUNT.ISN = 0;
  ITOC(v, w, 1, 7);
  EXPECT_EQ(v, 9999999);
  KOUNT.ISN = 3;
  // ISN is nonzero by now, so LINCL alone holds the message back.
  LOGIC.LINCL = true;
  v = 10000000;
  ITOC(v, w, 1, 7);
  EXPECT_EQ(v, 9999999);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Itoc, OnePositionField) {
  Chars<3> w{"xxx"};
  std::int32_t v = 7;
  ITOC(v, w, 2, 2);
  EXPECT_EQ(std::string(w.view()), "x7x");
  // Two digits in one position give a blank, not the stars a wider field gets.
  v = 42;
  ITOC(v, w, 2, 2);
  EXPECT_EQ(std::string(w.view()), "x x");
}

TEST_F(Itoc, FieldTooNarrowShowsStars) {
  Chars<3> w;
  std::int32_t v = 1234;
  ITOC(v, w, 1, 3);
  EXPECT_EQ(std::string(w.view()), "***");
}
