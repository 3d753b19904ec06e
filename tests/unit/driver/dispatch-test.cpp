// The keyword dispatch: which handler each statement reaches, where the driver goes on, and
// what it marks on the way.
#include <string>
#include <vector>

#include "driver/driver.hpp"
#include "driver/loop-internal.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

namespace {
// The trace hook is a plain function pointer and cannot reach a fixture object, so the handler
// names are gathered at file level and must be cleared before each statement.
std::vector<std::string> calls;
void record(const char *handler) { calls.emplace_back(handler); }

// Turns a step into text so that a failed comparison prints a readable word. No table expects
// "other", so a step without a case here fails its row.
const char *name(At at) {
  switch (at) {
  case At::STMTDONE:
    return "STMTDONE";
  case At::ASGTEST:
    return "ASGTEST";
  case At::NOTRECOG:
    return "NOTRECOG";
  case At::FILECHK:
    return "FILECHK";
  case At::REDISP:
    return "REDISP";
  default:
    return "other";
  }
}
} // namespace

class Dispatch : public QaldoTest {
protected:
  void SetUp() override {
    QaldoTest::SetUp();
    handlerTrace = record;
    calls.clear();
    store.put("F", "      CONTINUE\n"); // the INCLUDE statements' file
    KOUNT.NCOLS = 72;
    WERK.INPUT = 5;
  }
  void TearDown() override {
    // The hook is a global that outlives the fixture; left set, it would go on recording handlers
    // in tests that do not use this class.
    handlerTrace = nullptr;
    QaldoTest::TearDown();
  }
  // Dispatches a normalised statement, again after a handler moved a governed statement.
  At run(const std::string &text, bool include) {
    // A shorter statement would otherwise keep the tail of a longer one before it, for instance
    // EXIT after EQUIVALENCE(A,B).
    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(text.size())).assign(text);
    // KB holds the length of the statement, which is also its last column, as the buffer counts
    // from 1.
    WERK.KB = static_cast<int>(text.size());
    LOGIC.LINCL = include;
    // LSTART must be off beforehand, both to show whether this statement sets it and to keep
    // declarations from being reported as following an executable statement.
    LOGIC.LSTART = false;
    // With LFOR on, REDISP would finish the statement as a FORMAT without reaching any handler.
    LOGIC.LFOR = false;
    KOUNT.ISN = 3;
    calls.clear();
    At at = REDISP();
    // IF(X)GOTO10 needs two passes: the first runs STMT31 and asks for another, the second finds
    // GOTO10 and runs STMT30. The bound of three repeats makes a handler that asks without end
    // fail its row instead of hanging the test.
    for (int i = 0; i < 3 && at == At::REDISP; ++i)
      at = REDISP();
    return at;
  }
};

