// CALL, ENTRY, EXTERNAL and INTRINSIC: what each records, the records of the cross-unit check
// they write, and their messages.
#include <string>
#include <vector>

#include "common/units.hpp"
#include "lists/lists.hpp"
#include "platform/platform.hpp"
#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using testing_support::trimmed;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
// Runs the handlers for CALL (STMT07), ENTRY (STMT25), EXTERNAL (STMT27) and INTRINSIC (STMT36) on
// single statements and checks what they leave behind. A test loads the statement text, which has
// no blanks, sets the flags and counters that the handler finds in global state, and calls it. The
// results are read back from the name table, the occurrences, the messages and the numbered
// records of the CALL and SUNP units. State carries over from one statement to the next within a
// test, which some tests rely on; others call freshRow() to start again.
class CallsAndExternals : public AnalysisTest {
protected:
  // The base class goes first so that it cannot undo the settings made here. IPGNME is the length
  // of the name MAIN and has to change with it.
  void SetUp() override {
    AnalysisTest::SetUp();
    globalCheck();
    PDATA.CPGNME.assign("MAIN");
    KOUNT.IPGNME = 4;
    CHECK.CDEF.blank();
  }
  // The driver marks the executable part as begun before CALL and ENTRY.
  void call(const std::string &text) {
    statement(text);
    LOGIC.LSTART = true;
    // One variable serves both parameters; no test looks at its value afterwards.
    bool cell = false;
    STMT07(cell, cell);
  }
  // Records are numbered from 1. A failed read marks the test as failed but still returns the
  // buffer.
  std::string callRecord(int k) {
    std::string r(CUSEREC::LENGTH, '\0');
    EXPECT_EQ(platform::readDirect(UNIT::CALL, k, r.data()), 0);
    return r;
  }
  std::string definitionRecord(int k) {
    std::string r(CDEFREC::LENGTH, '\0');
    EXPECT_EQ(platform::readDirect(UNIT::SUNP, k, r.data()), 0);
    return r;
  }
  // Turns one argument entry into "name|type|number|number", for example "X|R4|0|1". Field
  // positions count from 1, hence the - 1 for substr. The name takes 32 characters and the type 8,
  // so the two integers begin at 41 and 45.
  static std::string argument(const std::string &r, Field f) {
    std::string e = r.substr(static_cast<std::size_t>(f.first - 1), ARGREC::LENGTH);
    // Tested before decoding, since the blanks of an unused entry would otherwise be read as two
    // integers.
    if (e == std::string(ARGREC::LENGTH, ' '))
      return "blank";
    return trimmed(e.substr(0, 32)) + "|" + trimmed(e.substr(32, 8)) + "|" +
           std::to_string(getI32(e.data(), 41)) + "|" + std::to_string(getI32(e.data(), 45));
  }
  std::vector<std::string> externals() {
    std::vector<std::string> out;
    for (int k = 1; k <= KOUNT.IEXTNL; ++k)
      out.push_back(trimmed(TABLES.CEXTNL.view(k)));
    return out;
  }
};
// Fits only messages for ISN 1; tests that set another ISN write the text out.
std::string msg(const std::string &text) { return " ISN:     1" + text; }
} // namespace

TEST_F(CallsAndExternals, ACallWritesOneCallRecordAndKeepsTheUnitsDummyCount) {
  // The unit has three dummy arguments while the call passes two, so a count overwritten by the
  // call would show up as 2.
  KOUNT.NARGS = 3;
  KOUNT.NARGM = 3;
  call("CALLSUB(A,B)");
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(LOGIC.LEXEC);
  EXPECT_FALSE(LOGIC.LCALL);
  ASSERT_EQ(KOUNT.IREC10, 1);
  std::string r = callRecord(1);
  EXPECT_EQ(trimmed(r.substr(0, 32)), "SUB");
  // Number of arguments passed, held as an integer from byte 89 of the call record.
  EXPECT_EQ(getI32(r.data(), 89), 2);
  EXPECT_EQ(argument(r, CUSEREC::argument(1)), "A|R4|32896|1");
  EXPECT_EQ(argument(r, CUSEREC::argument(2)), "B|R4|32896|1");
  EXPECT_EQ(KOUNT.NARGS, 3);
  EXPECT_EQ(KOUNT.NARGM, 3);
  // The work area has to be blank again after the call.
  EXPECT_EQ(STATE.CWORK.view(1, 44), std::string(44, ' '));
  ASSERT_EQ(entries("SUB").size(), 1u);
  EXPECT_NE(entries("SUB")[0].bits & USUBR, 0);
}

