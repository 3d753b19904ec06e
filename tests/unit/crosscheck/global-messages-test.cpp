// The global message texts: each entry's phrases, names with their own lengths, numbers without
// leading blanks, and the continued form of a line that would pass 121 characters.
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "crosscheck/crosscheck.hpp"
#include "tests/unit/crosscheck/crosscheck-fixture.hpp"

using namespace crosscheck_test;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
// Loads the current call and definition records straight into CHECK, where the message entries
// find their names, ISN and arguments. No work file is needed, and each text can be tested apart
// from the comparison that would lead to it.
class GlobalMessages : public CrossCheckTest {
protected:
  void records(const std::string &callRecord, const std::string &definitionRecord) {
    CHECK.CUSE.assign(callRecord);
    CHECK.CDEF.assign(definitionRecord);
  }
};

const std::string U32(32, 'U'), N32(32, 'N'), A32(32, 'A');
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Twelve actual and dummy arguments; argument 3 and 12 differ in type, argument 1 in length.
std::vector<Arg> actuals(const std::string &name12 = "X", const std::string &name1 = "C") {
  // Arguments are numbered from 1 in the messages and from 0 here, so a[2] is argument 3 and a[11]
  // is argument 12. The two name parameters let a test put a 32-character name where it makes the
  // line too long.
  std::vector<Arg> a(12, Arg{"Y", "R4"});
  a[0] = {name1, "C4"};
  a[2] = {"X", "R4"};
  a[11] = {name12, "R4"};
  return a;
}
std::vector<Arg> dummies() {
  std::vector<Arg> d(12, Arg{"Y", "R4"});
  // The letter is the type and the digits are the length, so C4 against C80 is reported as a
  // length of 4 against 80, and R4 against I4 as type R against type I.
  d[0] = {"C", "C80"};
  d[2] = {"N", "I4"};
  d[11] = {"N", "I4"};
  return d;
}
} // namespace

TEST_F(GlobalMessages, EachEntryWritesItsPhrases) {
  struct {
    const char *what;
    std::string callRecord, definitionRecord;
    // A plain function pointer can hold only a lambda without captures, so input beyond the two
    // records goes through globals, such as the argument number in WERK.I.
    void (*entry)();
    Lines expected;
  } cases[] = {
      {"called subprogram not defined",
       call("SUB", "MAIN", 12, USUBR, {}),
       "",
       [] { GERR2(); },
       {" ISN:    12 IN ROUTINE MAIN, CALLED SUBPROGRAM SUB IS NOT DEFINED"}},
      {"an intrinsic function is never reported",
       call("SQRT", "MAIN", 5, UFUNC | UINTRN, {}),
       "",
       [] { GERR2(); },
       {}},
      {"type of argument 12",
       call("SUB", "MAIN", 20, USUBR, actuals()),
       definition("SUB", 1, USUBR, dummies()),
       [] {
         // GERR3 and GERR4 take the argument number from WERK.I, counted from 1. The name printed
         // is the actual argument's, X, and not the dummy's, N.
         WERK.I = 12;
         GERR3();
       },
       {" ISN:    20 IN ROUTINE MAIN, CALLED ARGUMENT 12 (X) IS TYPE R, BUT IS DEFINED AS TYPE "
        "I"}},
      {"type of argument 3",
       call("SUB", "MAIN", 20, USUBR, actuals()),
       definition("SUB", 1, USUBR, dummies()),
       [] {
         // A one-digit number closes up to the text around it, unlike the ISN, which is
         // right-aligned in six columns.
         WERK.I = 3;
         GERR3();
       },
       {" ISN:    20 IN ROUTINE MAIN, CALLED ARGUMENT 3 (X) IS TYPE R, BUT IS DEFINED AS TYPE I"}},
      {"length of argument 1",
       call("SUB", "MAIN", 20, USUBR, actuals()),
       definition("SUB", 1, USUBR, dummies()),
       [] {
         WERK.I = 1;
         GERR4();
       },
       {" ISN:    20 IN ROUTINE MAIN, CALLED ARGUMENT 1 (C) HAS A LENGTH OF 4, BUT IS DEFINED "
        "WITH A LENGTH OF 80"}},
      {"a function called by CALL",
       call("F", "MAIN", 9, USUBR, {}),
       definition("F", 1, UFUNC, {}, "R4"),
       [] { GERR5(USUBR, UFUNC); },
       {" ISN:     9 IN ROUTINE MAIN, SUBPROGRAM F IS DEFINED AS A FUNCTION, BUT IS CALLED AS A "
        "SUBROUTINE"}},
      {"an entry referenced as a function",
       call("E", "MAIN", 9, UFUNC, {}),
       definition("E", 4, UENTRY, {}),
       [] { GERR5(UFUNC, UENTRY); },
       {" ISN:     9 IN ROUTINE MAIN, SUBPROGRAM E IS DEFINED AS AN ENTRY, BUT IS CALLED AS A "
        "FUNCTION"}},
      {"argument count",
       call("SUB", "MAIN", 4, USUBR, {{"A", "R4"}, {"B", "R4"}, {"C", "R4"}}),
       definition("SUB", 1, USUBR, {{"A", "R4"}, {"B", "R4"}}),
       [] { GERR6(); },
       {" ISN:     4 IN ROUTINE MAIN, CALLED SUBPROGRAM SUB HAS 3 ARGUMENTS, BUT IS DEFINED WITH "
        "2 ARGUMENTS"}},
  };
  for (auto &c : cases) {
    freshRow();
    // The records must be in place before the entry runs, as it receives no pointer to them.
    records(c.callRecord, c.definitionRecord);
    c.entry();
    EXPECT_EQ(messages(), c.expected) << c.what;
    EXPECT_EQ(KOUNT.IREC0, static_cast<int>(c.expected.size())) << c.what;
  }
}

