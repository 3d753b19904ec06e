// EXPR: names and exponent letters, classification, messages, the constant pass, the 50-name
// limit, and WERK.KB on return.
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

namespace {

class Expression : public AnalysisTest {
protected:
  // Scans the whole statement as the driver does for an assignment, and checks WERK.KB.
  void scan(const std::string &text) {
    statement(text);
    WERK.KB = static_cast<int>(text.size()) + 40; // the caller's own limit must come back
    int kb = WERK.KB;
    EXPR(1, static_cast<int>(text.size()), false, STATE.CSTMT.all());
    EXPECT_EQ(WERK.KB, kb) << text;
  }
  Lines vnme() {
    Lines out;
    for (const Rec &r : occurrences())
      out.push_back(show(r));
    return out;
  }
  Lines names() {
    Lines out;
    for (const Rec &r : occurrences())
      out.push_back(r.name);
    return out;
  }
  Lines table() {
    Lines out;
    for (const Rec &r : allEntries())
      out.push_back(show(r));
    return out;
  }
};
} // namespace

TEST_F(Expression, AssignmentRecordsBothNamesAndTheRealConstant) {
  LOGIC.LSTART = true;
  scan("X=Y+1.5");
  EXPECT_EQ(table(), Lines({"X|129|R4|8000|1", "Y|129|R4|8000|1"}));
  EXPECT_EQ(vnme(), Lines({"X|129|R4|8000|1", "Y|129|R4|8000|1"}));
  EXPECT_EQ(reals(), (std::vector<std::pair<double, std::int32_t>>{{1.5, 1}}));
  EXPECT_TRUE(integers().empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(Expression, IntegersAndRealsOfOneStatement) {
  scan("X=1+2.5+10");
  EXPECT_EQ(integers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 129}, {10, 129}}));
  EXPECT_EQ(reals(), (std::vector<std::pair<double, std::int32_t>>{{2.5, 1}}));
}

TEST_F(Expression, ExponentLettersAndNames) {
  struct {
    const char *text;
    Lines names;
    double real;
  } cases[] = {
      {"X=1.5E3", {"X", "E3"}, 1500.0}, // E3 is taken as a name
      {"X=2.5E-3*Y", {"X", "Y"}, 2.5e-3},
      {"X=2.5E-3", {"X", "E"}, 2.5e-3}, // the exponent runs to the end of the range
      {"X=1.E5", {"X"}, 1.0e5},
      {"X=1.D0", {"X"}, 1.0},
      {"X=3.0*EPS", {"X", "EPS"}, 3.0},
      {"X=1.0E+2/D", {"X", "D"}, 100.0},
      {"DX=2.0", {"DX"}, 2.0},
  };
  for (auto &c : cases) {
    freshRow();
    scan(c.text);
    EXPECT_EQ(names(), c.names) << c.text;
    ASSERT_EQ(reals().size(), 1u) << c.text;
    EXPECT_DOUBLE_EQ(reals()[0].first, c.real) << c.text;
  }
}

TEST_F(Expression, NameCharacters) {
  scan("X=A$B+C##001+K9_Z");
  EXPECT_EQ(names(), Lines({"X", "A$B", "K9_Z"})); // the pseudo-name gets no record
  EXPECT_EQ(entries("C##001").size(), 1u);
  EXPECT_TRUE(integers().empty());
}

