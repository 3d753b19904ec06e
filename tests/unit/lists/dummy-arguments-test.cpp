// The argument-list analysis of the headers: splitting the list, the name and its kind, the
// checks of dummy arguments and the definition record it fills.
#include <string>
#include <vector>

#include "lists/lists.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
// Drives ARGLST over header statements and reads back what it leaves in the shared state: the
// definition record CHECK.CDEF, the counters, the name entries, the occurrences and the messages.
// A test calls header() or subroutine() first and inspects afterwards; freshRow() separates the
// cases of one table.
class ArgumentLists : public AnalysisTest {
protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    // Without the global check no name, type or argument entry reaches CHECK.CDEF, as the last
    // test shows, so most expectations here depend on this switch.
    LOGIC.LGLOBL = true;
    CHECK.CDEF.blank();
  }
  // A header in normalised form whose name begins at `ja`.
  void header(ListKind kind, const std::string &text, int ja, std::string_view type = "") {
    // The statement has to be in STATE.CSTMT before the call, because ARGLST is handed that
    // buffer, and WERK.KB is the end it scans to. The call may move WERK.KB back, which two tests
    // check.
    statement(text);
    WERK.JA = ja;
    LOGIC.LCALL = false;
    Chars<8> t;
    t.assign(type);
    ARGLST(kind, t.view(), STATE.CSTMT.all(), WERK.KB);
  }
  void subroutine(const std::string &list) {
    // SUBROUTINE takes positions 1 to 10, so the one-letter name S stands at 11 and a list opens
    // at 12.
    header(ListKind::Subroutine, "SUBROUTINES" + list, 11);
  }
  // Argument entry k of the definition record: "name|type|bits|length".
  std::string argument(int k) {
    Field f = CDEFREC::argument(k);
    std::string_view e = CHECK.CDEF.view(f.first, f.last);
    // An entry is 48 characters wide. An unused one is tested first, since its two integers would
    // otherwise be decoded from blanks.
    if (e == std::string(48, ' '))
      return "blank";
    // substr counts from 0 but getI32 from 1: the name and type fill offsets 0 to 39, so the
    // integers begin at positions 41 and 45.
    return testing_support::trimmed(e.substr(0, 32)) + "|" +
           testing_support::trimmed(e.substr(32, 8)) + "|" + std::to_string(getI32(e.data(), 41)) +
           "|" + std::to_string(getI32(e.data(), 45));
  }
  int count() { return getI32(CHECK.CDEF, CDEFREC::IDNARG); }
  int occurrencesOf(const std::string &name) {
    int n = 0;
    for (auto &r : occurrences())
      n += r.name == name;
    return n;
  }
};
// The prefix is right only for statement number 1; tests that change KOUNT.ISN spell out their
// own.
std::string msg(std::string_view text) { return " ISN:     1" + std::string(text); }
} // namespace

TEST_F(ArgumentLists, SubroutineHeaderFillsTheDefinitionRecord) {
  header(ListKind::Subroutine, "SUBROUTINESUB(A,B)", 11);
  EXPECT_TRUE(messages().empty());
  // The name field is blank-padded to its full 32 characters, so SUB is followed by 29 blanks.
  EXPECT_EQ(std::string(CHECK.CDEF.view(1, 32)), std::string("SUB") + std::string(29, ' '));
  // The statement number is stored with a bias, which has to be taken off before comparing.
  EXPECT_EQ(unbiased(getI32(CHECK.CDEF, CDEFREC::ISND)), 1);
  // A subroutine has no result type, and its type field carries this bar instead of the blanks
  // that header() passed.
  EXPECT_EQ(CHECK.CDEF.view(37, 44), "|       ");
  EXPECT_EQ(getI32(CHECK.CDEF, CDEFREC::IDBSW), USUBR | UOWNSRC);
  EXPECT_EQ(getI32(CHECK.CDEF, CDEFREC::IDVLEN), 3);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(KOUNT.NARGS, 2);
  EXPECT_EQ(argument(1), "A|R4|0|1");
  EXPECT_EQ(argument(2), "B|R4|0|1");
  EXPECT_EQ(argument(3), "blank");
  // The unit is named by its header; the names are recorded, the dummies as dummy arguments.
  EXPECT_EQ(PDATA.CPGNME.view(1, 4), "SUB ");
  EXPECT_EQ(KOUNT.IPGNME, 3);
  ASSERT_EQ(entries("SUB").size(), 1u);
  EXPECT_EQ(entries("SUB")[0].bits & USUBR, USUBR);
  ASSERT_EQ(entries("A").size(), 1u);
  // Masking checks that both argument bits are set and leaves other bits of the entry free.
  EXPECT_EQ(entries("A")[0].bits & (UARGMT | UARGLS), UARGMT | UARGLS);
  EXPECT_EQ(occurrencesOf("A"), 1);
}

