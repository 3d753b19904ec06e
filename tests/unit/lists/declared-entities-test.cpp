// The declared-entity analysis TYPLST: the parts of one entity, the name and type it records,
// its dimension-table entry, its own length and its initial values, and what a dimensioned field
// adds to the size of its structure or map.
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "lists/lists.hpp"
#include "platform/platform.hpp"
#include "tests/support/analysis-fixture.hpp"

using namespace testing_support;
using namespace USAGE;
using Lines = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Reals = std::vector<std::pair<double, std::int32_t>>;

namespace {
constexpr std::int32_t W = 3 + 128; // the ISN word of the statement (ISN 3)

std::string at3(const std::string &text) { return " ISN:     3" + text; }

class Entities : public AnalysisTest {
protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    KOUNT.ISN = 3;
  }
  // TYPLST on the statement text as one entity, ending at its last position or at the comma at
  // position comma.
  void declare(std::string_view text, char type, std::string_view length, bool force,
               Declaring kind = Declaring::Type, int comma = 0) {
    statement(text);
    WERK.J = 0;
    letter(1) = type;
    len.assign(length);
    STATE.CWORK.blank();
    putI32(STATE.CWORK, NAMREC::JBITS, 0);
    LOGIC.LFORCE = force;
    TYPLST(letter, len, 1, comma > 0 ? comma : WERK.KB, false, kind);
    LOGIC.LFORCE = false;
  }
  void dimension(std::string_view text) { declare(text, ' ', "", false, Declaring::Dimension); }
  // The dimension-table entry of a name: "count:extents/lower bounds:elements".
  std::string dims(std::string_view name) {
    for (int k = 1; k <= KOUNT.JDIM; ++k) {
      std::string_view e = TABLES.CDIM.view(k);
      if (trimmed(e.substr(0, 32)) != name)
        continue;
      int n = getI32(e.data(), DIMREC::NDIM.first);
      std::string out = std::to_string(n) + ":";
      for (int d = 0; d < n; ++d)
        out += (d ? "," : "") + std::to_string(getI32(e.data(), DIMREC::EXTENTS.first + 4 * d));
      out += "/";
      for (int d = 0; d < n; ++d)
        out += (d ? "," : "") + std::to_string(getI32(e.data(), DIMREC::LOWER.first + 4 * d));
      return out + ":" + std::to_string(getI32(e.data(), DIMREC::ELEMENTS.first));
    }
    return "<none>";
  }
  std::string clen() { return trimmed(len.view()); }
  int occurrencesOf(std::string_view name) {
    int n = 0;
    for (const Rec &r : occurrences())
      n += r.name == name;
    return n;
  }
  Chars<1> letter;
  Chars<7> len;
};
} // namespace