TEST_F(Dispatch, EveryKeywordReachesItsHandler) {
  struct {
    const char *stmt;
    // The handlers are listed in the order they run. An empty list means that none ran, even where
    // the statement is done, as with EXIT.
    std::vector<std::string> handlers;
    const char *then;
    // It is read after dispatch alone. X=1 therefore shows false here, since it is the later
    // assignment test that marks it.
    bool executable; // LSTART is set on the way
  } cases[] = {
      {"ACCEPT*,X", {"STMT01"}, "STMTDONE", true},
      {"ASSIGN10TOI", {"STMT02"}, "STMTDONE", true},
      {"BACKSPACE10", {"STMT04"}, "STMTDONE", true},
      {"BLOCKDATA", {"STMT05"}, "STMTDONE", false},
      {"BYTEB", {"STMT06"}, "STMTDONE", false},
      {"CALLSUB(X)", {"STMT07"}, "STMTDONE", true},
      {"CHARACTER*8C", {"STMT08"}, "STMTDONE", false},
      {"CLOSE(10)", {"STMT09"}, "STMTDONE", true},
      {"COMMON/B/X", {"STMT10"}, "STMTDONE", false},
      {"COMPLEXZ", {"STMT11"}, "STMTDONE", false},
      {"CONTINUE", {"STMT12"}, "STMTDONE", true},
      {"DATAX/1/", {"STMT13"}, "STMTDONE", false},
      {"DECODE(4,1,B)X", {"STMT14"}, "STMTDONE", true},
      {"DIMENSIONA(2)", {"STMT15"}, "STMTDONE", false},
      {"DO10I=1,2", {"STMT16"}, "STMTDONE", true},
      {"DOUBLEPRECISIOND", {"STMT18"}, "STMTDONE", false},
      {"DOWHILE(X)", {"STMT16"}, "STMTDONE", true},
      {"ELSE", {"STMT19"}, "STMTDONE", true},
      {"ELSEIF(X)THEN", {"STMT19"}, "STMTDONE", true},
      {"ENCODE(4,1,B)X", {"STMT14"}, "STMTDONE", true},
      {"END", {"STMT21"}, "STMTDONE", true},
      {"ENDDO", {"STMT21"}, "STMTDONE", true},
      {"ENDMAP", {"STMT21"}, "STMTDONE", false},
      {"ENDFILE10", {"STMT23"}, "STMTDONE", true},
      {"ENDIF", {"STMT21"}, "STMTDONE", true},
      {"ENDSTRUCTURE", {"STMT21"}, "STMTDONE", false},
      {"ENDUNION", {"STMT21"}, "STMTDONE", false},
      {"ENDWHILE", {"STMT21"}, "STMTDONE", true},
      {"ENTRYE(X)", {"STMT25"}, "STMTDONE", true},
      {"EQUIVALENCE(A,B)", {"STMT26"}, "STMTDONE", false},
      {"EXIT", {}, "STMTDONE", false},
      {"EXTERNALF", {"STMT27"}, "STMTDONE", false},
      {"FUNCTIONF(X)", {"STMT29"}, "STMTDONE", false},
      {"GOTO10", {"STMT30"}, "STMTDONE", true},
      {"IF(X)GOTO10", {"STMT31", "STMT30"}, "STMTDONE", true},
      {"IF(X)THEN", {"STMT31"}, "ASGTEST", true},
      {"IMPLICITNONE", {"STMT32"}, "STMTDONE", false},
      {"INCLUDE'F'", {"STMT33"}, "STMTDONE", false},
      {"INQUIRE(10,EXIST=L)", {"STMT34"}, "STMTDONE", true},
      {"INTEGERI", {"STMT35"}, "STMTDONE", false},
      {"INTRINSICSIN", {"STMT36"}, "STMTDONE", false},
      {"LOGICALL", {"STMT37"}, "STMTDONE", false},
      {"MAP", {"PMAP"}, "STMTDONE", false},
      {"NAMELIST/N/X", {"STMT38"}, "STMTDONE", false},
      {"OPEN(10)", {"STMT39"}, "STMTDONE", true},
      {"PARAMETER(N=1)", {"STMT41"}, "STMTDONE", false},
      {"PAUSE", {"STMT42"}, "STMTDONE", true},
      {"PRINT*,X", {"STMT43"}, "STMTDONE", true},
      {"PROGRAMP", {"STMT44"}, "STMTDONE", false},
      {"READ*,X", {"STMT45"}, "STMTDONE", true},
      {"REAL*8R", {"STMT46"}, "STMTDONE", false},
      {"RECORD/S/R", {"STMT47"}, "STMTDONE", false},
      {"RETURN", {"STMT48"}, "STMTDONE", true},
      {"REWIND10", {"STMT49"}, "STMTDONE", true},
      {"SAVE", {"STMT50"}, "STMTDONE", false},
      {"STOP", {"STMT52"}, "STMTDONE", true},
      {"STRUCTURE/S/", {"STMT53"}, "STMTDONE", false},
      {"SUBROUTINESUB", {"STMT54"}, "STMTDONE", false},
      {"TYPE*,X", {"STMT43"}, "STMTDONE", true},
      {"UNION", {"STMT56"}, "STMTDONE", false},
      {"VIRTUALV(9)", {"STMT15"}, "STMTDONE", false},
      {"VOLATILEV", {"STMT50"}, "STMTDONE", false},
      {"WHILE(X)", {"STMT59"}, "ASGTEST", true},
      {"WHILE(X)GOTO10", {"STMT59", "STMT30"}, "STMTDONE", true},
      {"WRITE(6)X", {"STMT45"}, "STMTDONE", true},
      // Statements that no row takes go to the assignment test.
      {"X=1", {}, "ASGTEST", false},
      {"EXITX=1", {}, "ASGTEST", false},
      {"ENDX=1", {}, "ASGTEST", false},
      {"PROGRAMP(X)", {}, "ASGTEST", false},
      // MAP handles its own assignment test; text after MAP that is no assignment goes on.
      {"MAPX=1", {"PMAP"}, "STMTDONE", true},
      {"MAPX(2)", {"PMAP"}, "ASGTEST", false},
      {"UNIONX=1", {}, "ASGTEST", false},
      {"OX=1", {}, "ASGTEST", false},
      {"HX=1", {}, "ASGTEST", false},
      {"QX=1", {}, "ASGTEST", false},
      {"JX=1", {}, "ASGTEST", true},
      {"_X=1", {}, "ASGTEST", false},
      {"CYCLE", {}, "ASGTEST", false},
  };
  // The state is not refreshed between rows, so the messages of the whole table pile up in
  // statement order and are compared once after the loop.
  for (auto &c : cases) {
    // run has to come first in each row, because the two checks after it read the trace and the
    // flag that it leaves behind.
    EXPECT_STREQ(name(run(c.stmt, false)), c.then) << c.stmt;
    EXPECT_EQ(calls, c.handlers) << c.stmt;
    EXPECT_EQ(LOGIC.LSTART, c.executable) << c.stmt;
  }
  // Only the unit headers report themselves, for they stand at ISN 3 here, and the RECORD
  // statement, whose structure the unit does not define.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{
                " ISN:     3 A FUNCTION STATEMENT MUST HAVE AN ISN 0F 1",
                " ISN:     3 FUNCTION STATEMENT IS NOT THE FIRST STATEMENT",
                " ISN:     3 A PROGRAM STATEMENT IS NOT THE FIRST STATEMENT",
                " ISN:     3 LENGTH NOT DEFINED FOR STRUCTURE: S" + std::string(31, ' '),
                " ISN:     3 A SUBROUTINE STATEMENT MUST HAVE AN ISN OF 1",
                " ISN:     3 SUBROUTINE STATEMENT IS NOT THE FIRST STATEMENT"}));
}