TEST_F(ArgumentLists, DummiesTakeTheTypeTheNameTableKnows) {
  // A is typed I2 in the name table beforehand, while B is unknown and falls back to the implicit
  // R4.
  putName("A", "I2", UOWNSRC, 129);
  subroutine("(A,B)");
  EXPECT_EQ(argument(1), "A|I2|0|1");
  EXPECT_EQ(argument(2), "B|R4|0|1");
}

// Empty and rejected arguments still count and keep their slot: in "(A(1),B)" the first entry
// stays blank, B goes to the second and the count is 2. The alternate-return marks "*" and "&" are
// both entered as C##STM, with a blank type and length 6.
TEST_F(ArgumentLists, ListsAndTheirArguments) {
  struct {
    const char *list;
    int count;
    Lines args; // entries 1.. as "name|type|bits|length"
  } cases[] = {
      {"", 0, {"blank"}},
      {"()", 0, {"blank"}},
      {"(A,*,&,B)", 4, {"A|R4|0|1", "C##STM||0|6", "C##STM||0|6", "B|R4|0|1"}},
      {"(A,)", 2, {"A|R4|0|1", "blank"}},
      {"(,B)", 2, {"blank", "B|R4|0|1"}},
      {"(A(1),B)", 2, {"blank", "B|R4|0|1"}},
  };
  for (auto &c : cases) {
    freshRow();
    subroutine(c.list);
    EXPECT_EQ(count(), c.count) << c.list;
    for (std::size_t k = 0; k < c.args.size(); ++k)
      EXPECT_EQ(argument(static_cast<int>(k) + 1), c.args[k]) << c.list << " #" << k + 1;
    // This is the length of the unit name S, so it stays 1 whatever the list holds.
    EXPECT_EQ(getI32(CHECK.CDEF, CDEFREC::IDVLEN), 1) << c.list;
  }
}

TEST_F(ArgumentLists, DummyArgumentsOfFormsOnlyCallsMayHave) {
  struct {
    const char *list;
    Lines messages;
  } cases[] = {
      {"(A(1))",
       {msg(" ARGUMENT   1; ONLY CALL STATEMENTS MAY HAVE SUBSCRIPTED ARGUMENTS"),
        msg(" ARGUMENT   1; CALL STATEMENT ARGUMENT HAS ILEGAL CHARACTERS")}},
      {"(X+Y,3)",
       {msg(" ARGUMENT   1; ONLY CALL STATEMENTS MAY HAVE MATHEMATICAL EXPRESSION ARGUMENTS"),
        msg(" ARGUMENT   2; ONLY CALL STATEMENTS MAY HAVE NUMERICAL ARGUMENTS")}},
      {"(C//D)",
       {msg(" ARGUMENT   1; ONLY CALL STATEMENTS MAY HAVE CONCANTENATED EXPRESSION ARGUMENTS")}},
      {"(*5)", {msg(" ILLEGAL RETURN DESIGNATION FOR ARGUMENT   1")}},
      {"(A,&X)", {msg(" ILLEGAL RETURN DESIGNATION FOR ARGUMENT   2")}},
      {"(A:B)",
       {msg(" ARGUMENT   1; ONLY CALL STATEMENTS MAY HAVE SUBSCRIPTED OR RANGE SPECIFICATION "
            "ARGUMENTS")}},
      {"(\xCF)", {msg(" ARGUMENT   1; ONLY CALL STATEMENTS MAY HAVE LITERAL ARGUMENTS")}},
      {"(\xCD)",
       {msg(" ARGUMENT   1; ONLY CALL STATEMENTS MAY HAVE LOGICAL EXPRESSION ARGUMENTS")}},
      {"(A.B)", {msg(" ARGUMENT   1; CALL STATEMENT ARGUMENT HAS ILEGAL CHARACTERS")}},
      {"(3.5)", {msg(" ARGUMENT   1; ONLY CALL STATEMENTS MAY HAVE NUMERICAL ARGUMENTS")}},
  };
  // Slot 1 is blank in each case but "(A,&X)", where the valid A comes first and the faulty
  // argument is the second.
  for (auto &c : cases) {
    freshRow();
    subroutine(c.list);
    // The whole vector is compared, so the order of the messages and the absence of extra ones are
    // checked too; "(A(1))" must give its two in this order.
    EXPECT_EQ(messages(), c.messages) << c.list;
    // A rejected argument is neither recorded nor entered.
    EXPECT_EQ(argument(1) == "blank", c.list != std::string("(A,&X)")) << c.list;
    EXPECT_EQ(occurrencesOf("X"), 0) << c.list;
  }
}

