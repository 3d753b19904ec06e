// PARAEV: values and precedence, 32-bit wrapping and the special values, the messages, the names
// and integer constants it records.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "names/names.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using testing_support::pad32;
using testing_support::Rec;
using testing_support::show;
using Lines = std::vector<std::string>;
using IntPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

namespace {
const std::string BLANKS32(32, ' ');

// Each test passes an expression through eval and then checks the returned value against what the
// scan left behind: messages, occurrence records, integer pairs and name-table entries.
class ConstantExpression : public AnalysisTest {
protected:
  // Evaluates the expression as the PARAMETER handler passes it: the text after "N=".
  std::int32_t eval(const std::string &text, std::int32_t before = -999) {
    // The two characters "N=" come first, so the expression starts at position 3 and ends at 2
    // plus its length: "2*3+1" occupies 3 to 7.
    statement("N=" + text);
    // The starting value shows whether PARAEV stored a result at all: -999 coming back means it
    // left the variable untouched, which a start of 0 could not tell from a computed zero.
    std::int32_t v = before;
    PARAEV(3, 2 + static_cast<int>(text.size()), v);
    return v;
  }
  Lines vnme() {
    Lines out;
    for (const Rec &r : occurrences())
      out.push_back(show(r));
    return out;
  }
  // PARAMETER constants as the PARAMETER handler leaves them: in CPARAM and, with UPARAM, in
  // the name table.
  void parameter(const std::string &name, std::int32_t value) {
    // Both entries are needed: the first supplies the value, the second the type and usage bits
    // that show up in the occurrence records.
    putParameter(name, value);
    putName(name, "I4", 0xC000, 129);
  }
};
} // namespace

TEST_F(ConstantExpression, ValuesAndPrecedence) {
  // Powers group from the right, so "2**3**2" is 2**9 = 512, while "10-2-3" groups from the left
  // and gives 5. A leading sign applies after the power: "-2**2" is -(2**2) = -4. Division drops
  // the fraction towards zero, so "-7/2" is -3.
  struct {
    const char *text;
    std::int32_t value;
  } cases[] = {
      {"2*3**2", 18},        {"2**3**2", 512}, {"(4*3/2)", 6},    {"7/2", 3},     {"-7/2", -3},
      {"10-2-3", 5},         {"-2**2", -4},    {"5", 5},          {"-5", -5},     {"+5", 5},
      {"0**3", 0},           {"3**0", 1},      {"2*(3+4)", 14},   {"-(2+3)", -5}, {"1-2*3", -5},
      {"-2*3+4", -2},        {"-2+3", 1},      {"+2+3", 5},       {"2-(-5)", 7},  {"2*-3", -6},
      {"((1+2)*(3+4))", 21}, {"100/7/2", 7},   {"2**10-1", 1023}, {"8/2**2", 2},
  };
  for (auto &c : cases) {
    freshRow();
    EXPECT_EQ(eval(c.text), c.value) << c.text;
    EXPECT_TRUE(messages().empty()) << c.text;
  }
}

TEST_F(ConstantExpression, FourByteResultsAndSpecialValues) {
  // Results wrap to 32 bits. Dividing INT_MIN by -1 has no 32-bit quotient and in plain C++ is
  // undefined, yet must give INT_MIN here. A negative exponent gives 0 except for the bases 1 and
  // -1, where the sign follows the parity of the exponent.
  struct {
    const char *text;
    std::int32_t value;
  } cases[] = {
      {"2147483647+1", INT_MIN},
      {"65536*65536", 0},
      {"(0-2147483647-1)/(0-1)", INT_MIN},
      {"2**31", INT_MIN},
      {"3**40", 689956897}, // 3**40 modulo 2**32
      {"2**-1", 0},
      {"1**-5", 1},
      {"(-1)**-3", -1},
      {"(-1)**-2", 1},
  };
  for (auto &c : cases) {
    freshRow();
    EXPECT_EQ(eval(c.text), c.value) << c.text;
  }
}

