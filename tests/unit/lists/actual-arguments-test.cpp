// The use mode of the argument-list analysis: the call record, what each actual argument
// becomes, the checks of substring ranges and subscripts, re-entry for function references
// inside an argument, and bad input.
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/units.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
const std::string BLANK_ENTRY(ARGREC::LENGTH, ' ');
const std::string PAD31(31, ' ');

class ActualArguments : public AnalysisTest {
protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    globalCheck();
    PDATA.CPGNME.assign("MAIN");
    KOUNT.IPGNME = 4;
    LOGIC.LSTART = true; // calls and function references stand in the executable part
  }
  // CALL statement text in normalised form, handed over as the CALL handler does.
  void callStatement(const std::string &text) {
    statement(text);
    WERK.JA = 5;
    LOGIC.LCALL = true;
    ARGLST(ListKind::Call, "C", STATE.CSTMT.all(), WERK.KB);
    LOGIC.LCALL = false;
  }
  std::string record(int k) {
    std::string r(CUSEREC::LENGTH, '\0');
    EXPECT_EQ(platform::readDirect(UNIT::CALL, k, r.data()), 0) << "call record " << k;
    return r;
  }
  // Argument entry k of a call record: "name|type|bits|length", or "blank".
  static std::string entry(const std::string &r, int k) {
    Field f = CUSEREC::argument(k);
    std::string e = r.substr(static_cast<std::size_t>(f.first - 1), ARGREC::LENGTH);
    if (e == BLANK_ENTRY)
      return "blank";
    return testing_support::trimmed(e.substr(0, 32)) + "|" +
           testing_support::trimmed(e.substr(32, 8)) + "|" + std::to_string(getI32(e.data(), 41)) +
           "|" + std::to_string(getI32(e.data(), 45));
  }
  static std::string calledName(const std::string &r) {
    return testing_support::trimmed(r.substr(0, 32));
  }
  static int count(const std::string &r) { return getI32(r.data(), CUSEREC::ICNARG.first); }
  int occurrencesOf(const std::string &name) {
    int n = 0;
    for (auto &r : occurrences())
      n += r.name == name;
    return n;
  }
  // Every record stays inside its layout: counts and lengths in range, unused entries blank.
  void expectWithinLayout(const std::string &r, const std::string &what) {
    int n = count(r);
    EXPECT_GE(n, 0) << what;
    EXPECT_LE(n, 30) << what;
    int nameLength = getI32(r.data(), CUSEREC::IQVLEN.first);
    EXPECT_GE(nameLength, 0) << what;
    EXPECT_LE(nameLength, 32) << what;
    int unitLength = getI32(r.data(), CUSEREC::ICVLEN.first);
    EXPECT_GE(unitLength, 0) << what;
    EXPECT_LE(unitLength, 32) << what;
    for (int k = 1; k <= 30; ++k) {
      std::string e = r.substr(static_cast<std::size_t>(CUSEREC::argument(k).first - 1), 48);
      if (k > n) {
        EXPECT_EQ(e, BLANK_ENTRY) << what << " entry " << k;
      } else if (e != BLANK_ENTRY) {
        int length = getI32(e.data(), 45);
        EXPECT_GE(length, 0) << what << " entry " << k;
        EXPECT_LE(length, 32) << what << " entry " << k;
      }
    }
  }
};

std::string msg(const std::string &text) { return " ISN:     1" + text; }
std::string padded(std::string_view s, std::size_t n) {
  std::string out(s);
  out.resize(n, ' ');
  return out;
}
void put(std::string &r, Field f, std::string_view s) {
  r.replace(static_cast<std::size_t>(f.first - 1), static_cast<std::size_t>(f.len()),
            padded(s, static_cast<std::size_t>(f.len())));
}
void putWord(std::string &r, int at, std::int32_t v) { putI32(r.data(), at, v); }
void putEntry(std::string &r, int k, std::string_view name, std::string_view type,
              std::int32_t bits, std::int32_t length) {
  int at = CUSEREC::argument(k).first;
  put(r, {at, at + 31}, name);
  put(r, {at + 32, at + 39}, type);
  putWord(r, at + 40, bits);
  putWord(r, at + 44, length);
}
} // namespace

