// PARAMETER: the PARAMETER table CPARAM, the names marked PARAMETER constants, the occurrences
// the handler writes itself, its messages and its test for an assignment.
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using namespace testing_support;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
class Parameter : public AnalysisTest {
protected:
  void run(const std::string &text) {
    statement(text);
    STMT41();
  }
  // CPARAM as "NAME=value(ISN word)" in table order.
  std::string table() {
    std::string out;
    for (int k = 1; k <= KOUNT.IP; ++k) {
      std::string_view r = TABLES.CPARAM.view(k);
      out += (out.empty() ? "" : " ") + trimmed(r.substr(0, 32)) + "=" +
             std::to_string(getI32(r.data(), NAMREC::JBITS.first)) + "(" +
             std::to_string(getI32(r.data(), NAMREC::IWORK.first)) + ")";
    }
    return out;
  }
  int occurrencesOf(const std::string &name) {
    int n = 0;
    for (auto &r : occurrences())
      n += r.name == name;
    return n;
  }
};
std::string at1(const std::string &text) { return " ISN:     1" + text; }
} // namespace

TEST_F(Parameter, Constants) {
  struct {
    const char *text;
    const char *table;
    Lines messages;
  } cases[] = {
      {"PARAMETER(N=10,M=N*2)", "M=20(129) N=10(129)", {}},
      {"PARAMETER(PI=3.14159)", "", {}}, // a real constant: no table entry
      {"PARAMETER(C=(1.0,2.0),N=3)", "N=3(129)", {}},
      {"PARAMETER(K=2**3**2,L=-7/2)", "K=512(129) L=-3(129)", {}},
      {"PARAMETERN=10,M=20", "", {at1(" PARAMETER STATEMENT LACKS A LEFT PARENTHESES")}},
      {"PARAMETER(N10,M=2)", "M=2(129)", {at1(" PARAMETER STATEMENT LACKS AN EQUAL SIGN")}},
      {"PARAMETER(N=1", "N=1(129)", {at1(" PARAMETER STATEMENT LACKS PARENTHESES")}},
  };
  for (auto &c : cases) {
    freshRow();
    run(c.text);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_FALSE(LOGIC.LSTART) << c.text;
    EXPECT_EQ(table(), c.table) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

TEST_F(Parameter, NamesAndOccurrences) {
  run("PARAMETER(N=10,M=N*2)");
  EXPECT_TRUE(LOGIC.LPARAM);
  EXPECT_TRUE(LOGIC.LPAREN);
  // The value's scan, the handler's own record, and N again in M's value and its evaluation.
  EXPECT_EQ(occurrencesOf("N"), 4);
  EXPECT_EQ(occurrencesOf("M"), 2);
  for (const char *name : {"N", "M"}) {
    ASSERT_EQ(entries(name).size(), 1u);
    EXPECT_EQ(entries(name)[0].type, "I4");
    EXPECT_EQ(entries(name)[0].bits & UPARAM, UPARAM);
  }
  // A later definition of N changes nothing; a name typed REAL gets no table entry.
  freshRow();
  putName("X", "R4", UOWNSRC, 129);
  run("PARAMETER(N=10)");
  run("PARAMETER(N=20,X=1)");
  EXPECT_EQ(table(), "N=10(129)");
  EXPECT_EQ(entries("X")[0].bits & UPARAM, UPARAM);
  // A subprogram name defined as a constant loses its kind.
  freshRow();
  putName("S", "I4", USUBR | UOWNSRC, 129);
  run("PARAMETER(S=1)");
  EXPECT_EQ(entries("S")[0].bits & (USUBR | UPARAM), UPARAM);
}

// The name is always looked up, also when the name table holds one entry: a name the table did
// not take (too long) is typed implicitly and marks no other name.
TEST_F(Parameter, NameTheTableDidNotTake) {
  putName("X", "R4", UOWNSRC, 129);
  run("PARAMETER(ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456=1)");
  EXPECT_EQ(entries("X")[0].bits & UPARAM, 0);
  EXPECT_EQ(table(), "");
  run("PARAMETER(JABCDEFGHIJKLMNOPQRSTUVWXYZ012345=1)");
  EXPECT_EQ(table(), "JABCDEFGHIJKLMNOPQRSTUVWXYZ01234=1(-1)");
}

TEST_F(Parameter, AssignmentsAndIncludeFiles) {
  for (const char *text : {"PARAMETERX=5", "PARAMETERX(2)=5"}) {
    freshRow();
    putDimensioned("PARAMETERX");
    run(text);
    EXPECT_TRUE(LOGIC.LSTART) << text;
    EXPECT_EQ(occurrencesOf("PARAMETERX"), 1) << text;
    EXPECT_EQ(table(), "") << text;
  }
  // From an INCLUDE file: the constant with the ISN word -1, and the handler's occurrence.
  freshRow();
  LOGIC.LINCL = true;
  run("PARAMETER(N=10)");
  LOGIC.LINCL = false;
  EXPECT_EQ(table(), "N=10(-1)");
  EXPECT_EQ(occurrencesOf("N"), 1);
}

TEST_F(Parameter, FullTable) {
  for (int k = 1; k <= 4000; ++k)
    putParameter("P" + std::to_string(k), k);
  run("PARAMETER(N=1)");
  EXPECT_EQ(messages(),
            Lines({" TABLE FULL: TABINS", at1(" MORE THAN 4000 INTEGER PARAMETER DEFINITIONS")}));
  EXPECT_EQ(KOUNT.IP, 4000);
}