// One entity of a type or DIMENSION statement: the entries of the name table afterwards, what the
// caller gets back in its type letter and length, and the constants and messages.
TEST_F(Entities, NamesAndTypes) {
  struct {
    const char *text;
    char type;
    const char *length;
    bool force;
    Declaring kind;
    const char *preset; // a name already in the table, typed R4 (or "|" for N of a COMMON block)
    Lines entries;
    char typeAfter;
    const char *lengthAfter;
    int occurrences;
    Pairs integers;
    Reals reals;
    Lines messages;
  } cases[] = {
      {"A", 'I', "4", true, Declaring::Type, "", {"A|131|I4|8000|1"}, 'I', "4", 1, {}, {}, {}},
      {"B(10)",
       'I',
       "4",
       true,
       Declaring::Type,
       "",
       {"B|131|I4|28000|1"},
       'I',
       "4",
       1,
       {{10, W}},
       {},
       {}},
      // The name ends before the slash; the value is recorded.
      {"E/1.5/",
       'R',
       "4",
       true,
       Declaring::Type,
       "",
       {"E|131|R4|8000|1"},
       'R',
       "4",
       1,
       {},
       {{1.5, 3}},
       {}},
      // DIMENSION: a new name takes its implicit type, the caller the length and no letter.
      {"X(10)",
       ' ',
       "",
       false,
       Declaring::Dimension,
       "",
       {"X|131|R4|28000|1"},
       ' ',
       "4",
       1,
       {{10, W}},
       {},
       {}},
      // DIMENSION of a name typed REAL keeps the type; INTEGER retypes it.
      {"X(10)",
       ' ',
       "",
       false,
       Declaring::Dimension,
       "X",
       {"X|129|R4|28000|1"},
       ' ',
       "4",
       1,
       {{10, W}},
       {},
       {}},
      {"X", 'I', "4", true, Declaring::Type, "X", {"X|129|I4|8000|1"}, 'I', "4", 1, {}, {}, {}},
      // An own length is the length of the recorded type; the caller gets its own length back.
      {"B*4",
       'C',
       "8",
       true,
       Declaring::Type,
       "",
       {"B|131|C4|8000|1"},
       'C',
       "8",
       1,
       {{4, W}},
       {},
       {}},
      {"K*2",
       'I',
       "4",
       true,
       Declaring::Type,
       "",
       {"K|131|I2|8000|1"},
       'I',
       "4",
       1,
       {{2, W}},
       {},
       {}},
      // An assumed length written first stays with the caller; after the declarator it does not.
      {"C*(*)",
       'C',
       "8",
       true,
       Declaring::Type,
       "",
       {"C|131|C(*)|8000|1"},
       'C',
       "(*)",
       1,
       {},
       {},
       {}},
      {"C(10)*(*)",
       'C',
       "8",
       true,
       Declaring::Type,
       "",
       {"C|131|C(*)|28000|1"},
       'C',
       "8",
       1,
       {{10, W}},
       {},
       {}},
      // A real length: reported, recorded as a real and truncated.
      {"X*4.5",
       'R',
       "4",
       true,
       Declaring::Type,
       "",
       {"X|131|R4|8000|1"},
       'R',
       "4",
       1,
       {{4, W}},
       {{4.5, 3}},
       {at3(" LENGTH SPECIFICATION IS REAL: 0.45000000E+001")}},
      // An assumed-length declaration of a known name retypes it and records no occurrence.
      {"X",
       'C',
       "(*)",
       true,
       Declaring::Type,
       "X",
       {"X|129|C(*)|8000|1"},
       'C',
       "(*)",
       0,
       {},
       {},
       {}},
      // A slash inside the declarator's parentheses opens no values.
      {"W((7+1)/2)",
       'B',
       "8",
       true,
       Declaring::Type,
       "",
       {"W|131|B8|28000|1"},
       'B',
       "8",
       1,
       {{7, W}, {1, W}, {2, W}},
       {},
       {}},
      // A COMMON block's entry of the same name keeps its "|": the variable gets its own entry.
      {"N",
       'I',
       "4",
       true,
       Declaring::Type,
       "|",
       {"N|131|I4|8000|1", "N|129|||8800|1"},
       'I',
       "4",
       1,
       {},
       {},
       {}},
      // Entities of no name: nothing is recorded.
      {"*", 'I', "4", true, Declaring::Type, "", {}, 'I', "4", 0, {}, {}, {}},
      {"/", 'I', "4", true, Declaring::Type, "", {}, 'I', "4", 0, {}, {}, {}},
      {"\xCF", 'C', "1", true, Declaring::Type, "", {}, 'C', "1", 0, {}, {}, {}},
  };
  for (auto &c : cases) {
    freshRow();
    KOUNT.ISN = 3;
    if (std::string(c.preset) == "|")
      putName("N", "|", UCBLK | UOWNSRC, 129);
    else if (*c.preset)
      putName(c.preset, "R4", UOWNSRC, 129);
    declare(c.text, c.type, c.length, c.force, c.kind);
    EXPECT_EQ(show(allEntries()), c.entries) << c.text;
    EXPECT_EQ(letter(1), c.typeAfter) << c.text;
    EXPECT_EQ(clen(), c.lengthAfter) << c.text;
    EXPECT_EQ(static_cast<int>(occurrences().size()), c.occurrences) << c.text;
    EXPECT_EQ(integers(), c.integers) << c.text;
    EXPECT_EQ(reals(), c.reals) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
    EXPECT_EQ(getI32(STATE.CWORK, NAMREC::JBITS), 0) << c.text;
  }
}