TEST_F(CallsAndExternals, CallForms) {
  // A CALL lacking a parenthesis still writes its record, with an argument count of 0, besides its
  // messages.
  struct {
    const char *text;
    Lines messages;
    int records;   // call records written
    int arguments; // of the record
  } cases[] = {
      {"CALLSUB", {}, 1, 0}, // without a list, analysed all the same
      {"CALLSUB(A,(B",
       {msg(" CALL LACKS RIGHT PARENTHESIS"), msg(" STATEMENT ENDS ILLEGALY")},
       1,
       0},
      {"CALL(A",
       {msg(" CALL LACKS RIGHT PARENTHESIS"), msg(" CALL LACKS LEFT PARENTHESIS"),
        msg(" STATEMENT ENDS ILLEGALY")},
       1,
       0},
      // An assignment: the expression scan takes CALLX(2) for a reference with one argument.
      {"CALLX(2)=1", {}, 1, 1},
  };
  for (auto &c : cases) {
    freshRow();
    call(c.text);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
    // Must hold before record 1 is read below.
    ASSERT_EQ(KOUNT.IREC10, c.records) << c.text;
    if (c.records > 0) {
      EXPECT_EQ(getI32(callRecord(1).data(), 89), c.arguments) << c.text;
    }
  }
  // The assignment is scanned once: CALLX is recorded by the list analysis of the reference and
  // by the scan itself, and nothing is recorded as a called subroutine.
  freshRow();
  call("CALLX(2)=1");
  std::vector<testing_support::Rec> occ = occurrences();
  ASSERT_EQ(occ.size(), 2u);
  EXPECT_EQ(occ[0].name, "CALLX");
  EXPECT_EQ(occ[1].name, "CALLX");
  // An entry X would mean that the text had been split into CALL and X.
  EXPECT_EQ(entries("X").size(), 0u);
  EXPECT_EQ(trimmed(callRecord(1).substr(0, 32)), "CALLX");
}

TEST_F(CallsAndExternals, AnEntryWritesItsOwnDefinitionAndKeepsTheUnits) {
  statement("SUBROUTINESUB(A)");
  STMT54();
  // Set by hand here, since the test runs only the single handlers.
  KOUNT.NARGM = KOUNT.NARGS;
  // A copy, not a view, so that it keeps the subroutine's record whatever STMT25 does to CDEF.
  std::string unitRecord(CHECK.CDEF.view());
  // Differs from the subroutine's ISN, so that the ENTRY record can be seen to carry its own: it
  // is stored with 128 added, giving 131.
  KOUNT.ISN = 3;
  statement("ENTRYE2(X,Y)");
  LOGIC.LSTART = true;
  LOGIC.LCALL = false;
  STMT25();
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(KOUNT.IREC3, 1);
  std::string d = definitionRecord(1);
  EXPECT_EQ(trimmed(d.substr(0, 32)), "E2");
  EXPECT_EQ(getI32(d.data(), 33), 3 + 128);
  // The type field, bytes 37-44, holds a bar, as for the untyped external G below.
  EXPECT_EQ(d.substr(36, 8), "|       ");
  EXPECT_EQ(getI32(d.data(), 45), UENTRY | UOWNSRC);
  EXPECT_EQ(getI32(d.data(), 49), 2);
  EXPECT_EQ(getI32(d.data(), 53), 2);
  EXPECT_EQ(argument(d, CDEFREC::argument(1)), "X|R4|0|1");
  EXPECT_EQ(argument(d, CDEFREC::argument(2)), "Y|R4|0|1");
  // Entries past the last dummy argument stay blank.
  EXPECT_EQ(argument(d, CDEFREC::argument(3)), "blank");
  // The subroutine's record, its dummy count and the unit's flags are as before.
  EXPECT_EQ(std::string(CHECK.CDEF.view()), unitRecord);
  // Back to the one argument of SUB, although E2 has two.
  EXPECT_EQ(KOUNT.NARGS, 1);
  EXPECT_TRUE(LOGIC.LTEST);
  EXPECT_FALSE(LOGIC.LCALL);
  ASSERT_EQ(entries("E2").size(), 1u);
  EXPECT_NE(entries("E2")[0].bits & UENTRY, 0);
}

TEST_F(CallsAndExternals, AnEntryWithoutTheGlobalCheckWritesNothingAndRestoresTheUnitKind) {
  LOGIC.LGLOBL = false;
  LOGIC.LTEST = false; // an ENTRY in a main program
  statement("ENTRYE(X)");
  STMT25();
  EXPECT_EQ(KOUNT.IREC3, 0);
  EXPECT_FALSE(LOGIC.LTEST);
  // The dummy argument still enters the name table; only the definition record depends on the
  // global check.
  EXPECT_EQ(entries("X").size(), 1u);
}

