// CUNIT: integer units and "*", unit variables and internal files with their subscripts, the
// unit texts it records nothing for, its two messages, a full unit-variable table, and the bytes
// of the "IUNT.XXX" and "FUNT.XXX" records.
#include <string>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "lists/lists.hpp"
#include "platform/platform.hpp"
#include "tests/unit/lists/io-fixture.hpp"

using io_test::Lines;

namespace {

class StatementUnits : public io_test::IoTest {};

constexpr const char *NOT_C_OR_I =
    " VARIABLE INPUT-OUTPUT UNIT MUST BE EITHER CHARACTER OR INTEGER";

TEST_F(StatementUnits, RecordsWhatTheUnitTextNames) {
  struct {
    const char *text;
    int j;
    bool recorded; // LOGIC.L
    int jAfter;    // WERK.J on return
    const char *units, *variables, *names, *integers;
    Lines messages;
  } cases[] = {
      {"REWIND5", 7, true, 7, "IOUTC 5 5@1:5 ", "COUTV", "", "", {}},
      {"WRITE(*,*)X", 6, true, 8, "IOUTC 0 0@1:0 ", "COUTV", "", "", {}},
      {"READ(UNIT=5,FMT=*)", 5, true, 12, "IOUTC 5 5@1:5 ", "COUTV", "", "", {}},
      {"READ(10,*)X", 5, true, 8, "IOUTC 10 10@1:10", "COUTV", "", "", {}},
      {"REWIND100", 7, false, 9, "IOUTC", "COUTV", "", "", {" INVALID I/O UNIT 100"}},
      {"READ(100,*)X", 5, false, 9, "IOUTC", "COUTV", "", "", {" INVALID I/O UNIT 100"}},
      {"READ(LU,*)X", 5, true, 8, "IOUTC", "COUTV LU LU@1/2", "LU:I4", "", {}},
      // A REAL unit variable is reported and still recorded.
      {"WRITE(X,*)", 6, true, 8, "IOUTC", "COUTV X X@1/1", "X:R4", "", {NOT_C_OR_I}},
      {"READ(BUF(3),*)", 5, true, 12, "IOUTC", "COUTV BUF BUF@1/3", "BUF:C80", "3@1", {}},
      // Subscripts and a substring: every name, the lower bound, the upper bound as an
      // expression.
      {"READ(LINE(I,J)(K:K+1),*)",
       5,
       true,
       22,
       "IOUTC",
       "COUTV LINE LINE@1/4",
       "LINE:C80 I:I4 J:I4 K:I4 K:I4",
       "1@1",
       {}},
      {"READ(BUF(I+1+J),*)",
       5,
       true,
       16,
       "IOUTC",
       "COUTV BUF BUF@1/3",
       "BUF:C80 I:I4 J:I4",
       "1@1",
       {}},
      // Nothing to record: nothing after the keyword, an empty unit, a keyword item.
      {"ENDFILE", 8, false, 7, "IOUTC", "COUTV", "", "", {}},
      {"READ(,10)", 5, false, 6, "IOUTC", "COUTV", "", "", {}},
      {"BACKSPACE(ERR=20,UNIT=10)", 10, false, 17, "IOUTC", "COUTV", "", "", {}},
  };
  for (auto &c : cases) {
    freshRow();
    putName("BUF", "C80", 0);
    putName("LINE", "C80", 0);
    put(c.text, c.j);
    CUNIT();
    EXPECT_EQ(LOGIC.L, c.recorded) << c.text;
    EXPECT_EQ(WERK.J, c.jAfter) << c.text;
    EXPECT_LE(WERK.J, WERK.KB) << c.text;
    EXPECT_EQ(integerUnits(), c.units) << c.text;
    EXPECT_EQ(unitVariables(), c.variables) << c.text;
    EXPECT_EQ(names(), c.names) << c.text;
    EXPECT_EQ(integerList(), c.integers) << c.text;
    EXPECT_EQ(texts(), c.messages) << c.text;
  }
}

TEST_F(StatementUnits, AStarBecomesUnitZeroInTheStatement) {
  put("WRITE(*,*)X", 6);
  CUNIT();
  EXPECT_EQ(STATE.CSTMT(7), '0');
  EXPECT_EQ(WERK.JA, 7);
}

TEST_F(StatementUnits, LaterUsesAddRecordsButNoTableEntries) {
  for (const char *text : {"READ(10,*)X", "READ(LU,*)X", "WRITE(10,*)LU", "WRITE(LU,*)"}) {
    put(text, text[0] == 'R' ? 5 : 6);
    CUNIT();
    KOUNT.ISN += 1;
  }
  EXPECT_EQ(integerUnits(), "IOUTC 10 10@1:10 10@3:10");
  EXPECT_EQ(unitVariables(), "COUTV LU LU@2/2 LU@4/2");
}

TEST_F(StatementUnits, AnIntegerUnitEndingTheStatementSetsTheStartToTheEnd) {
  put("REWIND12", 7);
  CUNIT();
  EXPECT_EQ(WERK.JA, WERK.KB);
  put("READ(12,*)", 5);
  CUNIT();
  EXPECT_EQ(WERK.JA, 6);
}

TEST_F(StatementUnits, ALongUnitTextGivesOneMessageOfThreeCharacters) {
  std::string text = "REWIND" + std::string(1000, '9');
  put(text, 7);
  CUNIT();
  EXPECT_EQ(texts(), Lines{" INVALID I/O UNIT 999"});
  EXPECT_EQ(WERK.J, WERK.KB);
  EXPECT_EQ(integerUnits(), "IOUTC");
}

TEST_F(StatementUnits, InsideAnIncludeFileTheUnitsAreRecordedWithoutOccurrences) {
  LOGIC.LINCL = true;
  put("REWIND100", 7);
  CUNIT();
  put("READ(X,*)", 5);
  CUNIT();
  // " INVALID I/O UNIT" only outside INCLUDE files, the type message always.
  EXPECT_EQ(texts(), Lines{NOT_C_OR_I});
  EXPECT_EQ(unitVariables(), "COUTV X X@1/1");
  EXPECT_EQ(names(), "");
}

TEST_F(StatementUnits, ALongNameIsCutTo32Characters) {
  std::string name = "I" + std::string(99, 'N');
  put("READ(" + name + ",*)", 5);
  CUNIT();
  std::string cut = name.substr(0, 32);
  EXPECT_EQ(texts(), Lines{" VARIABLE NAME EXCEEDS 32 CHARACTERS: " + cut});
  EXPECT_EQ(unitVariables(), "COUTV " + cut + " " + cut + "@1/32");
  EXPECT_EQ(WERK.J, 106);
}

TEST_F(StatementUnits, AFullUnitVariableTableKeepsTheUnitOutOfTableAndFile) {
  for (int k = 1; k <= 101; ++k) {
    std::string name = "LU" + std::to_string(k);
    put("READ(" + name + ",*)", 5);
    CUNIT();
    EXPECT_TRUE(LOGIC.L) << name;
  }
  EXPECT_EQ(KOUNT.IOUTNV, 100);
  EXPECT_EQ(KOUNT.IREC2, 100);
  EXPECT_EQ(texts(), Lines{" TABLE FULL: TABINS"});
  // The names are kept in ascending order; LU99 is the last of them, LU101 is not there.
  EXPECT_EQ(TABLES.COUTV.view(100).substr(0, 4), "LU99");
}

TEST_F(StatementUnits, RecordBytes) {
  put("REWIND5", 7);
  CUNIT();
  put("READ(LU,*)", 5);
  CUNIT();
  char unit[IUNTREC::LENGTH], variable[FUNTREC::LENGTH];
  ASSERT_EQ(platform::readDirect(UNIT::IUNT, 1, unit), 0);
  ASSERT_EQ(platform::readDirect(UNIT::FUNT, 1, variable), 0);
  // Unit 5 + 128 and ISN 1 + 128, little-endian, then the text "5 ".
  EXPECT_EQ(std::string(unit, 10), std::string("\x85\0\0\0\x81\0\0\0"
                                               "5 ",
                                               10));
  // The name blank-padded to 32, ISN + 128, length 2 + 128.
  EXPECT_EQ(std::string(variable, 40),
            std::string("LU") + std::string(30, ' ') + std::string("\x81\0\0\0\x82\0\0\0", 8));
  EXPECT_EQ(KOUNT.IREC8, 2); // the next free record
  EXPECT_EQ(KOUNT.IREC2, 1); // the last written
}

} // namespace