TEST_F(ActualArguments, TheCallRecordByteForByte) {
  // CALL SUB(X, 3, 2.5, A+B, *10)
  callStatement("CALLSUB(X,3,2.5,A+B,*10)");
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(KOUNT.IREC10, 1);
  std::string want(CUSEREC::LENGTH, ' ');
  put(want, CUSEREC::NAME, "SUB");
  putWord(want, 33, 1 + 128);
  put(want, CUSEREC::CTYLEN, "|");
  putWord(want, 45, 0x200 | 0x8000); // USUBR for a CALL, UOWNSRC
  putWord(want, 49, 3);
  put(want, CUSEREC::CALLER, "MAIN");
  putWord(want, 85, 4);
  putWord(want, 89, 5);
  putEntry(want, 1, "X", "R4", 0x80 | 0x8000, 1); // UARGMT, UOWNSRC
  putEntry(want, 2, "C##NUM", "I4", 0, 6);
  putEntry(want, 3, "C##NUM", "R4", 0, 6);
  putEntry(want, 4, "C##EX", "I4", 0, 5);
  putEntry(want, 5, "C##STM", "", 0, 6);
  EXPECT_EQ(testing_support::visible(record(1)), testing_support::visible(want));
  // The constants are recorded, the label is referenced.
  EXPECT_EQ(integers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 129}}));
  EXPECT_EQ(reals(), (std::vector<std::pair<double, std::int32_t>>{{2.5, 1}}));
  ASSERT_EQ(KOUNT.IREC4, 1);
  char label[8];
  ASSERT_EQ(platform::readDirect(UNIT::SNUM, 1, label), 0);
  EXPECT_EQ(getI32(label, 1), 10 + 128);
  EXPECT_EQ(getI32(label, 5), 1 + 128);
  // The names of the expression and the argument X are recorded.
  EXPECT_EQ(occurrencesOf("X"), 1);
  EXPECT_EQ(occurrencesOf("A"), 1);
  EXPECT_EQ(occurrencesOf("B"), 1);
}

TEST_F(ActualArguments, CallsWithoutArgumentsAndTheCallingUnit) {
  struct {
    const char *text;
    const char *unit; // CPGNME as it stands, with KOUNT.IPGNME characters of it in force
    int unitLength;
  } cases[] = {
      {"CALLSUB", "MAIN", 4},
      {"CALLSUB()", "MAIN", 4},
      // A unit named P after one with a longer name: only P counts.
      {"CALLSUB", "PLONGERNAME", 1},
  };
  for (auto &c : cases) {
    freshRow();
    PDATA.CPGNME.assign(c.unit);
    KOUNT.IPGNME = c.unitLength;
    callStatement(c.text);
    ASSERT_EQ(KOUNT.IREC10, 1) << c.text;
    std::string r = record(1);
    EXPECT_EQ(calledName(r), "SUB") << c.text;
    EXPECT_EQ(count(r), 0) << c.text;
    EXPECT_EQ(r.substr(52, 32),
              padded(std::string(c.unit).substr(0, static_cast<std::size_t>(c.unitLength)), 32))
        << c.text;
    EXPECT_EQ(getI32(r.data(), 85), c.unitLength) << c.text;
    EXPECT_EQ(r.substr(92), std::string(30 * 48, ' ')) << c.text;
  }
}

