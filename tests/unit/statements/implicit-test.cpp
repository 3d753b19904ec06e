// IMPLICIT: the implicit-type table CIMPL after each form of the statement, the names retyped
// from it, and the two messages.
#include <string>
#include <vector>

#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using namespace testing_support;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
class Implicit : public AnalysisTest {
protected:
  void run(const std::string &text) {
    statement(text);
    STMT32();
  }
  // The table as letter ranges of equal type: "A-H:D8 I-N:I4 O-Z:D8 _:R4".
  std::string table() {
    std::string out;
    int k = 1;
    while (k <= 26) {
      int e = k;
      while (e < 26 && TABLES.CIMPL.view(e + 1) == TABLES.CIMPL.view(k))
        ++e;
      out += std::string(1, static_cast<char>('A' + k - 1));
      if (e > k)
        out += "-" + std::string(1, static_cast<char>('A' + e - 1));
      out += ":" + trimmed(TABLES.CIMPL.view(k)) + " ";
      k = e + 1;
    }
    return out + "_:" + trimmed(TABLES.CIMPL.view(27));
  }
};
const std::string DEFAULT = "A-H:R4 I-N:I4 O-Z:R4 _:R4";
} // namespace

TEST_F(Implicit, TypesOfLetters) {
  struct {
    const char *text;
    const char *table;
    std::vector<std::int32_t> constants;
  } cases[] = {
      {"IMPLICITREAL*8(A-H,O-Z)", "A-H:D8 I-N:I4 O-Z:D8 _:R4", {8}},
      {"IMPLICITINTEGER(A-C),LOGICAL(L)", "A-C:I4 D-H:R4 I-K:I4 L:L4 M-N:I4 O-Z:R4 _:R4", {}},
      {"IMPLICITINTEGER(A,B)", "A-B:I4 C-H:R4 I-N:I4 O-Z:R4 _:R4", {}},
      {"IMPLICITCHARACTER*10(C)", "A-B:R4 C:C10 D-H:R4 I-N:I4 O-Z:R4 _:R4", {10}},
      {"IMPLICITCHARACTER(C)", "A-B:R4 C:C1 D-H:R4 I-N:I4 O-Z:R4 _:R4", {}},
      {"IMPLICITCOMPLEX*16(Z)", "A-H:R4 I-N:I4 O-Y:R4 Z:E16 _:R4", {16}},
      {"IMPLICITCOMPLEX(Z)", "A-H:R4 I-N:I4 O-Y:R4 Z:B8 _:R4", {}},
      {"IMPLICITREAL*16(Q)", "A-H:R4 I-N:I4 O-P:R4 Q:R16 R-Z:R4 _:R4", {16}},
      {"IMPLICITDOUBLEPRECISION(D),DOUBLECOMPLEX(E)",
       "A-C:R4 D:D8 E:E16 F-H:R4 I-N:I4 O-Z:R4 _:R4",
       {}},
      {"IMPLICITINTEGER(_)", "A-H:R4 I-N:I4 O-Z:R4 _:I4", {}},
      {"IMPLICITREAL(Z-A)", DEFAULT.c_str(), {}}, // an empty range
      {"IMPLICITUNDEFINED(A-Z)", "A-Z: _:R4", {}},
      // A group of an unknown type word is passed over to its ")"; items that are no letter too.
      {"IMPLICITBYTE(B),INTEGER(C)", "A-B:R4 C:I4 D-H:R4 I-N:I4 O-Z:R4 _:R4", {}},
      {"IMPLICIT(1-Z)", DEFAULT.c_str(), {}},
      {"IMPLICITINTEGER(1-Z,A,BC,D-)", "A:I4 B-H:R4 I-N:I4 O-Z:R4 _:R4", {}},
      // A written length keeps seven characters as they stand.
      {"IMPLICITREAL*999999999(A)", "A:R9999999 B-H:R4 I-N:I4 O-Z:R4 _:R4", {999999999}},
  };
  for (auto &c : cases) {
    freshRow();
    run(c.text);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_EQ(table(), c.table) << c.text;
    std::vector<std::int32_t> constants;
    for (auto &p : integers())
      constants.push_back(p.first);
    EXPECT_EQ(constants, c.constants) << c.text;
    EXPECT_TRUE(messages().empty()) << c.text;
  }
}

// The names of the unit are typed again from the new table: not subprogram names, names without
// a data type or of a structure, nor a name with several entries.
TEST_F(Implicit, RetypesTheUnitsNames) {
  putName("A", "R4", UARGMT | UOWNSRC | UARGLS, 129);
  putName("I", "I4", UARGMT | UOWNSRC | UARGLS, 129);
  putName("F", "R4", UFUNC | UOWNSRC, 129);
  putName("B", "|", UCBLK | UOWNSRC, 129);
  putName("R", "?12", URECRD | UOWNSRC, 129);
  putName("C", "R4", UOWNSRC, 129);
  putName("C", "|", UCBLK | UOWNSRC, 129);
  run("IMPLICITINTEGER(A-Z)");
  EXPECT_EQ(show(allEntries()),
            Lines({"A|129|I4|108080|1", "B|129|||8800|1", "C|129|R4|8000|1", "C|129|||8800|1",
                   "F|129|R4|8400|1", "I|129|I4|108080|1", "R|129|?12|8004|1"}));
  // IMPLICIT NONE retypes nothing.
  run("IMPLICITNONE");
  EXPECT_EQ(entries("A")[0].type, "I4");
  EXPECT_TRUE(LOGIC.LNONE);
  EXPECT_EQ(table(), "A-Z: _:");
}

TEST_F(Implicit, Messages) {
  run("IMPLICITNONE");
  run("IMPLICITREAL(A)");
  EXPECT_TRUE(LOGIC.LEXEC); // reported, and accepted
  EXPECT_EQ(table(), "A-Z: _:");
  EXPECT_EQ(messages(), Lines({" ISN:     1 MULTIPLE IMPLICIT STATEMENTS NOT ALLOWED."}));
  // Unbalanced parentheses are reported before the placement check, and nothing is analysed.
  freshRow();
  LOGIC.LSTART = true;
  run("IMPLICITREAL(A-H");
  EXPECT_EQ(table(), DEFAULT);
  run("IMPLICITINTEGER(A)");
  EXPECT_EQ(messages(),
            Lines({" ISN:     1 UNBALANCED PARENTHESES",
                   " ISN:     1 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT"}));
  EXPECT_EQ(table(), "A:I4 B-H:R4 I-N:I4 O-Z:R4 _:R4");
  // An "=" makes an assignment to a name that begins with IMPLICIT.
  freshRow();
  run("IMPLICITX=1");
  EXPECT_TRUE(LOGIC.LSTART);
  EXPECT_EQ(table(), DEFAULT);
  EXPECT_EQ(entries("IMPLICITX").size(), 1u);
}