TEST_F(Expression, ArrayWithoutSubscripts) {
  struct {
    const char *text;
    Lines messages;
  } cases[] = {
      {"A=B", {" ISN:     1 DIMENSIONED VARIABLE LACKS SUBSCRIPTS: " + pad32("B")}},
      {"A=B+1", {" ISN:     1 DIMENSIONED VARIABLE LACKS SUBSCRIPTS: " + pad32("B")}},
      {"A=B(1)", {}},
      {"CALLF(B,C)", {}},
  };
  for (auto &c : cases) {
    freshRow();
    putDimensioned("B");
    scan(c.text);
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

// The names of a statement are searched for when they are classified, before any is recorded;
// a function reference's analysis and the recording of earlier names insert entries in the
// meantime, moving the entries behind them. Each occurrence still meets its own entry: Z keeps
// the type its declaration gave it, R8 (its implicit type would be R4), however many names
// come before it in the table by the time it is recorded.
TEST_F(Expression, EveryOccurrenceMeetsItsOwnEntryWhileTheTableGrows) {
  struct {
    const char *text;
    int occurrencesOfZ;
    Lines others; // names that get one entry each
  } cases[] = {
      {"Z=F(B)+A", 1, {"A", "B", "F"}}, // F and B inserted by the function reference
      {"Z=A+Z", 2, {"A"}},              // A inserted between the two Z
      {"Z=A+B*Z+A", 2, {"A", "B"}},
  };
  for (auto &c : cases) {
    freshRow();
    putName("Z", "R8", USAGE::UOWNSRC, 129);
    scan(c.text);
    int seen = 0;
    for (const Rec &r : occurrences())
      if (r.name == "Z") {
        EXPECT_EQ(r.type, "R8") << c.text;
        ++seen;
      }
    EXPECT_EQ(seen, c.occurrencesOfZ) << c.text;
    EXPECT_EQ(show(entries("Z")), Lines({"Z|129|R8|8000|1"})) << c.text;
    for (const std::string &n : c.others)
      EXPECT_EQ(entries(n).size(), 1u) << c.text << " " << n;
    EXPECT_TRUE(messages().empty()) << c.text;
  }
}

// A name written twice is classified by where each occurrence stands: only the one without
// its subscripts is reported.
TEST_F(Expression, ARepeatedArrayNameIsCheckedAtEachOccurrence) {
  putDimensioned("B");
  scan("A=B(1)+B");
  EXPECT_EQ(messages(),
            Lines({" ISN:     1 DIMENSIONED VARIABLE LACKS SUBSCRIPTS: " + pad32("B")}));
}

TEST_F(Expression, DimensionedStructureFieldEndingTheRange) {
  putDimensioned("F");
  putField("F", "S", "I4");
  scan("X=F");
  EXPECT_EQ(messages(), Lines({" ISN:     1 VARIABLE DEFINED WITHIN A STRUCTURE IS DIMENSIONED: " +
                               pad32("F")}));
}

TEST_F(Expression, RecordVariables) {
  struct {
    const char *text;
    std::int32_t bits; // of R's name-table entry
    Lines messages;
  } cases[] = {
      {"X=R", 0x8004, {" ISN:     1 ILLEGAL USE OF A RECORD VARIABLE: " + pad32("R")}},
      {"X=R", 0x8084, {}},  // an argument
      {"X=R", 0x28004, {}}, // an array
      {"X=R.F", 0x8004, {}},
  };
  for (auto &c : cases) {
    freshRow();
    putRecordVar("R", "S", 8);
    putField("F", "S", "I4");
    putName("R", "?8", c.bits, 129);
    scan(c.text);
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
  freshRow();
  putRecordVar("R", "S", 8);
  putField("F", "S", "I4");
  scan("X=R.F");
  EXPECT_EQ(vnme(), Lines({"X|129|R4|8000|1", "R|129|?8|8004|1", "F|129|I4|8040|1"}));
}

TEST_F(Expression, RecordVariableWithoutAnEntryGetsNoMessage) {
  putRecordVar("R", "S", 8);
  scan("X=R");
  EXPECT_TRUE(messages().empty());
}

TEST_F(Expression, IntrinsicUsedAsAVariableIsNoFunctionReference) {
  putName("A", "R4", 0x8000, 129);
  scan("SIN=1.0");
  EXPECT_EQ(messages(),
            Lines({" ISN:     1 INTRINSIC FUNCTION NAME USED AS A VARIABLE: " + pad32("SIN")}));
  EXPECT_EQ(vnme(), Lines({"SIN|129|R?|18000|3"}));
}

TEST_F(Expression, ClassificationBits) {
  struct {
    const char *text;
    const char *name;
    const char *record; // its occurrence record
  } cases[] = {
      {"Y=X", "X", "X|129|I4|8002|1"},    // COMMON member: type from "COMM.XXX"
      {"Y=G(1)", "G", "G|129|R4|8400|1"}, // pre-pass function, and a reference
      {"Y=SQRT(Z)", "SQRT", "SQRT|129|R?|18400|4"},
      {"Y=CHAR(I)", "CHAR", "CHAR|129|C1|18400|4"},
      {"Y=M+1", "M", "M|129|I4|C000|1"},  // a PARAMETER constant
      {"Y=F(1)", "F", "F|129|R4|8400|1"}, // a function reference
  };
  for (auto &c : cases) {
    freshRow();
    putName("Q", "R4", 0x8000, 129);
    putCommonBlock("B");
    putCommonRecord("X", "I4");
    putSubprogram("G", 0x400);
    putParameter("M", 3);
    scan(c.text);
    // The scanner's own record of the name is its last one: the argument-list analysis, which
    // the scanner hands a function reference first, records the name it is given as well.
    const Rec *last = nullptr;
    std::vector<Rec> all = occurrences();
    for (const Rec &r : all)
      if (r.name == c.name)
        last = &r;
    ASSERT_NE(last, nullptr) << c.text;
    EXPECT_EQ(show(*last), c.record) << c.text;
  }
}

TEST_F(Expression, EveryNameOfAParameterStatementIsAParameterUse) {
  LOGIC.LPARAM = true;
  scan("N=5,M=N*2");
  EXPECT_EQ(vnme(), Lines({"N|129|I4|C000|1", "M|129|I4|C000|1", "N|129|I4|C000|1"}));
  EXPECT_EQ(integers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 129}, {2, 129}}));
}