// With LINCL on, many keywords no longer reach their handlers, and what happens then depends on
// the branch taken: BACKSPACE10 goes on to the assignment test, WRITE(6)X is not recognised, and
// HX=1 is simply done. MAPX=1, which PMAP handles in the main source, is not recognised here and
// leaves no trace.
TEST_F(Dispatch, StatementsFromIncludeFiles) {
  struct {
    const char *stmt;
    std::vector<std::string> handlers;
    const char *then;
  } cases[] = {
      {"ACCEPT*,X", {}, "NOTRECOG"}, // the A group is not entered
      {"AX=1", {}, "NOTRECOG"},
      {"BYTEB", {"STMT06"}, "STMTDONE"},
      {"BACKSPACE10", {}, "ASGTEST"}, // BX=1 still reaches the assignment test
      {"CALLX", {}, "ASGTEST"},
      {"CHARACTERC", {"STMT08"}, "STMTDONE"},
      {"C$X", {}, "STMTDONE"},
      {"DATAX/1/", {}, "ASGTEST"},
      {"DIMENSIONA(2)", {"STMT15"}, "STMTDONE"},
      {"END", {}, "ASGTEST"},
      {"ENDSTRUCTURE", {"STMT21"}, "STMTDONE"},
      {"ENDWHILE", {"STMT21"}, "STMTDONE"},
      {"ENTRYE", {"STMT25"}, "STMTDONE"},
      {"FUNCTIONF", {"STMT29"}, "STMTDONE"},
      {"GOTO10", {}, "NOTRECOG"},
      {"HX=1", {}, "STMTDONE"},
      {"IF(X)Y=1", {}, "ASGTEST"},
      {"IMPLICITNONE", {}, "ASGTEST"},
      {"INCLUDE'F'", {"STMT33"}, "STMTDONE"},
      {"INTEGERI", {"STMT35"}, "STMTDONE"},
      {"JX=1", {}, "STMTDONE"},
      {"LOGICALL", {"STMT37"}, "STMTDONE"},
      {"MAP", {"PMAP"}, "STMTDONE"},
      {"MAPX=1", {}, "NOTRECOG"},
      {"OPEN(1)", {}, "ASGTEST"},
      {"PARAMETER(N=1)", {"STMT41"}, "STMTDONE"},
      {"QX=1", {}, "STMTDONE"},
      {"SAVE", {}, "ASGTEST"},
      {"SUBROUTINES", {"STMT54"}, "STMTDONE"},
      {"TYPE*,X", {}, "NOTRECOG"},
      {"UNION", {"STMT56"}, "STMTDONE"},
      {"VIRTUALV", {}, "NOTRECOG"},
      {"WRITE(6)X", {}, "NOTRECOG"},
      {"XX=1", {}, "NOTRECOG"},
      {"$X", {}, "NOTRECOG"},
  };
  // FUNCTIONF draws one message here and two in the main source; the remark about not being the
  // first statement does not appear for it from an INCLUDE file.
  for (auto &c : cases) {
    EXPECT_STREQ(name(run(c.stmt, true)), c.then) << c.stmt;
    EXPECT_EQ(calls, c.handlers) << c.stmt;
  }
  // Only the unit headers report themselves, for they stand at ISN 3 here.
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            " ISN:     3 A FUNCTION STATEMENT MUST HAVE AN ISN 0F 1",
                            " ISN:     3 A SUBROUTINE STATEMENT MUST HAVE AN ISN OF 1",
                            " ISN:     3 SUBROUTINE STATEMENT IS NOT THE FIRST STATEMENT"}));
}

