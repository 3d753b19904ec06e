// PIOLST: names, integer constants and expressions of an item list; implied DO loops; function
// references; the range it is given and what it leaves as it was.
#include <string>

#include "common/units.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "tests/unit/lists/io-fixture.hpp"

using io_test::Lines;

namespace {

class ItemLists : public io_test::IoTest {
protected:
  void list(const std::string &text) {
    put(text, 1);
    PIOLST();
  }
};

TEST_F(ItemLists, NamesConstantsAndExpressions) {
  struct {
    const char *text;
    const char *names, *integers;
  } cases[] = {
      {"A,B", "A:R4 B:R4", ""},
      {"N", "N:I4", ""},
      {"A(2,3)", "A:R4", "2@1 3@1"},
      // The implied DO's variable is recorded twice.
      {"(A(I),I=1,N),B", "A:R4 I:I4 I:I4 N:I4 B:R4", "1@1"},
      {"(X(I),I=1,N,2),Y", "X:R4 I:I4 I:I4 N:I4 Y:R4", "1@1 2@1"},
      {"((B(I,J),I=1,2),J=1,2)", "B:R4 I:I4 J:I4 I:I4 J:I4", "1@1 2@1"},
      {"A(I+1),B", "A:R4 I:I4 B:R4", "1@1"},
      // Expressions go whole to the expression scanner.
      {"X+Y*2,Z", "X:R4 Y:R4 Z:R4", "2@1"},
      {"2*X,Y", "X:R4 Y:R4", "2@1"},
      {"X+1,Y", "X:R4 Y:R4", "1@1"},
      {"NARGS-1", "NARGS:I4", "1@1"},
      // A sign is passed over; a real constant records nothing here.
      {"X,-1,Y", "X:R4 Y:R4", "1@1"},
      {"X,1.5,Y", "X:R4 Y:R4", ""},
      // A constant runs over the letters that follow it.
      {"X,3Y", "X:R4", "3@1"},
      {"A_B,X$Y", "A_B:R4 X$Y:R4", ""},
      {"',A", "A:R4", ""},
      {"X,12", "X:R4", "12@1"},
      {"','", "", ""},
  };
  for (auto &c : cases) {
    freshRow();
    list(c.text);
    EXPECT_EQ(names(), c.names) << c.text;
    EXPECT_EQ(integerList(), c.integers) << c.text;
    EXPECT_EQ(texts(), Lines{}) << c.text;
  }
}

TEST_F(ItemLists, AKnownNameKeepsItsTypeAndANewOneTakesTheImplicitType) {
  putName("A", "C8", 0);
  list("A,N");
  EXPECT_EQ(names(), "A:C8 N:I4");
}

TEST_F(ItemLists, AFunctionReferenceIsAnExpressionUpToItsClosingParenthesis) {
  // An intrinsic, or a FUNCTION of the run that is not dimensioned, is recorded as the expression
  // scanner records it, and is no variable: no intrinsic-name message.
  for (const char *reference : {"SQRT(X)", "FN(X,2)"}) {
    freshRow();
    putSubprogram("FN", USAGE::UFUNC);
    std::string text = std::string(reference) + ",Y";
    put(reference, 1);
    EXPR(1, WERK.KB, false, STATE.CSTMT.all());
    std::string byExpression = names(), constants = integerList();
    freshRow();
    putSubprogram("FN", USAGE::UFUNC);
    list(text);
    EXPECT_EQ(names(), byExpression + " Y:R4") << reference;
    EXPECT_EQ(integerList(), constants) << reference;
    EXPECT_EQ(texts(), Lines{}) << reference;
  }
}

TEST_F(ItemLists, TheRangeGivenIsTheListAndIsLeftAsItWas) {
  // An implied-DO group of a DATA statement: J at its "(", KB at its ")".
  put("DATA(A(I),I=1,3)/3*0.0/", 5);
  WERK.KB = 16;
  PIOLST();
  EXPECT_EQ(WERK.J, 5);
  EXPECT_EQ(WERK.KB, 16);
  EXPECT_EQ(names(), "A:R4 I:I4 I:I4");
  EXPECT_EQ(integerList(), "1@1 3@1");
  // J after KB: nothing.
  freshRow();
  put("X", 2);
  PIOLST();
  EXPECT_EQ(names(), "");
}

TEST_F(ItemLists, AFunctionOfTheRunInTheListWritesItsCallRecord) {
  globalCheck();
  putSubprogram("FN", USAGE::UFUNC);
  int before = KOUNT.IREC10;
  list("FN(X),Y");
  EXPECT_EQ(KOUNT.IREC10, before + 1);
  EXPECT_EQ(texts(), Lines{});
  // A dimensioned name of the same spelling is an array element.
  freshRow();
  globalCheck();
  putSubprogram("FN", USAGE::UFUNC);
  putDimensioned("FN");
  before = KOUNT.IREC10;
  list("FN(X),Y");
  EXPECT_EQ(KOUNT.IREC10, before);
}

} // namespace