TEST_F(CallsAndExternals, ExternalNames) {
  // The declared type decides the outcome: F has one and becomes a function that keeps R4, while G
  // has none and becomes a subroutine with a bar as its type.
  putName("F", "R4", UOWNSRC); // REAL F
  statement("EXTERNALF,G");
  STMT27();
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(LOGIC.LEXEC);
  ASSERT_EQ(entries("F").size(), 1u);
  EXPECT_NE(entries("F")[0].bits & UFUNC, 0);
  EXPECT_EQ(entries("F")[0].type, "R4");
  ASSERT_EQ(entries("G").size(), 1u);
  EXPECT_EQ(entries("G")[0].type, "|");
  EXPECT_NE(entries("G")[0].bits & USUBR, 0);
  EXPECT_EQ(externals(), (Lines{"F", "G"}));
  // The same names in a later unit stay single entries of the run's table.
  statement("EXTERNALG,F,H");
  STMT27();
  // F and G come in the other order this time, yet they keep their places and only H is added.
  EXPECT_EQ(externals(), (Lines{"F", "G", "H"}));
}

TEST_F(CallsAndExternals, AnExternalDummyArgumentIsNoLongerAnArgument) {
  putName("P", "", UOWNSRC | UARGMT | UARGLS); // SUBROUTINE S(P)
  statement("EXTERNALP");
  STMT27();
  ASSERT_EQ(entries("P").size(), 1u);
  EXPECT_EQ(entries("P")[0].bits & UARGMT, 0);
  // P has no type, so it is taken for a subroutine just as G was.
  EXPECT_NE(entries("P")[0].bits & USUBR, 0);
}

TEST_F(CallsAndExternals, StatementsWithoutNames) {
  // The two statements treat an empty name differently. EXTERNAL passes over one between names and
  // goes on to G, but stops with a message if the first is missing. INTRINSIC stops at the first
  // bad name with a message: SIN before it stays recorded, COS after it is not.
  struct {
    const char *text;
    void (*handler)();
    Lines messages;
    Lines names; // recorded
  } cases[] = {
      {"EXTERNAL", STMT27, {msg(" NO SUBPROGRAM SPECIFIED IN AN EXTERNAL STATEMENT")}, {}},
      {"EXTERNAL,F", STMT27, {msg(" NO SUBPROGRAM SPECIFIED IN AN EXTERNAL STATEMENT")}, {}},
      {"EXTERNALF,,G", STMT27, {}, {"F", "G"}}, // an empty name is passed over
      {"INTRINSIC", STMT36, {msg(" AN INTRINSIC FUNCTION SPECIFICATION IS INVALID")}, {}},
      {"INTRINSICSIN,,COS",
       STMT36,
       {msg(" AN INTRINSIC FUNCTION SPECIFICATION IS INVALID")},
       {"SIN"}},
      {"INTRINSICSIN,1X",
       STMT36,
       {msg(" AN INTRINSIC FUNCTION SPECIFICATION IS INVALID")},
       {"SIN"}},
  };
  for (auto &c : cases) {
    freshRow();
    statement(c.text);
    c.handler();
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
    Lines names;
    for (auto &r : allEntries())
      names.push_back(r.name);
    EXPECT_EQ(names, c.names) << c.text;
  }
}

TEST_F(CallsAndExternals, IntrinsicNames) {
  statement("INTRINSICSIN,COS");
  STMT36();
  EXPECT_TRUE(messages().empty());
  for (const char *n : {"SIN", "COS"}) {
    ASSERT_EQ(entries(n).size(), 1u) << n;
    // Masking and comparing requires both bits; a test for non-zero would pass with only one of
    // them set.
    EXPECT_EQ(entries(n)[0].bits & (UFUNC | UINTRN), UFUNC | UINTRN) << n;
    EXPECT_NE(entries(n)[0].bits & UOWNSRC, 0) << n;
  }
  // INTRINSIC names stay out of the run's table of externals.
  EXPECT_EQ(KOUNT.IEXTNL, 0);
}

TEST_F(CallsAndExternals, DeclarationsAfterTheExecutablePartAndInIncludeFiles) {
  statement("EXTERNALF");
  LOGIC.LSTART = true;
  STMT27();
  statement("INTRINSICSIN");
  // A second ISN shows that each message carries the number of its own statement. LSTART is still
  // set from the EXTERNAL before it.
  KOUNT.ISN = 2;
  STMT36();
  EXPECT_EQ(messages(),
            (Lines{" ISN:     1 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT",
                   " ISN:     2 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT"}));

  // From an INCLUDE file a new EXTERNAL name is not marked as seen outside INCLUDE files, and
  // no occurrence is written.
  freshRow();
  LOGIC.LINCL = true;
  statement("EXTERNALG");
  STMT27();
  ASSERT_EQ(entries("G").size(), 1u);
  EXPECT_EQ(entries("G")[0].bits & UOWNSRC, 0);
  EXPECT_TRUE(occurrences().empty());
  // The run's table of externals takes the name even from an INCLUDE file.
  EXPECT_EQ(externals(), (Lines{"G"}));
}