TEST_F(Dispatch, ScreenOfTheFirstCharacterAndFormatStatements) {
  // A digit, an asterisk, a byte above the ASCII range and a control character each stop the
  // statement before any handler is looked up.
  EXPECT_EQ(run("1X=2", false), At::FILECHK);
  EXPECT_EQ(run("*X", false), At::FILECHK);
  // X is not a hexadecimal digit, so the escape ends before it and the string has two characters.
  EXPECT_EQ(run("\xcfX", false), At::FILECHK);
  // run sets ISN to 3 each time, so this statement is loaded by hand. At ISN 1 the message carries
  // no ISN and quotes the statement in 20 columns instead: three characters and 17 blanks.
  KOUNT.ISN = 1;
  STATE.CSTMT.blank();
  STATE.CSTMT.sub(1, 3).assign("\x01X=");
  WERK.KB = 3;
  LOGIC.LINCL = false;
  EXPECT_EQ(REDISP(), At::FILECHK);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{
                " ISN:     3 NOT A FORTRAN STATEMENT", " ISN:     3 NOT A FORTRAN STATEMENT",
                " ISN:     3 NOT A FORTRAN STATEMENT",
                std::string(" NOT A FORTRAN STATEMENT: \x01X=") + std::string(17, ' ')}));
  // The last run cleared the trace, so this covers that run and the direct REDISP after it.
  EXPECT_TRUE(calls.empty());
  // From an INCLUDE file the screen lets everything through.
  EXPECT_EQ(run("1X=2", true), At::NOTRECOG);
  // A FORMAT statement is done without dispatch.
  STATE.CSTMT.blank();
  STATE.CSTMT.sub(1, 11).assign("FORMAT(I5)");
  WERK.KB = 10;
  LOGIC.LINCL = false;
  // The flag is set after the text is loaded and REDISP is called directly, because run would
  // switch LFOR off again.
  LOGIC.LFOR = true;
  EXPECT_EQ(REDISP(), At::STMTDONE);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Dispatch, LowerCaseIsRaisedAndAcceptanceIsPerStatement) {
  EXPECT_EQ(run("call sub", false), At::STMTDONE);
  EXPECT_EQ(calls, std::vector<std::string>{"STMT07"});
  // The letters are raised in the statement buffer itself, so later steps see upper case too, and
  // the blank between the words stays.
  EXPECT_EQ(STATE.CSTMT.view(1, 8), "CALL SUB");
  // The previous statement's acceptance does not hide this one's report.
  ASSERT_TRUE(LOGIC.LEXEC);
  EXPECT_EQ(run("FOO", false), At::ASGTEST);
  // These calls follow by hand the steps the driver would take, each result naming the next one:
  // FOO has no equals sign, so it fails the assignment test and is then reported.
  EXPECT_EQ(ASGTEST(), At::NOTRECOG);
  EXPECT_EQ(NOTRECOG(), At::FILECHK);
  EXPECT_EQ(messages(), std::vector<std::string>{" ISN:     3 NOT A FORTRAN STATEMENT"});
}