TEST_F(ActualArguments, WhatEachArgumentBecomes) {
  struct {
    const char *what;
    std::function<void()> setup;
    std::string argument; // the text of CALL S(...) between the parentheses, normalised
    std::string entry;
    Lines messages;
  } cases[] = {
      {"logical expression", nullptr, "X\xCDY", "C##EX|L4|0|5", {}},
      {"concatenation", nullptr, "C//D", "C##EX|C4|0|5", {}},
      {"arithmetic", nullptr, "-X", "C##EX|I4|0|5", {}},
      {"signed number", nullptr, "-5", "C##NUM|I4|0|6", {}},
      {"a sign in the exponent makes an expression", nullptr, "1.5E+3", "C##EX|I4|0|5", {}},
      {"literal", nullptr, "\xCF", "C##LIT|C4|0|6", {}},
      {"return label", nullptr, "*10", "C##STM||0|6", {}},
      {"return label with &", nullptr, "&20", "C##STM||0|6", {}},
      {"return designation without a label",
       nullptr,
       "*X",
       "C##STM||0|6",
       {msg(" ILLEGAL RETURN DESIGNATION FOR ARGUMENT   1")}},
      {"record field",
       [this] {
         putRecordVar("R", "S", 8);
         putField("F", "S", "I4");
       },
       "R.F",
       "blank",
       {}},
      {"new name", nullptr, "Z", "Z|R4|32896|1", {}},
      {"new name while the run has EXTERNAL names",
       [this] { putExternal("EXT"); },
       "Z",
       "Z|R4|32896|1",
       {msg(" CALL ARGUMENT VARIABLE IS NOT DEFINED: Z" + PAD31)}},
      {"an EXTERNAL name", [this] { putExternal("Z"); }, "Z", "Z|R4|32896|1", {}},
      // A known name: its name-table data, with UARGMT and UOWNSRC added.
      {"known name", [this] { putName("K", "I2", 0x8000); }, "K", "K|I2|32896|1", {}},
      // A literal pseudo-name: UARGMT only, no occurrence (see below).
      {"literal pseudo-name",
       [this] { putName("C##001", "C3", 0); },
       "C##001",
       "C##001|C3|128|6",
       {}},
      {"intrinsic function name", nullptr, "SQRT", "SQRT|R?|99456|4", {}},
      {"function name with its list", nullptr, "SQRT(X)", "SQRT|R?|99456|4", {}},
      {"constant substring", [this] { putName("A", "C10", 0x8000); }, "A(1:4)", "A|C4|32896|1", {}},
      {"substring up to a name",
       [this] { putName("A", "C10", 0x8000); },
       "A(2:N)",
       "A|C10|32896|1",
       {}},
      {"substring from the start",
       [this] { putName("A", "C10", 0x8000); },
       "A(:4)",
       "A|C10|32896|1",
       {}},
      {"substring bound with a literal",
       [this] { putName("A", "C10", 0x8000); },
       "A(\xCF:4)",
       "A|C10|32896|1",
       {msg(" ARGUMENT   1; CHARACTER RANGE VALUE MUST BE AN INTEGER")}},
      {"substring bound concatenated",
       [this] { putName("A", "C10", 0x8000); },
       "A(1:N//M)",
       "A|C10|32896|1",
       {msg(" ARGUMENT   1; CHARACTER RANGE VALUE MUST BE ARITHMETIC")}},
      {"real substring bound",
       [this] { putName("A", "C10", 0x8000); },
       "A(1.5:4)",
       "A|C10|32896|1",
       {msg(" ARGUMENT   1; CHARACTER RANGE VALUE MUST BE AN INTEGER")}},
      {"subscripts against one dimension",
       [this] {
         putDimensioned("A");
         putName("A", "R4", 0x8000 | 0x20000);
       },
       "A(I,J)",
       "A|R4|163968|1",
       {msg(" CALL ARGUMENT SUBSCRIPT DOES NOT MATCH ITS DIMENSION: A" + PAD31)}},
      {"subscripted name without dimensions",
       nullptr,
       "B(1)",
       "B|R4|32896|1",
       {msg(" VARIABLE IS NOT DIMENSIONED: B" + PAD31)}},
      {"macro name", nullptr, "HWNDFROMMP(1)", "HWNDFROMMP|R4|32896|10", {}},
      {"known function",
       [this] { putName("G", "R4", 0x8000 | 0x400); },
       "G(1)",
       "G|R4|33920|1",
       {}},
      // The exemptions hold against a dimension of another count as well as against none.
      {"dimensioned macro name with another count",
       [this] { putDimensioned("HWNDFROMMP"); },
       "HWNDFROMMP(1,2)",
       "HWNDFROMMP|R4|32896|10",
       {}},
      {"dimensioned known function with another count",
       [this] {
         putDimensioned("G");
         putName("G", "R4", 0x8000 | 0x400);
       },
       "G(1,2)",
       "G|R4|33920|1",
       {}},
      {"intrinsic function reference", nullptr, "SQRT(X)", "SQRT|R?|99456|4", {}},
      {"subscript list with an operator marker",
       [this] { putDimensioned("B"); },
       "B(X\xCDY)",
       "B|R4|32896|1",
       {msg(" ARGUMENT   1: A SUBSCRIPT MUST BE AN INTEGER")}},
      {"real subscript",
       [this] { putDimensioned("B"); },
       "B(1.5)",
       "B|R4|32896|1",
       {msg(" ARGUMENT   1; CHARACTER RANGE VALUE MUST BE AN INTEGER")}},
      {"concatenated subscript",
       [this] { putDimensioned("B"); },
       "B(I//J)",
       "B|R4|32896|1",
       {msg(" ARGUMENT   1: A SUBSCRIPT MUST BE AN INTEGER")}},
  };
  for (auto &c : cases) {
    freshRow();
    if (c.setup)
      c.setup();
    callStatement("CALLS(" + c.argument + ")");
    EXPECT_EQ(messages(), c.messages) << c.what;
    ASSERT_EQ(KOUNT.IREC10, 1) << c.what;
    std::string r = record(1);
    EXPECT_EQ(count(r), 1) << c.what;
    EXPECT_EQ(entry(r, 1), c.entry) << c.what;
  }
}