TEST_F(ArgumentLists, AListThatDoesNotEndWithItsParenthesis) {
  // SUBROUTINE S(A,B)X: no dummy is analysed and the caller's end moves before the "(".
  subroutine("(A,B)X");
  EXPECT_EQ(messages(), (Lines{msg(" STATEMENT ENDS ILLEGALY")}));
  // The "(" is at 12, so the new end 11 is the name itself, and the unit is still named from it.
  EXPECT_EQ(WERK.KB, 11);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(PDATA.CPGNME.view(1, 2), "S ");
  EXPECT_EQ(occurrencesOf("A"), 0);
}

TEST_F(ArgumentLists, AParenthesisWithoutItsOpening) {
  // Below depth 0 nothing closes an argument any more.
  subroutine("(A),B)");
  // This text does end with ")", unlike the one before. The depth runs 1, 0, -1, and the imbalance
  // alone discards the list, including the well-formed A.
  EXPECT_EQ(messages(), (Lines{msg(" STATEMENT ENDS ILLEGALY")}));
  EXPECT_EQ(count(), 0);
}

TEST_F(ArgumentLists, ThirtyArgumentsAtMost) {
  std::string list = "(";
  for (int i = 1; i <= 31; ++i)
    list += (i > 1 ? "," : "") + std::string("A") + std::to_string(i);
  list += ")";
  subroutine(list);
  EXPECT_EQ(messages(), (Lines{msg(" STATEMENT HAS MORE THAN 30 ARGUMENTS")}));
  EXPECT_EQ(count(), 30);
  EXPECT_EQ(argument(30), "A30|R4|0|3");
  EXPECT_EQ(occurrencesOf("A31"), 0);
  // The statement is cut behind the 30th argument.
  // "SUBROUTINES(" ends at 12; "A1," to "A9," take 27 positions, "A10," to "A30," 84.
  int cut = 12 + 27 + 84;
  // The cut is 123: A30 fills 120 to 122, and the comma that followed it is overwritten by the
  // closing parenthesis, so the shortened statement stays balanced.
  EXPECT_EQ(WERK.KB, cut);
  EXPECT_EQ(STATE.CSTMT(cut), ')');
  EXPECT_EQ(STATE.CSTMT.view(cut - 3, cut), "A30)");
  // Ten positions are more than enough to cover the "A31)" that stood at 124 to 127.
  EXPECT_TRUE(STATE.CSTMT.sub(cut + 1, cut + 10).isBlank());
}

TEST_F(ArgumentLists, LongArgumentsAndNames) {
  // 26 letters and 7 digits make 33 characters, one over the limit. The name is cut to 32 and
  // still entered.
  std::string name33 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567";
  subroutine("(" + name33 + ")");
  EXPECT_EQ(messages(),
            (Lines{msg(" DUMMY VARIABLE NAME EXCEEDS 32 CHARACTERS: " + name33.substr(0, 32))}));
  EXPECT_EQ(argument(1), name33.substr(0, 32) + "|R4|0|32");

  freshRow();
  // 81 characters break both limits, so the argument length is reported before the name length.
  std::string name81(81, 'B');
  subroutine("(" + name81 + ")");
  EXPECT_EQ(messages(),
            (Lines{msg(" ARGUMENT LENGTH EXCEEDS 80 CHARACTERS"),
                   msg(" DUMMY VARIABLE NAME EXCEEDS 32 CHARACTERS: " + name81.substr(0, 32))}));
  EXPECT_EQ(argument(1), std::string(32, 'B') + "|R4|0|32");
}

// There is no freshRow() between the two headers, so the messages accumulate and each must carry
// the statement number current at its own call.
TEST_F(ArgumentLists, HeadersAfterTheFirstStatement) {
  KOUNT.ISN = 7;
  subroutine("(A)");
  KOUNT.ISN = 8;
  // FUNCTION has 8 letters, which puts the name at 9.
  header(ListKind::Function, "FUNCTIONF(X)", 9, "R4");
  EXPECT_EQ(messages(), (Lines{" ISN:     7 SUBROUTINE STATEMENT IS NOT THE FIRST STATEMENT",
                               " ISN:     8 FUNCTION STATEMENT IS NOT THE FIRST STATEMENT"}));
}