TEST_F(Dispatch, MisplacedDeclarationIsReportedOncePerStatement) {
  // The driver checks the placement before these handlers, and they check it again.
  int isn = 10;
  for (const char *s : {"PROGRAMP", "BLOCKDATA", "ENDMAP"}) {
    // This pass only loads the statement. It runs with LSTART off and so gives no placement
    // message.
    run(s, false);
    LOGIC.LSTART = true;
    // Each statement gets an ISN of its own, 10 to 12, so the expected lines show which statement
    // every message came from.
    KOUNT.ISN = isn++;
    // The same text is dispatched twice under one ISN, and the second pass must add no further
    // placement message.
    REDISP();
    REDISP();
  }
  // PROGRAM away from ISN 1 also reports itself, each time it runs; the placement message comes
  // once per statement.
  std::vector<std::string> placement;
  for (auto &m : messages())
    if (m.find("OCCURS AFTER") != std::string::npos)
      placement.push_back(m);
  EXPECT_EQ(placement, (std::vector<std::string>{
                           " ISN:    10 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT",
                           " ISN:    11 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT",
                           " ISN:    12 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT"}));
  // A message held back as a repeat must not be counted either, or the total would exceed the
  // lines written.
  EXPECT_EQ(KOUNT.IREC0, static_cast<int>(messages().size()));
}

// An equals sign counts only outside parentheses. A(I)=B(J) passes, while A(I=1) has its only one
// inside; A(I=1)=2 is refused although a second one stands outside, and A)=1 is refused because
// the parenthesis closes without having opened.
TEST_F(Dispatch, AssignmentTest) {
  struct {
    const char *stmt;
    const char *then;
    bool lstart;
  } cases[] = {
      {"X=1", "STMTDONE", true},     {"A(I)=B(J)", "STMTDONE", true},
      {"A(I=1)", "NOTRECOG", false}, {"A(I=1)=2", "NOTRECOG", false},
      {"FOO", "NOTRECOG", false},    {"A)=1", "NOTRECOG", false},
  };
  for (auto &c : cases) {
    run(c.stmt, false);
    // Dispatch can set LSTART as well, so it is cleared here to make the value checked below the
    // work of ASGTEST alone.
    LOGIC.LSTART = false;
    EXPECT_STREQ(name(ASGTEST()), c.then) << c.stmt;
    EXPECT_EQ(LOGIC.LSTART, c.lstart) << c.stmt;
  }
}

// Only the first row reports. The same FOO stays silent from an INCLUDE file, at ISN 0 and with
// LWR on, and LWR also changes the next step to STMTDONE. CYCLE, an empty statement and one that
// begins with eight blanks are passed over without a message.
TEST_F(Dispatch, NotRecognised) {
  struct {
    const char *stmt;
    bool include, lwr;
    int isn;
    bool message;
    const char *then;
  } cases[] = {
      {"FOO", false, false, 3, true, "FILECHK"},        {"FOO", true, false, 3, false, "FILECHK"},
      {"FOO", false, false, 0, false, "FILECHK"},       {"FOO", false, true, 3, false, "STMTDONE"},
      {"CYCLE", false, false, 3, false, "FILECHK"},     {"", false, false, 3, false, "FILECHK"},
      {"        X", false, false, 3, false, "FILECHK"},
  };
  for (auto &c : cases) {
    // Each row checks its own number of messages, so those of earlier rows must be gone.
    freshRow();
    run(c.stmt, c.include);
    // These values go in after run, which sets ISN to 3 and whose handlers may change the flags.
    // LEXEC is cleared because an accepted statement is not reported.
    KOUNT.ISN = c.isn;
    LOGIC.LWR = c.lwr;
    LOGIC.LEXEC = false;
    EXPECT_STREQ(name(NOTRECOG()), c.then) << c.stmt;
    // The ISN is added to the failure text because several rows share the statement FOO.
    EXPECT_EQ(messages().size(), c.message ? 1u : 0u) << c.stmt << " " << c.isn;
  }
}