TEST_F(ActualArguments, WhatTheArgumentsRecord) {
  // Constants, labels and names that the analysis of the arguments leaves in the unit's tables.
  putDimensioned("B");
  callStatement("CALLS(B(2),-5,*30,X*(A+C),C##002//Y)");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(integers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 129}, {-5, 129}}));
  ASSERT_EQ(KOUNT.IREC4, 1);
  char label[8];
  ASSERT_EQ(platform::readDirect(UNIT::SNUM, 1, label), 0);
  EXPECT_EQ(getI32(label, 1), 30 + 128);
  // The expression's names, the last one before the closing parenthesis included; a literal
  // pseudo-name is one name and no constant.
  for (const char *name : {"X", "A", "C", "Y", "B"})
    EXPECT_EQ(occurrencesOf(name), 1) << name;
  EXPECT_EQ(entries("C##002").size(), 1u);
  std::string r = record(1);
  EXPECT_EQ(entry(r, 1), "B|R4|32896|1");
  EXPECT_EQ(entry(r, 4), "C##EX|I4|0|5");
  EXPECT_EQ(entry(r, 5), "C##EX|C4|0|5");
}

TEST_F(ActualArguments, ALiteralPseudoNameIsNoNameOfTheSource) {
  putName("C##001", "C2", 0);
  callStatement("CALLS(C##001)");
  // No occurrence record and no mark of the source's names: it is neither listed nor counted.
  std::vector<testing_support::Rec> occ = occurrences();
  ASSERT_EQ(occ.size(), 1u);
  EXPECT_EQ(occ[0].name, "S");
  EXPECT_EQ(entries("C##001")[0].bits, UARGMT);
}