// Lengths given in parentheses or by a name: the caller's length text holds the value during the
// call and gets its own back.
TEST_F(Entities, LengthsInParenthesesAndByName) {
  struct {
    const char *text;
    char type;
    const char *entry;
    Lines messages;
  } cases[] = {
      {"C*(2*N)", 'C', "C|131|C10|8000|1", {}},    // "*" inside the parentheses: no second length
      {"C*(N+1)(4)", 'C', "C|131|C6|28000|1", {}}, // the declarator after the length
      {"K*(N)", 'I', "K|131|I5|8000|1", {}},       // a parenthesised length is not checked
      {"C*(N-N)", 'C', "C|131|C0|8000|1", {}},
      {"C*(1-N)", 'C', "C|131|C0|8000|1", {}}, // a negative length counts as 0
      {"C*N", 'C', "C|131|C5|8000|1", {}},
      // A length given by a name is checked; one the type does not allow leaves the statement's.
      {"K*N", 'I', "K|131|I4|8000|1", {at3(" INTEGER VARIABLE HAS ILLEGAL LENGTH")}},
      {"L*N", 'L', "L|131|L4|8000|1", {at3(" LOGICAL VARIABLE HAS ILLEGAL LENGTH")}},
      {"Y*N", 'A', "Y|131|A4|8000|1", {at3(" BYTE VARIABLE HAS ILLEGAL LENGTH")}},
      {"Z*N", 'B', "Z|131|B4|8000|1", {at3(" COMPLEX VARIABLE HAS ILLEGAL LENGTH")}},
      {"R*N", 'R', "R|131|R4|8000|1", {}}, // REAL keeps its length without a message
      {"D*N", 'D', "D|131|D4|8000|1", {at3(" REAL VARIABLE HAS ILLEGAL LENGTH")}},
      {"E*N", 'E', "E|131|E4|8000|1", {at3(" COMPLEX VARIABLE HAS ILLEGAL LENGTH")}},
      {"C*MZ", 'C', "C|131|C4|8000|1", {at3(" CHARACTER VARIABLE HAS ILLEGAL LENGTH")}},
  };
  for (auto &c : cases) {
    freshRow();
    KOUNT.ISN = 3;
    putParameter("N", 5);
    putName("N", "I4", UPARAM | UOWNSRC, 129);
    putParameter("MZ", 0);
    putName("MZ", "I4", UPARAM | UOWNSRC, 129);
    declare(c.text, c.type, "4", true);
    auto e = entries(std::string(1, c.text[0]));
    ASSERT_EQ(e.size(), 1u) << c.text;
    EXPECT_EQ(show(e[0]), c.entry) << c.text;
    EXPECT_EQ(clen(), "4") << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

// The entity list of BYTE FUNCTION F(X) begins with FUNCTION: the FUNCTION header handler takes
// the statement with the type, and nothing else is declared.
TEST_F(Entities, FunctionStatementOfATypeStatement) {
  PDATA.CPGNME.assign("OLD");
  CHECK.CDEF.blank();
  statement("BYTEFUNCTIONF(X)");
  WERK.J = 5;
  letter(1) = 'A';
  len.assign("1");
  TYPLST(letter, len, 5, WERK.KB, true, Declaring::Type);
  EXPECT_EQ(trimmed(PDATA.CPGNME.view()), "F");
  EXPECT_EQ(WERK.J, 13); // past the word FUNCTION
  EXPECT_TRUE(LOGIC.LTEST);
  ASSERT_EQ(entries("F").size(), 1u);
  EXPECT_EQ(entries("F")[0].type, "A1");
  EXPECT_EQ(entries("F")[0].bits & UFUNC, UFUNC);
  EXPECT_EQ(entries("X").size(), 1u);
  EXPECT_TRUE(entries("FUNCTIONF").empty());
  EXPECT_EQ(KOUNT.JDIM, 0);
  // Not a type statement: a DIMENSION entity that begins with FUNCTION is an array.
  freshRow();
  statement("DIMENSIONFUNCTIONF(X)");
  WERK.J = 10;
  TYPLST(letter, len, 10, WERK.KB, true, Declaring::Dimension);
  EXPECT_EQ(entries("FUNCTIONF").size(), 1u);
  EXPECT_EQ(KOUNT.JDIM, 1);
}

// The dimension-table entries of declarators: extents, lower bounds, element counts, the
// constants recorded for the bounds and the messages.
TEST_F(Entities, DimensionDeclarators) {
  struct {
    const char *text;
    const char *name;
    const char *dims;
    Pairs integers;
    Lines messages;
  } cases[] = {
      {"A(10)", "A", "1:10/1:10", {{10, W}}, {}},
      {"B(0:4,3)", "B", "2:5,3/0,1:15", {{0, W}, {4, W}, {3, W}}, {}},
      {"D(5,*)", "D", "2:5,0/1,1:0", {{5, W}}, {}},
      {"E(-2:2)", "E", "1:5/-2:5", {{-2, W}, {2, W}}, {}},
      {"F(10:1)",
       "F",
       "1:-8/10:-8",
       {{10, W}, {1, W}},
       {at3(" LOWER LIMIT IS GREATER THAN THE UPPER LIMIT FOR A DIMENSION RANGE")}},
      {"G(0)", "G", "1:0/1:0", {{0, W}}, {}}, // no range, no message
      // An assumed size is not compared with its lower bound.
      {"L(5:*)", "L", "1:0/5:0", {{5, W}}, {}},
      {"P(3:N)", "P", "1:3/3:3", {{3, W}}, {}}, // N is a PARAMETER constant of value 5
      {"Q(N*2,(N+1)/2)", "Q", "2:10,3/1,1:30", {{2, W}, {1, W}}, {}},
      // A bound given by a name the unit does not know is 0; the name is recorded.
      {"K(M)", "K", "1:0/1:0", {}, {}},
      // Sizes worked out in 8 bytes are clamped to 4.
      {"R(99999,99999)", "R", "2:99999,99999/1,1:2147483647", {{99999, W}}, {}},
      {"S(2,2,2,2,2,2,2,2)",
       "S",
       "7:2,2,2,2,2,2,2/1,1,1,1,1,1,1:128",
       {{2, W}},
       {at3(" MORE THAN 7 DIMENSION PARAMETERS SPECIFIED")}},
      // A function of the bounds: its names and constants recorded, the bound variable.
      {"T(MAX(1,N))", "T", "1:0/1:0", {{1, W}}, {}},
      // An assumed size after an expression is no expression.
      {"U(N+1,*)", "U", "2:6,0/1,1:0", {{1, W}}, {}},
      // A bound of a dummy argument is adjustable: not compared with the other one.
      {"V(0:LD-1,0:*)", "V", "2:1,0/0,0:0", {{0, W}, {1, W}}, {}}, // an expression's extent 0 is 1
      {"X(LD:1)", "X", "1:2/0:2", {{1, W}}, {}},
  };
  for (auto &c : cases) {
    freshRow();
    KOUNT.ISN = 3;
    putParameter("N", 5);
    putName("N", "I4", UPARAM | UOWNSRC, 129);
    putName("LD", "I4", UARGMT | UOWNSRC | UARGLS, 129);
    dimension(c.text);
    EXPECT_EQ(dims(c.name), c.dims) << c.text;
    EXPECT_EQ(integers(), c.integers) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

// A known name as a bound writes one occurrence as a PARAMETER use; the entry stays as it is.
TEST_F(Entities, BoundNamedByADummyArgument) {
  putName("N", "I4", UARGMT | UOWNSRC | UARGLS, 129);
  dimension("C(N)");
  EXPECT_EQ(dims("C"), "1:0/1:0"); // a dummy's value is not known here
  int withParam = 0;
  for (const Rec &r : occurrences())
    if (r.name == "N" && (r.bits & UPARAM) && r.isn == W)
      ++withParam;
  EXPECT_EQ(withParam, 1);
  EXPECT_EQ(entries("N")[0].bits & UPARAM, 0);
  EXPECT_TRUE(messages().empty());
}

// The first declaration of a name stays; a second one is reported. From an INCLUDE file the
// entry is made without constants, occurrences or messages of the file.
TEST_F(Entities, DimensionTableEntries) {
  dimension("H(10)");
  KOUNT.ISN = 4;
  dimension("H(2.5)");
  EXPECT_EQ(dims("H"), "1:10/1:10");
  EXPECT_EQ(messages(), Lines({" ISN:     4 DIMENSION SPECIFICATION IS REAL: 0.25000000E+001",
                               " ISN:     4 VARIABLE NAME IS MULTI-DIMENSIONED: " + pad32("H")}));
  EXPECT_EQ(reals(), Reals({{2.5, 4}}));
  EXPECT_EQ(integers(), Pairs({{10, W}, {2, 4 + 128}}));

  freshRow();
  LOGIC.LINCL = true;
  dimension("S(4,0:2.5)");
  EXPECT_EQ(dims("S"), "2:4,3/1,0:12");
  EXPECT_TRUE(integers().empty());
  EXPECT_TRUE(reals().empty());
  EXPECT_TRUE(occurrences().empty());
  EXPECT_TRUE(messages().empty());
  LOGIC.LINCL = false;

  // Beyond 1000 arrays the table is full: the entry is dropped after the messages.
  freshRow();
  KOUNT.ISN = 3;
  for (int k = 1; k <= 1001; ++k)
    dimension("A" + std::to_string(k) + "(2)");
  EXPECT_EQ(KOUNT.JDIM, 1000);
  EXPECT_EQ(messages(),
            Lines({" TABLE FULL: TABINS", at3(" MORE THAN 1000 DIMENSIONED VARIABLES USED")}));
  EXPECT_EQ(entries("A1001").size(), 1u); // the name itself is recorded
}

// In a DATA statement the parentheses hold a subscript or a substring: their constants and names
// are recorded, nothing goes into the dimension table and nothing is reported.
TEST_F(Entities, DataSubscriptsAreNoDeclarators) {
  putName("L", "C4", UDIMEN | UOWNSRC, 129);
  declare("L(1)/\xCF/", ' ', "", false, Declaring::Data);
  declare("L(2:3.5)/\xCF/", ' ', "", false, Declaring::Data);
  EXPECT_EQ(KOUNT.JDIM, 0);
  EXPECT_EQ(show(entries("L")), Lines({"L|129|C4|28000|1"}));
  EXPECT_EQ(integers(), Pairs({{1, W}, {2, W}, {3, W}}));
  EXPECT_EQ(reals(), Reals({{3.5, 3}}));
  EXPECT_TRUE(messages().empty());
}

// The constants of initial values, and the syntax message with the statement's text around the
// place of the fault.
TEST_F(Entities, InitialValues) {
  struct {
    const char *text;
    Pairs integers;
    Reals reals;
    Lines messages;
  } cases[] = {
      {"A/3*0.0,1.5/", {{3, W}}, {{0.0, 3}, {1.5, 3}}, {}},
      {"C/(1.0,2.0),(3.0,4.0)/", {}, {{1.0, 3}, {2.0, 3}, {3.0, 3}, {4.0, 3}}, {}},
      {"C/2*(1.0,-2.0)/", {{2, W}}, {{1.0, 3}, {-2.0, 3}}, {}},
      {"K/1,-2,+3/", {{1, W}, {-2, W}, {3, W}}, {}, {}},
      // After a literal, a slash must end the list.
      {"S/\xCF/T/1/", {}, {}, {at3(" DATA STATEMENT HAS ILLEGAL SYNTAX: S/\xCF/T/1")}},
      {"S/\xCF,\xCD/,T/1/", {}, {}, {}},
      {"X/1.2.3/", {}, {}, {at3(" DATA STATEMENT HAS ILLEGAL SYNTAX: /1.2.3/")}},
      {"X/1.0E2E3/", {}, {}, {at3(" DATA STATEMENT HAS ILLEGAL SYNTAX: .0E2E3/")}},
      // A number is checked for its points, exponent letters and signs only.
      {"X/1=2/", {{1, W}}, {}, {}},
      {"C/(1.0)/", {}, {}, {at3(" DATA STATEMENT HAS ILLEGAL SYNTAX: (1.0)/")}},
      // A value that is no constant (ONE is not a constant with a radix prefix) ends the list.
      {"A/ONE,2/", {}, {}, {}},
      {"A/1,N,2/", {{1, W}}, {}, {}},
  };
  for (auto &c : cases) {
    freshRow();
    KOUNT.ISN = 3;
    declare(c.text, ' ', "", false, Declaring::Data);
    EXPECT_EQ(integers(), c.integers) << c.text;
    EXPECT_EQ(reals(), c.reals) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

// A constant with a radix prefix becomes one literal record of its text; from an INCLUDE file
// nothing of the values is recorded.
TEST_F(Entities, RadixConstantsAndIncludeFiles) {
  ASSERT_EQ(platform::openDirect(UNIT::SLIT, "SLIT.XXX", RECL::SLIT), 0);
  declare("K/Z\xCF,B101/", ' ', "", false, Declaring::Data);
  ASSERT_EQ(KOUNT.ILIT, 2);
  char rec[RECL::SLIT];
  ASSERT_EQ(platform::readDirect(UNIT::SLIT, 1, rec), 0);
  EXPECT_EQ(trimmed(std::string_view(rec, 80)), "Z\xCF");
  EXPECT_EQ(getI32(rec, SLITREC::ILOC1.first), 2 + 128);
  EXPECT_EQ(getI32(rec, SLITREC::ILOC2.first), W);
  EXPECT_EQ(getI32(rec, SLITREC::ILOC3.first), 0);
  ASSERT_EQ(platform::readDirect(UNIT::SLIT, 2, rec), 0);
  EXPECT_EQ(trimmed(std::string_view(rec, 80)), "B101");
  EXPECT_TRUE(integers().empty());

  freshRow();
  ASSERT_EQ(platform::openDirect(UNIT::SLIT, "SLIT.XXX", RECL::SLIT), 0);
  LOGIC.LINCL = true;
  declare("N/5,Z\xCF/", 'I', "4", true);
  LOGIC.LINCL = false;
  EXPECT_EQ(KOUNT.ILIT, 0);
  EXPECT_TRUE(integers().empty());
  EXPECT_EQ(entries("N").size(), 1u);
  EXPECT_TRUE(occurrences().empty());
}

// A dimensioned field adds its elements beyond the first (which the name recorder counted) to
// the open structure, or inside a union to the current map.
TEST_F(Entities, StructureAndMapSizes) {
  LOGIC.LSTRUC = true;
  KOUNT.JSTRUC = 1;
  TABLES.CSTRNM(1).assign("S");
  TABLES.JSTR(1) = 0;
  declare("A(5)", 'I', "2", false);
  EXPECT_EQ(TABLES.JSTR(1), 10);
  KOUNT.JUNION = 1;
  MUS.JMAP(1) = 1;
  MUS.MAPLEN(1, 1) = 0;
  declare("M(3)", 'D', "8", true);
  EXPECT_EQ(MUS.MAPLEN(1, 1), 24);
  EXPECT_EQ(TABLES.JSTR(1), 10);
  LOGIC.LSTRUC = false;
  KOUNT.JSTRUC = KOUNT.JUNION = 0;
}

// The names of a declarator's bounds are used, not declared: an INTEGER name keeps its type in
// REAL W(MAX(M,N)) and in REAL V(K), also without implicit types.
TEST_F(Entities, BoundNamesKeepTheirTypes) {
  TABLES.CIMPL.blankAll();
  putName("M", "I4", UARGMT | UOWNSRC | UARGLS, 129);
  putName("N", "I4", UARGMT | UOWNSRC | UARGLS, 129);
  declare("W(MAX(M,N))", 'R', "4", true);
  declare("V(K)", 'R', "4", true);
  EXPECT_EQ(entries("M")[0].type, "I4");
  EXPECT_EQ(entries("N")[0].type, "I4");
  EXPECT_EQ(entries("W")[0].type, "R4");
  EXPECT_EQ(entries("K")[0].type, ""); // a new name without an implicit type
  EXPECT_EQ(entries("MAX")[0].bits & (UFUNC | UINTRN), UFUNC | UINTRN);
}

// A COMMON member's declarator that does not close is reported; the member is still entered.
TEST_F(Entities, UnbalancedDeclaratorOfACommonMember) {
  declare("A(2,(3)", 'R', "4", false, Declaring::Common);
  EXPECT_EQ(messages(), Lines({at3(" DIMENSION SPECIFICATION LACKS BALANCED PARENTHESES")}));
  EXPECT_EQ(dims("A"), "2:2,0/1,1:0");
}
