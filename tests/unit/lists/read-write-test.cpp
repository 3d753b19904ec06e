// PRDWR: the parenthesised control list and the short form of READ and WRITE, the keyword items
// and the item list after them, and the three messages.
#include <string>

#include "lists/lists.hpp"
#include "tests/unit/lists/io-fixture.hpp"

using io_test::Lines;

namespace {

constexpr const char *NO_CLOSING = " NO CLOSING COMMA OR RIGHT OR LEFT PARENTHESIS";
constexpr const char *END_IN_WRITE = " END PARAMETER ILLEGAL IN A WRITE STATEMENT";
constexpr const char *INVALID = " A PARAMETER IN A CONTROL LIST IS INVALID: ";

class ReadWrite : public io_test::IoTest {};

TEST_F(ReadWrite, ControlListsShortFormsAndItemLists) {
  struct {
    const char *text; // READ or WRITE and what follows, in normalised form
    const char *units, *variables, *names, *integers, *labels;
    Lines messages;
  } cases[] = {
      {"READ(5,10)A,B", "IOUTC 5 5@1:5 ", "COUTV", "A:R4 B:R4", "", "10@1", {}},
      {"READ(5,*)X", "IOUTC 5 5@1:5 ", "COUTV", "X:R4", "", "", {}},
      {"READ*,X", "IOUTC", "COUTV", "X:R4", "", "", {}},
      {"READ',X", "IOUTC", "COUTV", "X:R4", "", "", {}},
      {"READ10,X", "IOUTC", "COUTV", "X:R4", "", "10@1", {}},
      {"READFMT,X", "IOUTC", "COUTV", "FMT:R4 X:R4", "", "", {}},
      {"READ(UNIT=5,FMT=100,END=99,ERR=98,IOSTAT=IOS)X",
       "IOUTC 5 5@1:5 ",
       "COUTV",
       "IOS:I4:A X:R4",
       "",
       "100@1 99@1 98@1",
       {}},
      // A literal format is passed over; END= after it is still analysed.
      {"READ(5,FMT=',END=10)X", "IOUTC 5 5@1:5 ", "COUTV", "X:R4", "", "10@1", {}},
      {"WRITE(6,10,END=20)Y", "IOUTC 6 6@1:6 ", "COUTV", "Y:R4", "", "10@1 20@1", {END_IN_WRITE}},
      // Once per END= specifier, wherever it stands.
      {"WRITE(6,END=20,END=30)Y",
       "IOUTC 6 6@1:6 ",
       "COUTV",
       "Y:R4",
       "",
       "20@1 30@1",
       {END_IN_WRITE, END_IN_WRITE}},
      {"READ(5,FOO=3)X",
       "IOUTC 5 5@1:5 ",
       "COUTV",
       "X:R4",
       "",
       "",
       {std::string(INVALID) + "FOO="}},
      {"READ(5,NML=GRP)", "IOUTC 5 5@1:5 ", "COUTV", "GRP:R4:A", "", "", {}},
      {"READ(5,10", "IOUTC", "COUTV", "", "", "", {NO_CLOSING}},
      {"READ(*5)X", "IOUTC", "COUTV", "X:R4", "", "", {NO_CLOSING}},
      // Units by variable, a format array element, an implied DO list.
      {"READ(NIN,FMT=9984,END=80)SNAMET,LTESTT",
       "IOUTC",
       "COUTV NIN NIN@1/3",
       "NIN:I4 SNAMET:R4 LTESTT:I4",
       "",
       "9984@1 80@1",
       {}},
      {"READ(5,F(2))X", "IOUTC 5 5@1:5 ", "COUTV", "F:R4 X:R4", "2@1", "", {}},
      {"READ(5,*)(A(I),I=1,N)", "IOUTC 5 5@1:5 ", "COUTV", "A:R4 I:I4 I:I4 N:I4", "1@1", "", {}},
      // An internal file with a substring, a literal format and IOSTAT=.
      {"READ(TEXT(1)(1:20),',IOSTAT=ISTAT)TINC",
       "IOUTC",
       "COUTV TEXT TEXT@1/4",
       "TEXT:C80 ISTAT:I4:A TINC:R4",
       "1@1 20@1",
       "",
       {}},
      // A list that begins with a sign, and a REC= value with an operator.
      {"WRITE(6,*)-X", "IOUTC 6 6@1:6 ", "COUTV", "X:R4", "", "", {}},
      {"READ(5,REC=I+1)X", "IOUTC 5 5@1:5 ", "COUTV", "I:I4 X:R4", "1@1", "", {}},
  };
  for (auto &c : cases) {
    freshRow();
    putName("TEXT", "C80", 0);
    bool write = c.text[0] == 'W';
    put(c.text, write ? 6 : 5);
    PRDWR(write);
    EXPECT_EQ(integerUnits(), c.units) << c.text;
    EXPECT_EQ(unitVariables(), c.variables) << c.text;
    EXPECT_EQ(names(), c.names) << c.text;
    EXPECT_EQ(integerList(), c.integers) << c.text;
    EXPECT_EQ(labels(), c.labels) << c.text;
    EXPECT_EQ(texts(), c.messages) << c.text;
  }
}

TEST_F(ReadWrite, AParenthesisedRewindListIsReadAsARead) {
  put("REWIND(UNIT=3,ERR=50)", 7);
  PRDWR(false);
  EXPECT_EQ(integerUnits(), "IOUTC 3 3@1:3 ");
  EXPECT_EQ(labels(), "50@1");
  EXPECT_EQ(texts(), Lines{});
}

TEST_F(ReadWrite, AnInvalidKeywordsTextKeepsItsMessageToOneRecord) {
  std::string keyword(100, 'Q');
  put("READ(5," + keyword + "=1)X", 5);
  PRDWR(false);
  Lines m = texts();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], std::string(INVALID) + keyword.substr(0, 67));
  EXPECT_LE(messages()[0].size(), 121u);
}

} // namespace