TEST_F(ActualArguments, AnArrayIsCheckedForSubscriptsOnceInArgumentExpressions) {
  putDimensioned("V");
  putName("V", "R4", 0x8000 | 0x20000);
  callStatement("CALLS(V+1)");
  callStatement("CALLS(V*2)");
  EXPECT_EQ(messages(), (Lines{msg(" DIMENSIONED VARIABLE LACKS SUBSCRIPTS: V" + PAD31)}));
  EXPECT_NE(entries("V")[0].bits & UARGMT, 0);
}

TEST_F(ActualArguments, AFunctionReferenceInsideAnArgumentWritesItsRecordFirst) {
  // CALL S(X, MAX(A, B, ..., Z, AA, AB, AC, AD)+1, Y): the reference of MAX, 30 arguments of
  // its own, is analysed inside the second argument; the record of S keeps its three entries.
  std::string inner = "MAX(";
  std::vector<std::string> names;
  for (char c = 'A'; c <= 'Z'; ++c)
    names.push_back(std::string(1, c));
  for (const char *n : {"AA", "AB", "AC", "AD"})
    names.push_back(n);
  for (std::size_t k = 0; k < names.size(); ++k)
    inner += (k > 0 ? "," : "") + names[k];
  inner += ")+1";
  ASSERT_LE(inner.size(), 80u);
  callStatement("CALLS(X," + inner + ",Y)");
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(KOUNT.IREC10, 2);
  std::string first = record(1), second = record(2);
  EXPECT_EQ(calledName(first), "MAX");
  EXPECT_EQ(count(first), 30);
  EXPECT_EQ(first.substr(36, 8), padded("I?", 8));
  EXPECT_EQ(getI32(first.data(), 45), 0x400 | 0x8000 | 0x10000); // UFUNC, UOWNSRC, UINTRN
  EXPECT_EQ(entry(first, 1), "A|R4|32896|1");
  EXPECT_EQ(entry(first, 9), "I|I4|32896|1");
  EXPECT_EQ(entry(first, 30), "AD|R4|32896|2");
  EXPECT_EQ(calledName(second), "S");
  EXPECT_EQ(count(second), 3);
  EXPECT_EQ(entry(second, 1), "X|R4|32896|1");
  EXPECT_EQ(entry(second, 2), "C##EX|I4|0|5");
  EXPECT_EQ(entry(second, 3), "Y|R4|32896|1");
  EXPECT_EQ(entry(second, 4), "blank");
  expectWithinLayout(first, "MAX");
  expectWithinLayout(second, "S");
}

TEST_F(ActualArguments, ReferencesInsideAnExpressionArgumentOfAFunctionReference) {
  // X=F(SIN(B)+A): F's argument reaches the argument scanner whole; SIN's record comes first,
  // then F's, then the statement scanner's own reference of SIN.
  statement("X=F(SIN(B)+A)");
  EXPR(1, WERK.KB, false, STATE.CSTMT.all());
  EXPECT_FALSE(LOGIC.LCALL);
  ASSERT_EQ(KOUNT.IREC10, 3);
  std::string r1 = record(1), r2 = record(2), r3 = record(3);
  EXPECT_EQ(calledName(r1), "SIN");
  EXPECT_EQ(entry(r1, 1), "B|R4|32896|1");
  EXPECT_EQ(calledName(r2), "F");
  // A function reference has no type field of its own; the name recorder gives the new name F
  // its implicit type.
  EXPECT_EQ(r2.substr(36, 8), padded("R4", 8));
  EXPECT_EQ(getI32(r2.data(), 45), 0x8000);
  EXPECT_EQ(count(r2), 1);
  EXPECT_EQ(entry(r2, 1), "C##EX|I4|0|5");
  EXPECT_EQ(calledName(r3), "SIN");
  EXPECT_EQ(count(r3), 1);
}

TEST_F(ActualArguments, NestedIntrinsicReferencesEachWriteARecord) {
  // CALL S(OR(OR(OR(X)+1)+1)+1): the argument scanner of each level hands every OR of its text
  // to the analysis, so three levels give 4 + 2 + 1 records of OR, then the record of S.
  callStatement("CALLS(OR(OR(OR(X)+1)+1)+1)");
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(KOUNT.IREC10, 8);
  for (int k = 1; k <= 7; ++k)
    EXPECT_EQ(calledName(record(k)), "OR") << k;
  EXPECT_EQ(calledName(record(8)), "S");
  EXPECT_EQ(entry(record(8), 1), "C##EX|I4|0|5");
}

