// Bad input to the declaration handlers: deep and many dimensions, long numbers and names,
// entities of nothing but operators or markers, unbalanced parentheses and slashes, a statement
// of the greatest length. Each gives the messages its rules give and nothing else: no stop, no
// write outside a table (the sanitizer build runs the same rows).
#include <functional>
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using namespace testing_support;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
std::string at1(const std::string &text) { return " ISN:     1" + text; }

class BadDeclarations : public AnalysisTest {
protected:
  // The handler the driver's dispatch chooses for the statement's keyword.
  void run(const std::string &text) {
    statement(text);
    auto is = [&](const char *k) { return text.rfind(k, 0) == 0; };
    if (is("INTEGER"))
      STMT35();
    else if (is("REAL"))
      STMT46();
    else if (is("LOGICAL"))
      STMT37();
    else if (is("COMPLEX"))
      STMT11();
    else if (is("DOUBLE"))
      STMT18();
    else if (is("BYTE"))
      STMT06();
    else if (is("CHARACTER"))
      STMT08();
    else if (is("DIMENSION"))
      STMT15(false);
    else if (is("DATA"))
      STMT13();
    else if (is("SAVE"))
      STMT50(false);
    else if (is("NAMELIST"))
      STMT38();
    else if (is("IMPLICIT"))
      STMT32();
    else
      STMT41();
  }
  std::string dims() {
    if (KOUNT.JDIM == 0)
      return "";
    std::string_view e = TABLES.CDIM.view(1);
    return trimmed(e.substr(0, 32)) + ":" + std::to_string(getI32(e.data(), DIMREC::NDIM.first)) +
           ":" + std::to_string(getI32(e.data(), DIMREC::EXTENTS.first));
  }
};

std::string repeat(const std::string &s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k)
    out += s;
  return out;
}
} // namespace

TEST_F(BadDeclarations, Rows) {
  const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD"; // 40 characters
  const std::string cut = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  struct {
    std::string text;
    std::string types; // every entry as NAME:TYPE
    std::string dims;  // the first dimension-table entry as NAME:count:first extent
    Lines messages;
  } cases[] = {
      {"DIMENSIONA(" + repeat("1,", 199) + "1)",
       "A:R4",
       "A:7:1",
       {at1(" MORE THAN 7 DIMENSION PARAMETERS SPECIFIED")}},
      {"DIMENSIONA(" + repeat("(", 200) + "1" + repeat(")", 200) + ")", "A:R4", "A:1:0", {}},
      {"DIMENSIONA(12345678901234567890)", "A:R4", "A:1:1234567890", {}},
      {"CHARACTER*12345678901234567890A",
       "A:C1234567",
       "",
       {at1(" LENGTH SPECIFICATION ERROR OR IT EXCEEDS 7 DIGITS")}},
      {"INTEGERA*12345678901234567890", "A:I1234567", "", {}},
      {"INTEGER" + longName,
       cut + ":I4",
       "",
       {at1(" VARIABLE NAME EXCEEDS 32 CHARACTERS: " + cut)}},
      {"DIMENSION" + longName + "(2)",
       "",
       cut + ":1:2",
       {at1(" VARIABLE NAME EXCEEDS 32 CHARACTERS: " + cut)}},
      // Entities of an operator or a marker only.
      {"INTEGER*", "", "", {at1(" A DIGIT MUST FOLLOW AN ASTERISK")}},
      {"INTEGER/", "", "", {at1(" TYPE STATEMENT DATA SPECIFICATIONS LACK BALAN CED SLASHES")}},
      {"DIMENSION*", "", "", {}},
      {"DATA/", "", "", {}},
      {"BYTE//", "", "", {}},
      {"REAL\xCD", "", "", {}},
      {"CHARACTER*\xCF", "", "", {}},
      // Unbalanced parentheses and slashes.
      {"INTEGERA(1", "", "", {}},
      {"REALA(1,B", "", "", {}},
      {"LOGICALA)", "", "", {}},
      {"COMPLEXA/1", "", "", {at1(" TYPE STATEMENT DATA SPECIFICATIONS LACK BALAN CED SLASHES")}},
      {"DOUBLEPRECISIONA((", "", "", {}},
      {"BYTEA(/", "", "", {}},
      {"CHARACTERA(1", "", "", {}},
      {"DIMENSIONA(1", "", "", {}},
      {"DATAA(1/2/",
       "A:R4",
       "",
       {at1(" CAN NOT DIVIDE DIMENSION SUBSCRIPT BY ZERO: " + std::string(32, ' '))}},
      {"SAVE/A", "A:|", "", {}},
      {"NAMELIST/A", "", "", {at1(" NAMELIST GROUP NAME LACKS MATCHING SLASHES")}},
      {"IMPLICITREAL(A", "", "", {at1(" UNBALANCED PARENTHESES")}},
      {"PARAMETER(N=1", "N:I4", "", {at1(" PARAMETER STATEMENT LACKS PARENTHESES")}},
  };
  for (auto &c : cases) {
    freshRow();
    run(c.text);
    std::string types;
    for (const Rec &r : allEntries())
      types += (types.empty() ? "" : " ") + r.name + ":" + r.type;
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_FALSE(LOGIC.LFORCE) << c.text;
    EXPECT_EQ(getI32(STATE.CWORK, NAMREC::JBITS), 0) << c.text;
    EXPECT_EQ(types, c.types) << c.text;
    EXPECT_EQ(dims(), c.dims) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

// The longest statement: 6606 characters of entities, each declared.
TEST_F(BadDeclarations, StatementOfTheGreatestLength) {
  std::string text = "INTEGER";
  int n = 0;
  while (text.size() + 8 <= static_cast<std::size_t>(CAP::STMTLEN)) {
    text += (n ? "," : "") + std::string("V") + std::to_string(n + 100000);
    ++n;
  }
  run(text);
  EXPECT_EQ(KOUNT.INAME, n);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(entries("V100000")[0].type, "I4");
}