TEST_F(GlobalMessages, DefinedButNotCalledHasNoIsn) {
  // The name comes padded with blanks, and the length 3 cuts it so that no gap is left before IS
  // NOT CALLED.
  GERR1(3, "ABC                             ");
  EXPECT_EQ(messages(), (Lines{" DEFINED SUBPROGRAM ABC IS NOT CALLED"}));
  EXPECT_EQ(KOUNT.IREC0, 1);
}

// In the first row the text up to the unit name takes 23 characters, the unit 31, the middle
// phrase 20, the subprogram 32 and the ending 15, together 121, so it stays whole. One more
// character in the unit name makes 122 and sends the ending to a second line. Eleven blanks and
// the phrase's own leading blank put its first word in column 13.
TEST_F(GlobalMessages, LongLinesGoOnInColumnThirteen) {
  struct {
    const char *what;
    std::string callRecord, definitionRecord;
    void (*entry)();
    Lines expected;
  } cases[] = {
      {"not defined, 31 and 32 characters: 121 fit on one line",
       call(N32, std::string(31, 'U'), 7, USUBR, {}),
       "",
       [] { GERR2(); },
       {" ISN:     7 IN ROUTINE " + std::string(31, 'U') + ", CALLED SUBPROGRAM " + N32 +
        " IS NOT DEFINED"}},
      {"not defined, 32 and 32 characters",
       call(N32, U32, 7, USUBR, {}),
       "",
       [] { GERR2(); },
       {" ISN:     7 IN ROUTINE " + U32 + ", CALLED SUBPROGRAM " + N32,
        blanks(11) + " IS NOT DEFINED"}},
      {"type",
       call("SUB", U32, 20, USUBR, actuals(A32)),
       definition("SUB", 1, USUBR, dummies()),
       [] {
         WERK.I = 12;
         GERR3();
       },
       {" ISN:    20 IN ROUTINE " + U32 + ", CALLED ARGUMENT 12 (" + A32 + ")",
        blanks(11) + " IS TYPE R, BUT IS DEFINED AS TYPE I"}},
      {"length",
       call("SUB", U32, 20, USUBR, actuals("X", A32)),
       definition("SUB", 1, USUBR, dummies()),
       [] {
         WERK.I = 1;
         GERR4();
       },
       {" ISN:    20 IN ROUTINE " + U32 + ", CALLED ARGUMENT 1 (" + A32 + ")",
        blanks(12) + "HAS A LENGTH OF 4, BUT IS DEFINED WITH A LENGTH OF 80"}},
      {"argument count",
       call(N32, U32, 4, USUBR, {{"A", "R4"}, {"B", "R4"}, {"C", "R4"}}),
       definition(N32, 1, USUBR, {{"A", "R4"}, {"B", "R4"}}),
       [] { GERR6(); },
       {" ISN:     4 IN ROUTINE " + U32 + ", CALLED SUBPROGRAM " + N32,
        blanks(11) + " HAS 3 ARGUMENTS, BUT IS DEFINED WITH 2 ARGUMENTS"}},
      // Every kind phrase of a definition word with three kinds: the rest takes two lines.
      {"kind",
       call(N32, U32, 9, USUBR, {}),
       definition(N32, 1, UENTRY | UFUNC | USUBR, {}),
       [] { GERR5(USUBR, UENTRY | UFUNC | USUBR); },
       {" ISN:     9 IN ROUTINE " + U32 + ", SUBPROGRAM " + N32,
        blanks(11) + " IS DEFINED AS AN ENTRY, BUT IS CALLED AS A FUNCTION, BUT IS CALLED AS A "
                     "SUBROUTINE,",
        blanks(11) + " BUT IS CALLED AS A SUBROUTINE"}},
  };
  for (auto &c : cases) {
    freshRow();
    records(c.callRecord, c.definitionRecord);
    c.entry();
    Lines got = messages();
    EXPECT_EQ(got, c.expected) << c.what;
    // Continuation lines are counted in IREC0 as well, not just the messages they belong to.
    EXPECT_EQ(KOUNT.IREC0, static_cast<int>(c.expected.size())) << c.what;
    // The limit holds for continuation lines too. In the last row the second line has 95
    // characters, and the final phrase of 30 would bring it to 125, so a third line is begun.
    for (auto &line : got)
      EXPECT_LE(line.size(), 121u) << c.what;
  }
}