TEST_F(ActualArguments, WithoutTheGlobalCheckNoRecordIsWritten) {
  LOGIC.LGLOBL = false;
  callStatement("CALLSUB(X,3,*10)");
  EXPECT_EQ(KOUNT.IREC10, 0);
  EXPECT_EQ(platform::recordCount(UNIT::CALL), 0);
  EXPECT_EQ(occurrencesOf("X"), 1);
  EXPECT_EQ(integers().size(), 1u);
  EXPECT_EQ(KOUNT.IREC4, 1);
}

TEST_F(ActualArguments, BadInput) {
  auto list = [](int n) {
    std::string s;
    for (int k = 1; k <= n; ++k)
      s += (k > 1 ? "," : "") + std::string("A") + std::to_string(k);
    return s;
  };
  std::string deep = "X";
  for (int k = 0; k < 40; ++k)
    deep = "ABS(" + deep + ")+1";
  std::string deepest = "X";
  for (int k = 0; k < 13; ++k)
    deepest = "OR(" + deepest + ")+1";
  struct {
    const char *what;
    std::string text;
    Lines messages;
    int records;
    int arguments; // of the last record
  } cases[] = {
      {"31 arguments",
       "CALLS(" + list(31) + ")",
       {msg(" STATEMENT HAS MORE THAN 30 ARGUMENTS")},
       1,
       30},
      {"200 arguments",
       "CALLS(" + list(200) + ")",
       {msg(" STATEMENT HAS MORE THAN 30 ARGUMENTS")},
       1,
       30},
      {"an argument of 81 characters",
       "CALLS(" + std::string(81, 'X') + ")",
       {msg(" ARGUMENT LENGTH EXCEEDS 80 CHARACTERS")},
       1,
       1},
      // Cut at 80 characters, the text is twenty opening references and no operator: it is
      // taken for a name, which the recorder rejects.
      {"40 levels of references",
       "CALLS(" + deep + ")",
       {msg(" ARGUMENT LENGTH EXCEEDS 80 CHARACTERS"),
        msg(" ILLEGAL VARIABLE NAME: ABS(ABS(ABS(ABS(ABS(ABS(ABS(ABS(")},
       1,
       1},
      // The deepest nesting 80 characters hold: 2 to the 13th minus 1 records of OR, and S's.
      {"13 levels of references", "CALLS(" + deepest + ")", {}, 8192, 1},
      {"a parenthesis without its opening", "CALLS(A),B)", {msg(" STATEMENT ENDS ILLEGALY")}, 1, 0},
      {"an opening without its parenthesis", "CALLS(A(1,B)", {}, 1, 0},
      {"a list that is not closed", "CALLS(A,B", {msg(" STATEMENT ENDS ILLEGALY")}, 1, 0},
      // Cut at 80 characters, the range has no closing parenthesis.
      {"a substring range without its parenthesis",
       "CALLS(A(1:" + std::string(80, 'X') + "))",
       {msg(" ARGUMENT LENGTH EXCEEDS 80 CHARACTERS"),
        msg(" ILLEGAL VARIABLE NAME: A(1:" + std::string(28, 'X'))},
       1,
       1},
      {"a colon in no range",
       "CALLS(A:B)",
       {msg(" ILLEGAL VARIABLE NAME: A:B" + std::string(29, ' '))},
       1,
       1},
      {"a call of nothing", "CALL", {}, 1, 0},
  };
  for (auto &c : cases) {
    freshRow();
    callStatement(c.text);
    EXPECT_EQ(messages(), c.messages) << c.what;
    ASSERT_EQ(KOUNT.IREC10, c.records) << c.what;
    for (int k = 1; k <= c.records; ++k)
      expectWithinLayout(record(k), c.what);
    EXPECT_EQ(count(record(c.records)), c.arguments) << c.what;
  }
}