// An ordinary function keeps the type the handler passes. For an intrinsic name that type is
// replaced by the intrinsic's own, so R4 becomes D8 for DSQRT, and the usage word gains one more
// bit: 33792 + 65536 = 99328.
TEST_F(ArgumentLists, FunctionHeaders) {
  struct {
    const char *text;
    const char *type;   // the function's type field as the handler passes it
    const char *record; // name, type field and usage word of the definition record
  } cases[] = {
      {"FUNCTIONF(X)", "I2", "F|I2|33792"},     // UFUNC | UOWNSRC
      {"FUNCTIONSIN(X)", "R4", "SIN|R?|99328"}, // an intrinsic name: its result code
      {"FUNCTIONDSQRT(X)", "R4", "DSQRT|D8|99328"},
  };
  for (auto &c : cases) {
    freshRow();
    header(ListKind::Function, c.text, 9, c.type);
    std::string got = testing_support::trimmed(CHECK.CDEF.view(1, 32)) + "|" +
                      testing_support::trimmed(CHECK.CDEF.view(37, 44)) + "|" +
                      std::to_string(getI32(CHECK.CDEF, CDEFREC::IDBSW));
    EXPECT_EQ(got, c.record) << c.text;
    EXPECT_EQ(argument(1), "X|R4|0|1") << c.text;
  }
}

TEST_F(ArgumentLists, ALengthAfterTheFunctionNameEndsTheName) {
  // The name ends before the "*", giving length 1, and the list is still found behind the "*8".
  header(ListKind::Function, "FUNCTIONF*8(X,Y)", 9, "R8");
  EXPECT_EQ(testing_support::trimmed(CHECK.CDEF.view(1, 32)), "F");
  EXPECT_EQ(getI32(CHECK.CDEF, CDEFREC::IDVLEN), 1);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(argument(1), "X|R4|0|1");
  EXPECT_EQ(argument(2), "Y|R4|0|1");
}

TEST_F(ArgumentLists, PrePassKindAndType) {
  // A name the pre-pass found as a function takes its kind bit and type field.
  putSubprogram("G", UFUNC);
  CharTable<1000, 56> &t = TABLES.CSUBTB;
  // Relies on G being the first row of the subprogram table, and fills the type field at the same
  // positions, 37 to 44, as in the definition record.
  t(1).sub(37, 44).assign("D8");
  header(ListKind::Subroutine, "SUBROUTINEG", 11);
  // The function bit is added to the subroutine bit of the header's kind and does not replace it.
  EXPECT_EQ(getI32(CHECK.CDEF, CDEFREC::IDBSW), USUBR | UFUNC | UOWNSRC);
  EXPECT_EQ(CHECK.CDEF.view(37, 44), "D8      ");
}

TEST_F(ArgumentLists, HeadersInIncludeFilesAndWithoutTheGlobalCheck) {
  LOGIC.LINCL = true;
  PDATA.CPGNME.assign("OLD");
  subroutine("(A,*)");
  // Names recorded, no argument entry, the unit's name stays.
  EXPECT_EQ(entries("A").size(), 1u);
  EXPECT_EQ(argument(1), "blank");
  EXPECT_EQ(argument(2), "blank");
  EXPECT_EQ(PDATA.CPGNME.view(1, 4), "OLD ");
  // UOWNSRC is absent for a header that comes from an include file.
  EXPECT_EQ(getI32(CHECK.CDEF, CDEFREC::IDBSW), USUBR);

  freshRow();
  LOGIC.LGLOBL = false;
  // 5 differs from the 2 dummies in the list, so an unwanted update would show.
  KOUNT.NARGS = 5;
  subroutine("(A,B)");
  // These positions include the name and type fields; the dummy count lies outside them.
  EXPECT_EQ(CHECK.CDEF.view(1, 52), std::string(52, ' '));
  EXPECT_EQ(count(), 2);     // the dummy count is kept in any case
  EXPECT_EQ(KOUNT.NARGS, 5); // the argument count only with the global check
  EXPECT_EQ(argument(1), "blank");
  EXPECT_EQ(entries("B").size(), 1u);
}
