// The input-output statement handlers: OPEN and INQUIRE, CLOSE, BACKSPACE, ENDFILE and REWIND,
// READ and WRITE, PRINT and TYPE, ACCEPT, ENCODE and DECODE: what each records and reports, and
// whether it takes the statement.
#include <string>

#include "statements/statements.hpp"
#include "tests/unit/lists/io-fixture.hpp"

using io_test::Lines;

namespace {

// One statement and what its handler must leave behind. Rows are filled by position, so a new
// field has to go into each table in the same place. An empty string in names, integers or labels
// means that nothing was recorded; the two unit lists carry a heading word, so "IOUTC" or "COUTV"
// alone stands for no unit.
struct Row {
  const char *text; // normalised, "'" for a literal
  void (*handler)();
  // Not the same as "no message": a statement can be reported and still be taken. CLOSE10 lacks
  // its parentheses and stays accepted, while OPEN10 is reported and refused. A false with no
  // messages is the quiet refusal of a statement with another keyword.
  bool accepted;
  const char *units, *variables, *names, *integers, *labels;
  // In the order reported, each with its leading blank. OPEN10 expects the missing parenthesis
  // first and the invalid argument 10 second.
  Lines messages;
};

// The wrappers give the handlers one signature, void (*)(), so that a row can name its statement
// by keyword; a plain function pointer could not carry the flag that some of them take.
void OPEN() { STMT39(); }
void INQUIRE() { STMT34(); }
void CLOSE() { STMT09(); }
void BACKSPACE() { STMT04(); }
void ENDFILE() { STMT23(); }
void REWIND() { STMT49(); }
// READ and WRITE share a handler and differ in the flag. The flag must agree with the keyword in
// the text: READ(5)X given to WRITE is declined.
void READ() { STMT45(false); }
void WRITE() { STMT45(true); }
void PRINT() { STMT43(false); }
void TYPE() { STMT43(true); }
void ACCEPT() { STMT01(); }
// ENCODE and DECODE share this entry without a flag, so the handler has to tell the keyword from
// the statement text.
void CODE() { STMT14(); }

// Shared by the CLOSE10 and ENCODE80 rows. The leading blank belongs to the message, and both
// statements stay accepted.
constexpr const char *NO_CLOSING = " NO CLOSING COMMA OR RIGHT OR LEFT PARENTHESIS";

class InputOutputStatements : public io_test::IoTest {
protected:
  // EXPECT is used rather than ASSERT, so one wrong field hides neither the other fields of the
  // row nor the rows after it. The statement text goes with each failure, because the source
  // position is the same for every row.
  void check(const Row &r) {
    EXPECT_EQ(LOGIC.LEXEC, r.accepted) << r.text;
    EXPECT_EQ(integerUnits(), r.units) << r.text;
    EXPECT_EQ(unitVariables(), r.variables) << r.text;
    EXPECT_EQ(names(), r.names) << r.text;
    EXPECT_EQ(integerList(), r.integers) << r.text;
    EXPECT_EQ(labels(), r.labels) << r.text;
    EXPECT_EQ(texts(), r.messages) << r.text;
  }
  // Each row as the driver hands the statement over: a fresh unit in its executable part.
  void run(const Row &r) {
    // The reset has to come first: the lists are read back whole, so records left by the previous
    // row would show up in this one.
    freshRow();
    // The arrays that the assignment rows assign to.
    putDimensioned("WRITE");
    // Declared for each row, used by few. With WRITE known as an array, WRITE(3)=5 is an
    // assignment with subscript 3 and value 5, not a transfer to unit 3. The declarations
    // themselves must not appear in names(), since the other rows list neither array.
    putDimensioned("PRINTA");
    put(r.text);
    r.handler();
    check(r);
  }
};

// A reported error does not undo what was read before it. INQUIRE(UNIT=5,FILE=') has recorded unit
// 5 when FILE is met, whereas INQUIRE(FILE=',UNIT=5) reports the same conflict with no unit
// recorded. Likewise EXIST=L1,EXIST=L2 gives one duplicate message and both names.
TEST_F(InputOutputStatements, OpenAndInquire) {
  // An unknown keyword is reported by its value: FOO=5 gives a message that quotes the item, while
  // FOO=' with a literal passes without one. The unit "*" is reported by both statements, but OPEN
  // writes no unit for it and INQUIRE writes unit 0. When the right parenthesis is missing nothing
  // inside is recorded, so INQUIRE(8,RECL=IRL leaves neither unit 8 nor IRL.
  const Row rows[] = {
      {"OPEN(10,FILE=',STATUS=',ERR=100,IOSTAT=IOS)",
       OPEN,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "IOS:I4:A",
       "",
       "100@1",
       {}},
      {"OPEN(UNIT=10,ACCESS=',ACCESS=')",
       OPEN,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "",
       "",
       "",
       {" OPEN SPECIFIES A DUPLICATE ARGUMENT"}},
      {"OPEN(10,READONLY,SHARED,NOSPANBLOCKS)",
       OPEN,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "",
       "",
       "",
       {}},
      {"OPEN(10,FOO=5)",
       OPEN,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "",
       "",
       "",
       {" OPEN HAS AN INVALID ARGUMENT: FOO=5"}},
      {"OPEN(10,FOO=')", OPEN, true, "IOUTC 10 10@1:10", "COUTV", "", "", "", {}},
      {"OPEN(*,FILE=')",
       OPEN,
       true,
       "IOUTC",
       "COUTV",
       "",
       "",
       "",
       {" USE OF UNIT '*' NOT ALLOWED IN OPEN"}},
      {"OPEN10",
       OPEN,
       false,
       "IOUTC",
       "COUTV",
       "",
       "",
       "",
       {" OPEN LACKS LEFT PARENTHESIS", " OPEN HAS AN INVALID ARGUMENT: 10"}},
      {"OPEN()", OPEN, false, "IOUTC", "COUTV", "", "", "", {" OPEN HAS INSUFFICIENT ARGUMENTS"}},
      // Without the right parenthesis the items are keyword items: the unit is an invalid one.
      {"OPEN(17,FILE='",
       OPEN,
       false,
       "IOUTC",
       "COUTV",
       "",
       "",
       "",
       {" OPEN LACKS RIGHT PARENTHESIS", " OPEN HAS AN INVALID ARGUMENT: 17"}},
      // A unit named by position is an integer argument and writes no unit record.
      {"OPEN(LUN,FILE=F,RECL=80)", OPEN, true, "IOUTC", "COUTV", "LUN:I4:A F:R4:A", "80@1", "", {}},
      // The digit value of ERR= is a label, of any other keyword an integer constant.
      {"OPEN(18,ERR=20,BLOCKSIZE=512)",
       OPEN,
       true,
       "IOUTC 18 18@1:18",
       "COUTV",
       "",
       "512@1",
       "20@1",
       {}},
      {"OPEN(16,DISP=',DISPOSE=DSP,USEROPEN=UOPEN)",
       OPEN,
       true,
       "IOUTC 16 16@1:16",
       "COUTV",
       "DSP:R4:A UOPEN:R4:A",
       "",
       "",
       {}},
      {"INQUIRE(FILE=',IOSTAT=IOS,EXIST=LEX)",
       INQUIRE,
       true,
       "IOUTC",
       "COUTV",
       "IOS:I4:A LEX:I4:A",
       "",
       "",
       {}},
      {"INQUIRE(FILE=',UNIT=5)",
       INQUIRE,
       true,
       "IOUTC",
       "COUTV",
       "",
       "",
       "",
       {" INQUIRE ARGUMENTS 'FILE' AND 'UNIT' CAN N OT OCCUR SIMULANTEOUSLY"}},
      {"INQUIRE(UNIT=5,FILE=')",
       INQUIRE,
       true,
       "IOUTC 5 5@1:5 ",
       "COUTV",
       "",
       "",
       "",
       {" INQUIRE ARGUMENTS 'FILE' AND 'UNIT' CAN N OT OCCUR SIMULANTEOUSLY"}},
      {"INQUIRE(UNIT=5)",
       INQUIRE,
       true,
       "IOUTC 5 5@1:5 ",
       "COUTV",
       "",
       "",
       "",
       {" INQUIRE HAS INSUFFICIENT ARGUMENTS"}},
      {"INQUIRE(5,EXIST=L1,EXIST=L2)",
       INQUIRE,
       true,
       "IOUTC 5 5@1:5 ",
       "COUTV",
       "L1:I4:A L2:I4:A",
       "",
       "",
       {" INQUIRE SPECIFIES A DUPLICATE ARGUMENT"}},
      {"INQUIRE(UNIT=*,NUMBER=NUM)",
       INQUIRE,
       true,
       "IOUTC 0 0@1:0 ",
       "COUTV",
       "NUM:I4:A",
       "",
       "",
       {" USE OF UNIT '*' NOT ALLOWED IN INQUIRE"}},
      // After a unit written as a plain name an unknown keyword ends the analysis quietly.
      {"INQUIRE(LU,FOO=1)", INQUIRE, true, "IOUTC", "COUTV LU LU@1/2", "LU:I4", "", "", {}},
      {"INQUIRE(6,FOO=1)",
       INQUIRE,
       true,
       "IOUTC 6 6@1:6 ",
       "COUTV",
       "",
       "",
       "",
       {" INQUIRE HAS AN INVALID ARGUMENT"}},
      {"INQUIRE7",
       INQUIRE,
       false,
       "IOUTC",
       "COUTV",
       "",
       "",
       "",
       {" INQUIRE LACKS LEFT PARENTHESIS"}},
      {"INQUIRE(8,RECL=IRL",
       INQUIRE,
       false,
       "IOUTC",
       "COUTV",
       "",
       "",
       "",
       {" INQUIRE LACKS RIGHT PARENTHESIS"}},
  };
  for (const Row &r : rows)
    run(r);
}

// These four statements take a bare unit differently: REWIND10, BACKSPACE10 and ENDFILE10 record
// unit 10, but CLOSE10 gets the parenthesis message and no unit. Names that merely begin with a
// keyword must fall through to the assignment, as CLOSEX=1 does with the name CLOSEX and the
// constant 1.
TEST_F(InputOutputStatements, CloseAndPositioning) {
  // A unit that is a plain variable goes to both lists: CLOSE(LUN,...) gives LUN@1/3, where 3 is
  // the length of the name, and LUN:I4. A unit expression has no unit record, so IU+1 leaves the
  // name IU and the constant 1. For BACKSPACE the unit must come first: with ERR=20 ahead of
  // UNIT=10 neither the label nor the unit is recorded, and no message follows. ENDFILE reports a
  // second ERR= yet keeps both labels, 20 and 30.
  const Row rows[] = {
      {"REWIND10", REWIND, true, "IOUTC 10 10@1:10", "COUTV", "", "", "", {}},
      {"BACKSPACE10", BACKSPACE, true, "IOUTC 10 10@1:10", "COUTV", "", "", "", {}},
      {"ENDFILE10", ENDFILE, true, "IOUTC 10 10@1:10", "COUTV", "", "", "", {}},
      {"CLOSE10", CLOSE, true, "IOUTC", "COUTV", "", "", "", {NO_CLOSING}},
      {"CLOSE(10,STATUS=',ERR=99)", CLOSE, true, "IOUTC 10 10@1:10", "COUTV", "", "", "99@1", {}},
      {"CLOSE(LUN,STATUS=')", CLOSE, true, "IOUTC", "COUTV LUN LUN@1/3", "LUN:I4", "", "", {}},
      {"CLOSE(UNIT=11,DISPOSE=DSP,IOSTAT=IOS,STATUS=ST)",
       CLOSE,
       true,
       "IOUTC 11 11@1:11",
       "COUTV",
       "DSP:R4:A IOS:I4:A ST:R4:A",
       "",
       "",
       {}},
      {"CLOSE(10,FOO=1)",
       CLOSE,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "",
       "",
       "",
       {" INPUT-OUTPUT CONTROL LIST PARAMETER ERROR"}},
      {"CLOSE(10,DISP=')",
       CLOSE,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "",
       "",
       "",
       {" INPUT-OUTPUT CONTROL LIST PARAMETER ERROR"}},
      {"CLOSE(IU+1)", CLOSE, true, "IOUTC", "COUTV", "IU:I4", "1@1", "", {}},
      {"CLOSEX=1", CLOSE, true, "IOUTC", "COUTV", "CLOSEX:R4", "1@1", "", {}},
      {"BACKSPACE(UNIT=10,IOSTAT=IOS,ERR=20)",
       BACKSPACE,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "IOS:I4",
       "",
       "20@1",
       {}},
      {"BACKSPACE(10,ERR=LAB)",
       BACKSPACE,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "",
       "",
       "",
       {" BACKSPACE CONTROL ARGUMENT ERR IS A VARIABLE NAME"}},
      {"BACKSPACE(10,IOSTAT=IST(3))",
       BACKSPACE,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "IST:I4",
       "3@1",
       "",
       {}},
      {"BACKSPACE(ERR=20,UNIT=10)", BACKSPACE, true, "IOUTC", "COUTV", "", "", "", {}},
      {"BACKSPACE(10,ERR=20",
       BACKSPACE,
       true,
       "IOUTC",
       "COUTV",
       "",
       "",
       "",
       {" BACKSPACE CONTROL ARGUMENTS LACK A RIGHT PARENTHESIS"}},
      {"BACKSPACE10,ERR=20)",
       BACKSPACE,
       true,
       "IOUTC",
       "COUTV",
       "",
       "",
       "",
       {" BACKSPACE CONTROL ARGUMENTS LACK A LEFT PARENTHESIS"}},
      {"ENDFILE(10,ERR=20,ERR=30)",
       ENDFILE,
       true,
       "IOUTC 10 10@1:10",
       "COUTV",
       "",
       "",
       "20@1 30@1",
       {" DUPLICATE ERR ARGUMENT IN ENDFILE"}},
      {"ENDFILE(12,IOSTAT=IOS,IOSTAT=JOS)",
       ENDFILE,
       true,
       "IOUTC 12 12@1:12",
       "COUTV",
       "IOS:I4:A JOS:I4:A",
       "",
       "",
       {" DUPLICATE IOSTAT ARGUMENT IN ENDFILE"}},
      {"ENDFILE", ENDFILE, true, "IOUTC", "COUTV", "", "", "", {}},
      {"REWIND(10,ERR=20)", REWIND, true, "IOUTC 10 10@1:10", "COUTV", "", "", "20@1", {}},
      {"REWINDX=1", REWIND, true, "IOUTC", "COUTV", "REWINDX:R4", "1@1", "", {}},
  };
  for (const Row &r : rows)
    run(r);
}

// The place of a number decides its list. In READ(5,100)A,B the 5 is a unit and the 100 a label,
// and neither is an integer constant; in PRINT10 the 10 is both a label and a constant.
TEST_F(InputOutputStatements, DataTransfer) {
  // An implied DO names its variable twice, as subscript and as control: (A(I),I=1,N) gives A, I,
  // I, N and the constant 1. For DECODE the order of IOSTAT= and ERR= makes no difference to the
  // result. With ERR=10,ERR=20 after format 10, ENCODE expects the labels 10 and 10: the format
  // and the first ERR=, the second leaving no record and no message. Two unknown keywords, FOO and
  // BAR, give one message.
  const Row rows[] = {
      {"READ(5,100)A,B", READ, true, "IOUTC 5 5@1:5 ", "COUTV", "A:R4 B:R4", "", "100@1", {}},
      {"WRITE(6,*)X", WRITE, true, "IOUTC 6 6@1:6 ", "COUTV", "X:R4", "", "", {}},
      {"READX=1", READ, true, "IOUTC", "COUTV", "READX:R4", "1@1", "", {}},
      {"WRITE(3)=5", WRITE, true, "IOUTC", "COUTV", "WRITE:R4", "3@1 5@1", "", {}},
      // A label format is a label reference and an integer constant.
      {"PRINT10,A,B", PRINT, true, "IOUTC", "COUTV", "A:R4 B:R4", "10@1", "10@1", {}},
      {"TYPE10,A,B", TYPE, true, "IOUTC", "COUTV", "A:R4 B:R4", "10@1", "10@1", {}},
      {"PRINT*,X", PRINT, true, "IOUTC", "COUTV", "X:R4", "", "", {}},
      {"PRINT',N", PRINT, true, "IOUTC", "COUTV", "N:I4", "", "", {}},
      {"PRINTFMT,X", PRINT, true, "IOUTC", "COUTV", "FMT:R4 X:R4", "", "", {}},
      {"PRINT10", PRINT, true, "IOUTC", "COUTV", "", "10@1", "10@1", {}},
      {"PRINT10,(A(I),I=1,N)",
       PRINT,
       true,
       "IOUTC",
       "COUTV",
       "A:R4 I:I4 I:I4 N:I4",
       "10@1 1@1",
       "10@1",
       {}},
      // A format array element: the name, then its subscript as an item list of its own.
      {"PRINTF(2),X", PRINT, true, "IOUTC", "COUTV", "F:R4 X:R4", "2@1", "", {}},
      {"PRINTA(3)=5", PRINT, true, "IOUTC", "COUTV", "PRINTA:R4", "3@1 5@1", "", {}},
      {"ACCEPTFMT,X", ACCEPT, true, "IOUTC", "COUTV", "FMT:R4 X:R4", "", "", {}},
      {"ACCEPTREC.FMT,X", ACCEPT, true, "IOUTC", "COUTV", "REC:R4 FMT:R4 X:R4", "", "", {}},
      {"ACCEPTNML", ACCEPT, true, "IOUTC", "COUTV", "NML:I4", "", "", {}},
      {"ACCEPT10", ACCEPT, true, "IOUTC", "COUTV", "", "10@1", "10@1", {}},
      {"ACCEPT*,X", ACCEPT, true, "IOUTC", "COUTV", "X:R4", "", "", {}},
      {"ACCEPT',X", ACCEPT, true, "IOUTC", "COUTV", "X:R4", "", "", {}},
      // The format label of ENCODE and DECODE is a label reference only.
      {"ENCODE(80,10,BUF)A,B",
       CODE,
       true,
       "IOUTC",
       "COUTV",
       "BUF:R4 A:R4 B:R4",
       "80@1",
       "10@1",
       {}},
      {"ENCODE(80,',BUF)N", CODE, true, "IOUTC", "COUTV", "BUF:R4 N:I4", "80@1", "", {}},
      {"ENCODE(80,10,5)X",
       CODE,
       true,
       "IOUTC",
       "COUTV",
       "X:R4",
       "80@1",
       "10@1",
       {" THIRD ARGUMENT OF ENCODE OR DECODE IS NOT A VARABLE NAME"}},
      {"DECODE(80,10,BUF,IOSTAT=IOS,ERR=99)A",
       CODE,
       true,
       "IOUTC",
       "COUTV",
       "BUF:R4 IOS:I4:A A:R4",
       "80@1",
       "10@1 99@1",
       {}},
      {"DECODE(80,10,BUF,ERR=99,IOSTAT=IOS)A",
       CODE,
       true,
       "IOUTC",
       "COUTV",
       "BUF:R4 IOS:I4:A A:R4",
       "80@1",
       "10@1 99@1",
       {}},
      {"ENCODE(80,10,BUF,ERR=10,ERR=20)X",
       CODE,
       true,
       "IOUTC",
       "COUTV",
       "BUF:R4 X:R4",
       "80@1",
       "10@1 10@1",
       {}},
      {"ENCODE(80,10,BUF,FOO=1,BAR=2)X",
       CODE,
       true,
       "IOUTC",
       "COUTV",
       "BUF:R4 X:R4",
       "80@1",
       "10@1",
       {" INVALID INPUT-OUTPUT CONTROL COMMAND FOR ENCODE OR DECODE"}},
      {"ENCODE80", CODE, true, "IOUTC", "COUTV", "", "", "", {NO_CLOSING}},
      // A subscripted buffer: its subscript once, the item list after the control list.
      {"ENCODE(80,10,BUF(1))(A(I),I=1,N)",
       CODE,
       true,
       "IOUTC",
       "COUTV",
       "BUF:R4 A:R4 I:I4 I:I4 N:I4",
       "80@1 1@1",
       "10@1",
       {}},
      {"ENCODE(80,10,REC.BUF)X",
       CODE,
       true,
       "IOUTC",
       "COUTV",
       "REC:R4 BUF:R4 X:R4",
       "80@1",
       "10@1",
       {}},
      {"ENCODEK=1", CODE, true, "IOUTC", "COUTV", "ENCODEK:R4", "1@1", "", {}},
  };
  for (const Row &r : rows)
    run(r);
}

TEST_F(InputOutputStatements, AnotherKeywordIsDeclined) {
  // Each row pairs a statement with the handler of a different one. Declining must leave no trace,
  // so the lists hold their headings at most and there is no message; the driver can then offer
  // the text elsewhere.
  const Row rows[] = {
      {"READ(5)X", WRITE, false, "IOUTC", "COUTV", "", "", "", {}},
      {"TYPE*,X", PRINT, false, "IOUTC", "COUTV", "", "", "", {}},
      {"OPEN(10)", INQUIRE, false, "IOUTC", "COUTV", "", "", "", {}},
      {"ENDFILE10", CLOSE, false, "IOUTC", "COUTV", "", "", "", {}},
  };
  for (const Row &r : rows) {
    freshRow();
    // Set after the reset and before the handler, so that the false which check() expects can come
    // from the handler alone. With run() a handler that never touched the flag might pass
    // unnoticed.
    LOGIC.LEXEC = true;
    put(r.text);
    r.handler();
    check(r);
  }
}

} // namespace