TEST_F(Expression, TypeFromTheNameTableOnceTheExecutablePartHasBegun) {
  putName("A", "D8", 0x8000, 129);
  scan("A=1");
  LOGIC.LSTART = true;
  KOUNT.ISN = 2;
  scan("A=2");
  // Before the executable part the implicit type is staged and the recorder reconciles it.
  EXPECT_EQ(vnme(), Lines({"A|129|D8|8000|1", "A|130|D8|8000|1"}));
}

TEST_F(Expression, FiftyNamesAtMost) {
  std::string text = "X=A1";
  for (int k = 2; k <= 50; ++k)
    text += "+A" + std::to_string(k);
  scan(text);
  EXPECT_EQ(messages(), Lines({" ISN:     1 MORE THAN 50 VARIABLES IN AN EXPRESSION"}));
  EXPECT_EQ(KOUNT.IREC7, 51);
  EXPECT_TRUE(entries("A50").empty());
  // The constant pass still covers the whole range: the digits of the 51st name are a constant.
  EXPECT_EQ(integers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{50, 129}}));
}

TEST_F(Expression, LongNamesAreReportedByTheRecorder) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN";
  scan("X=" + forty + "+1");
  EXPECT_EQ(messages(),
            Lines({" ISN:     1 VARIABLE NAME EXCEEDS 32 CHARACTERS: " + forty.substr(0, 32)}));
  EXPECT_EQ(names(), Lines({"X"}));
  EXPECT_EQ(integers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 129}}));
}

TEST_F(Expression, PartOfAStatementAndStatementsFromIncludeFiles) {
  statement("IF(A\xCD"
            "B)C=D"); // IF(A.GT.B)C=D after normalising
  EXPR(4, 6, false, STATE.CSTMT.all());
  EXPECT_EQ(names(), Lines({"A", "B"}));
  LOGIC.LINCL = true;
  scan("E=F+2");
  EXPECT_EQ(KOUNT.IREC7, 3);
  EXPECT_EQ(entries("E")[0].isn, -1);
  EXPECT_TRUE(integers().empty());
}

TEST_F(Expression, BadInputIsReportedAndNothingIsWrittenOutsideATable) {
  const std::string nines(1000, '9');
  struct {
    std::string text;
    Lines names;
    Lines messages;
    int integers, reals;
  } cases[] = {
      {std::string(6000, '7'), {}, {}, 1, 0},
      {std::string(300, '\xCD'), {}, {}, 0, 0},
      {std::string(200, '(') + "A" + std::string(200, ')'), {"A"}, {}, 0, 0},
      {"X=1E" + nines,
       {"X"},
       {" ISN:     1 VARIABLE NAME EXCEEDS 32 CHARACTERS: E" + nines.substr(0, 31),
        " ISN:     1 REAL EXPONENT EQUALS OR EXCEEDS 308"},
       0,
       1},
      {"=====", {}, {}, 0, 0},
  };
  for (auto &c : cases) {
    freshRow();
    scan(c.text);
    EXPECT_EQ(names(), c.names) << c.text.substr(0, 20);
    EXPECT_EQ(messages(), c.messages) << c.text.substr(0, 20);
    EXPECT_EQ(static_cast<int>(integers().size()), c.integers) << c.text.substr(0, 20);
    EXPECT_EQ(static_cast<int>(reals().size()), c.reals) << c.text.substr(0, 20);
  }
}