// Where the arguments of a list end, against the plain rule written here: each character of the
// list walked with its depth, an argument closed by a comma at depth 0 and the list's last
// character at depth 0, a 31st argument cutting the statement. Random lists of names, numbers,
// commas and parentheses, balanced or not, with up to 40 arguments.
TEST_F(ActualArguments, ArgumentsEndWhereThePlainWalkEndsThem) {
  struct Split {
    std::vector<int> delim; // the closing delimiter of each argument
    int illegal = 0;        // parentheses below depth 0
    bool cut = false;
    int end = 0;
  };
  auto model = [](const std::string &s) {
    Split r;
    int open = 6; // CALLS(
    r.end = static_cast<int>(s.size());
    auto close = [&](int delimiter) {
      if (r.delim.size() == 30) {
        r.cut = true;
        r.end = r.delim.back();
        return false;
      }
      r.delim.push_back(delimiter);
      return true;
    };
    int depth = 0;
    for (int p = open + 1; p <= r.end - 1; ++p) {
      char c = s[static_cast<std::size_t>(p - 1)];
      if (c == '(')
        ++depth;
      else if (c == ')' && --depth < 0)
        ++r.illegal;
      if (depth != 0)
        continue;
      if (c == ',') {
        if (!close(p) || (p == r.end - 1 && !close(r.end)))
          break;
      } else if (p == r.end - 1 && !close(r.end)) {
        break;
      }
    }
    return r;
  };
  const std::string ENDS = msg(" STATEMENT ENDS ILLEGALY");
  const std::string TOO_MANY = msg(" STATEMENT HAS MORE THAN 30 ARGUMENTS");
  const std::string pieces[] = {"A", "B1", "7", ",", ",", ",", "(", ")"};
  std::mt19937 random(30);
  int cuts = 0, unbalanced = 0;
  for (int step = 0; step < 3000; ++step) {
    // Every fourth list has no parentheses, and so often more than 30 arguments.
    std::size_t kinds = step % 4 == 0 ? std::size(pieces) - 2 : std::size(pieces);
    std::string list;
    for (std::size_t n = random() % 100; list.size() < n;)
      list += pieces[random() % kinds];
    std::string text = "CALLS(" + list + ")";
    Split want = model(text);
    freshRow();
    callStatement(text);
    Lines said = messages();
    EXPECT_EQ(std::count(said.begin(), said.end(), ENDS), want.illegal) << text;
    EXPECT_EQ(std::count(said.begin(), said.end(), TOO_MANY), want.cut ? 1 : 0) << text;
    EXPECT_EQ(WERK.KB, want.end) << text;
    ASSERT_EQ(KOUNT.IREC10, 1) << text;
    std::string r = record(1);
    ASSERT_EQ(count(r), static_cast<int>(want.delim.size())) << text;
    // An argument that is a plain name shows where it began and ended; an empty one stays blank.
    for (std::size_t k = 0; k < want.delim.size(); ++k) {
      int from = k == 0 ? 7 : want.delim[k - 1] + 1;
      std::string arg = text.substr(static_cast<std::size_t>(from - 1),
                                    static_cast<std::size_t>(want.delim[k] - from));
      std::string e = entry(r, static_cast<int>(k) + 1);
      if (arg.empty()) {
        EXPECT_EQ(e, "blank") << text << " #" << k + 1;
      } else if (arg == "A" || arg == "B1") {
        EXPECT_EQ(e.substr(0, arg.size() + 1), arg + "|") << text << " #" << k + 1;
      }
    }
    cuts += want.cut;
    unbalanced += want.illegal > 0;
  }
  EXPECT_GT(cuts, 20);
  EXPECT_GT(unbalanced, 300);
}