TEST_F(ConstantExpression, MessagesOfMalformedExpressions) {
  struct {
    const char *text;
    bool lparen;
    std::int32_t value; // -999: left as the caller had it
    Lines messages;
  } cases[] = {
      {"(2*3", false, -999, {" ISN:     1 UNBALANCED PARENTHESES IN PARAMETER STATEMENT"}},
      {"(2*3", true, -999, {}},
      {"2*3)", false, -999, {" ISN:     1 UNBALANCED PARENTHESES IN PARAMETER STATEMENT"}},
      {"2*()", false, -999, {" ISN:     1 INVALID EXPRESSION IN PARAMETER STATEMENT"}},
      {"*5", false, -999, {" ISN:     1 ILLEGAL EXPRESSION SYNTAX IN PARAMETER STATEMENT"}},
      {"2+(/3)", false, -999, {" ISN:     1 ILLEGAL EXPRESSION SYNTAX IN PARAMETER STATEMENT"}},
      {"3*4+(2/1)*(1//2)", false, 2, {}}, // stops at "//" after two operations
      {"0**0", false, 0, {" ISN:     1 VARIABLE DIMENSION SUBSCRIPT VALUE IS ZER0: " + BLANKS32}},
      {"6/0", false, 0, {" ISN:     1 CAN NOT DIVIDE DIMENSION SUBSCRIPT BY ZERO: " + BLANKS32}},
  };
  for (auto &c : cases) {
    freshRow();
    // The first two rows share the text "(2*3" and differ only in this flag: when it is true the
    // unbalanced parenthesis draws no message, but the value is still left alone.
    LOGIC.LPAREN = c.lparen;
    EXPECT_EQ(eval(c.text), c.value) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

TEST_F(ConstantExpression, ConcatenationStopsWithoutValueOrRecords) {
  EXPECT_EQ(eval("A//B", 17), 17);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(KOUNT.INAME, 0);
  EXPECT_EQ(KOUNT.IREC7, 1);
}

TEST_F(ConstantExpression, LiteralAloneLeavesTheValue) {
  EXPECT_EQ(eval("\xCF", 42), 42);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ConstantExpression, FromTheEleventhOperationOnEachOneIsReported) {
  std::string text = "1";
  for (int k = 1; k <= 12; ++k)
    text += "+1";
  // The limit only adds messages and does not stop the evaluation: twelve additions to 1 still
  // give 13, with operations 11 and 12 each reported and WERK.KI staying at 10.
  EXPECT_EQ(eval(text), 13);
  const std::string m = " ISN:     1 MORE THAN 10 PARENTHESES IN A PARAMETER STATEMENT EXPRESSION";
  EXPECT_EQ(messages(), Lines({m, m}));
  EXPECT_EQ(WERK.KI, 10);
}

TEST_F(ConstantExpression, ParameterNamesGiveTheirValuesAndAreRecorded) {
  parameter("N", 3);
  parameter("M", 4);
  KOUNT.ISN = 2;
  EXPECT_EQ(eval("N*(M+1)"), 15);
  // The parenthesised part is reduced first, so M is recorded before N although N stands first in
  // the text. 130 is ISN 2 + 128, distinct from the 129 given to the declarations.
  EXPECT_EQ(vnme(), Lines({"M|130|I4|C000|1", "N|130|I4|C000|1"}));
  EXPECT_EQ(integers(), IntPairs({{1, 130}}));
  EXPECT_EQ(eval("(N+1)*(M+1)"), 20);
  EXPECT_EQ(eval("2*(N)"), 6);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ConstantExpression, ConstantsAreRecordedUnlessTheWholeExpressionIsOne) {
  eval("5");
  EXPECT_TRUE(integers().empty());
  eval("5+1");
  EXPECT_EQ(integers(), IntPairs({{5, 129}, {1, 129}}));
}

TEST_F(ConstantExpression, WholeExpressionThatIsOneName) {
  parameter("N", 12);
  EXPECT_EQ(eval("N"), 12);
  EXPECT_EQ(eval("-N"), -12);
  EXPECT_EQ(KOUNT.IREC7, 1); // nothing recorded
  // A local variable: neither PARAMETER, COMMON member nor argument.
  putName("L", "I4", 0x8000, 129);
  // An unusable name yields 0, not the untouched -999, and this single evaluation reports it
  // twice.
  EXPECT_EQ(eval("L"), 0);
  const std::string m = " ISN:     1 PARAMETER EVALUATION ARGUMENT NOT FOUND: " + pad32("L");
  EXPECT_EQ(messages(), Lines({m, m}));
}

TEST_F(ConstantExpression, VariableBoundsAreRecordedWithTheValueZero) {
  parameter("N", 10);
  putName("M", "I4", 0x100080, 129); // a dummy argument
  putName("C", "I4", 0x8002, 129);   // a COMMON member
  KOUNT.ISN = 2;
  // M has no value at this stage and counts as 0, so the division is reported under M's name and
  // gives 0. In "C+1" the same rule gives 0+1 = 1 without a message.
  EXPECT_EQ(eval("N/M"), 0);
  EXPECT_EQ(messages(),
            Lines({" ISN:     2 CAN NOT DIVIDE DIMENSION SUBSCRIPT BY ZERO: " + pad32("M")}));
  EXPECT_EQ(eval("C+1"), 1);
  EXPECT_EQ(vnme(), Lines({"N|130|I4|C000|1", "M|130|I4|108080|1", "C|130|I4|8002|1"}));
  // Recording the use adds 0x8000 to the dummy argument's bits: 0x100080 becomes 0x108080.
  EXPECT_EQ(entries("M")[0].bits, 0x108080);
}

TEST_F(ConstantExpression, UndeclaredNameIsEnteredWithItsImplicitType) {
  KOUNT.ISN = 3;
  EXPECT_EQ(eval("K+1"), 1);
  EXPECT_EQ(messages(),
            Lines({" ISN:     3 PARAMETER EVALUATION ARGUMENT NOT FOUND: " + pad32("K")}));
  EXPECT_EQ(show(entries("K").at(0)), "K|131|I4|8000|1");
  EXPECT_EQ(vnme(), Lines({"K|131|I4|8000|1"}));
  // Divided by zero: the name's message, then the division's, with blanks for the constant 0.
  EXPECT_EQ(eval("K/0"), 0);
  EXPECT_EQ(messages().back(),
            " ISN:     3 CAN NOT DIVIDE DIMENSION SUBSCRIPT BY ZERO: " + BLANKS32);
}

TEST_F(ConstantExpression, NothingIsRecordedOrReportedFromIncludeFiles) {
  LOGIC.LINCL = true;
  // The unclosed parenthesis still prevents a result inside an INCLUDE file; only its message is
  // dropped. The next text is evaluated normally, 0+2 = 2.
  EXPECT_EQ(eval("K/0+(2"), -999);
  EXPECT_EQ(eval("K/0+2"), 2);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(KOUNT.INAME, 0);
  EXPECT_EQ(KOUNT.IREC7, 1);
  EXPECT_TRUE(integers().empty());
}

TEST_F(ConstantExpression, OnlyTheFirst104CharactersAreEvaluated) {
  // 52 terms "1+" make 104 characters; the rest of the text is not looked at.
  std::string text;
  for (int k = 0; k < 52; ++k)
    text += "1+";
  text += "1000";
  // An empty operand counts as 0, so the sum is the 52 ones; reading the whole text would give
  // 1052.
  EXPECT_EQ(eval(text), 52); // the copy ends with "+": its last operand is empty
}

TEST_F(ConstantExpression, EachPairOfParenthesesIsAReductionStep) {
  // 22 pairs around one constant: 22 steps, the 11th to the 22nd reported.
  EXPECT_EQ(eval(std::string(22, '(') + "7" + std::string(22, ')')), 7);
  EXPECT_EQ(messages().size(), 12u);
  // Parentheses keep the 7 from counting as a bare constant, so it is recorded, once despite the
  // 22 steps.
  EXPECT_EQ(integers(), IntPairs({{7, 129}}));
}

TEST_F(ConstantExpression, BadInputNeverWritesOutsideItsTables) {
  // The 200 pairs in the first row do balance, but the first 104 characters hold only "(", hence
  // the message.
  struct {
    std::string text;
    Lines messages;
  } cases[] = {
      {std::string(200, '(') + "1" + std::string(200, ')'),
       {" ISN:     1 UNBALANCED PARENTHESES IN PARAMETER STATEMENT"}},
      {std::string(6000, '7'), {}},
      {std::string(50, '\xCD'), {}},
      {"1E" + std::string(1000, '9'), {" ISN:     1 REAL EXPONENT EQUALS OR EXCEEDS 308"}},
      {"$W9*$W77+$W", {}},
  };
  for (auto &c : cases) {
    freshRow();
    // The result is ignored here; these rows check only that each text is survived with the
    // expected messages.
    eval(c.text);
    EXPECT_EQ(messages(), c.messages) << c.text.substr(0, 20);
  }
}
