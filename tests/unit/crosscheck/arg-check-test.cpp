// The check of definitions against calls over the run-wide work files, seen in the listing.
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "crosscheck/crosscheck.hpp"
#include "platform/platform.hpp"
#include "platform/store-internal.hpp"
#include "report/sorts-internal.hpp"
#include "tests/unit/crosscheck/crosscheck-fixture.hpp"

using namespace crosscheck_test;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
// Exercises ARGCHK by writing definition and call records by hand and comparing the whole listing
// with the exact messages expected. A test writes its records with define and use, runs ARGCHK
// once over all of them and then reads the listing. Records, listing and counters such as
// KOUNT.IREC3 are shared state, so a test that runs the check more than once calls freshRow
// between the runs. Because the full listing is compared in nearly all cases, an extra message or
// a changed order fails a test just as a missing message does.
class DefinitionsAgainstCalls : public CrossCheckTest {
protected:
  // The listing as the check leaves it: heading, empty line and the messages.
  Lines globalBlock(const Lines &messages) {
    Lines out;
    // A run without messages must leave no heading either, so the block is then empty and equals
    // Lines{}.
    if (messages.empty())
      return out;
    out.push_back("0 GLOBAL MESSAGES");
    out.push_back("");
    out.insert(out.end(), messages.begin(), messages.end());
    return out;
  }
};

// One integer dummy of length 4. Rows that call with no argument or with two use it to provoke the
// count message, and rows that pass one I4 argument agree with it.
const std::vector<Arg> N_INTEGER = {{"N", "I4"}};
} // namespace

TEST_F(DefinitionsAgainstCalls, OneCallAgainstItsDefinition) {
  // Each row pairs a definition at ISN 1 with a call at ISN 3 in MAIN, so the 3 in the expected
  // messages shows that they point at the call and not at the definition.
  struct {
    const char *what;
    std::string definitionRecord, callRecord;
    // Expected messages in listing order, without the heading; an empty list means the listing
    // must be empty. For one argument the type message comes before the length message.
    Lines messages;
  } cases[] = {
      {"agreeing",
       definition("SUB", 1, USUBR, N_INTEGER),
       call("SUB", "MAIN", 3, USUBR, {{"K", "I4"}}),
       {}},
      {"a real constant for an integer dummy",
       definition("SUB", 1, USUBR, N_INTEGER),
       call("SUB", "MAIN", 3, USUBR, {{"C##NUM", "R4"}}),
       {" ISN:     3 IN ROUTINE MAIN, CALLED ARGUMENT 1 (C##NUM) IS TYPE R, BUT IS DEFINED AS "
        "TYPE I"}},
      {"a label is never compared",
       definition("SUB", 1, USUBR, {{"X", "R4"}}),
       call("SUB", "MAIN", 3, USUBR, {{"C##STM", ""}}),
       {}},
      {"an assumed-length dummy takes any length",
       definition("SUB", 1, USUBR, {{"C", "C(*)"}}),
       call("SUB", "MAIN", 3, USUBR, {{"D", "C10"}}),
       {}},
      {"an assumed-length actual",
       definition("SUB", 1, USUBR, {{"C", "C8"}}),
       call("SUB", "MAIN", 3, USUBR, {{"D", "C(*)"}}),
       {}},
      {"a blank length is not compared",
       definition("SUB", 1, USUBR, {{"C", "C8"}}),
       call("SUB", "MAIN", 3, USUBR, {{"D", "C"}}),
       {}},
      {"a constant's length is not compared",
       definition("SUB", 1, USUBR, {{"X", "R8"}}),
       call("SUB", "MAIN", 3, USUBR, {{"C##NUM", "R4"}}),
       {}},
      {"lengths differ",
       definition("SUB", 1, USUBR, {{"C", "C80"}}),
       call("SUB", "MAIN", 3, USUBR, {{"D", "C4"}}),
       {" ISN:     3 IN ROUTINE MAIN, CALLED ARGUMENT 1 (D) HAS A LENGTH OF 4, BUT IS DEFINED WITH "
        "A LENGTH OF 80"}},
      {"type and length differ",
       definition("SUB", 1, USUBR, {{"X", "R8"}}),
       call("SUB", "MAIN", 3, USUBR, {{"K", "I4"}}),
       {" ISN:     3 IN ROUTINE MAIN, CALLED ARGUMENT 1 (K) IS TYPE I, BUT IS DEFINED AS TYPE R",
        " ISN:     3 IN ROUTINE MAIN, CALLED ARGUMENT 1 (K) HAS A LENGTH OF 4, BUT IS DEFINED WITH "
        "A LENGTH OF 8"}},
      {"a name of no data type is not compared for its type",
       definition("SUB", 1, USUBR, {{"X", "R4"}}),
       call("SUB", "MAIN", 3, USUBR, {{"G", "|"}}),
       {}},
      {"argument count",
       definition("SUB", 1, USUBR, N_INTEGER),
       call("SUB", "MAIN", 3, USUBR, {{"K", "I4"}, {"L", "I4"}}),
       {" ISN:     3 IN ROUTINE MAIN, CALLED SUBPROGRAM SUB HAS 2 ARGUMENTS, BUT IS DEFINED WITH "
        "1 ARGUMENTS"}},
      {"arguments for a subprogram without dummies",
       definition("SUB", 1, USUBR, {}),
       call("SUB", "MAIN", 3, USUBR, {{"K", "I4"}}),
       {" ISN:     3 IN ROUTINE MAIN, CALLED SUBPROGRAM SUB HAS 1 ARGUMENTS, BUT IS DEFINED WITH "
        "0 ARGUMENTS"}},
      {"no arguments for a subprogram with dummies",
       definition("SUB", 1, USUBR, N_INTEGER),
       call("SUB", "MAIN", 3, USUBR, {}),
       {" ISN:     3 IN ROUTINE MAIN, CALLED SUBPROGRAM SUB HAS 0 ARGUMENTS, BUT IS DEFINED WITH "
        "1 ARGUMENTS"}},
      // A CALL carries USUBR and the kind the pre-pass found for the name.
      {"a function called by CALL",
       definition("F", 1, UFUNC | UOWNSRC, {}, "R4"),
       call("F", "MAIN", 3, USUBR | UFUNC | UOWNSRC, {}, "R4"),
       {" ISN:     3 IN ROUTINE MAIN, SUBPROGRAM F IS DEFINED AS A FUNCTION, BUT IS CALLED AS A "
        "SUBROUTINE"}},
      {"a function referenced",
       definition("F", 1, UFUNC | UOWNSRC, {}, "R4"),
       call("F", "MAIN", 3, UFUNC | UOWNSRC, {}, "R4"),
       {}},
      {"a subroutine referenced as a function",
       definition("S", 1, USUBR, {}),
       call("S", "MAIN", 3, UFUNC, {}),
       {" ISN:     3 IN ROUTINE MAIN, SUBPROGRAM S IS DEFINED AS A SUBROUTINE, BUT IS CALLED AS A "
        "FUNCTION"}},
      {"an entry called",
       definition("E", 1, UENTRY, {}),
       call("E", "MAIN", 3, USUBR | UENTRY, {}),
       {}},
      // Kinds are compared with arguments too, and the arguments after them.
      {"a function with arguments called by CALL",
       definition("F", 1, UFUNC, N_INTEGER, "R4"),
       call("F", "MAIN", 3, USUBR | UFUNC, {{"X", "R4"}}),
       {" ISN:     3 IN ROUTINE MAIN, SUBPROGRAM F IS DEFINED AS A FUNCTION, BUT IS CALLED AS A "
        "SUBROUTINE",
        " ISN:     3 IN ROUTINE MAIN, CALLED ARGUMENT 1 (X) IS TYPE R, BUT IS DEFINED AS TYPE I"}},
      // A subroutine named like an intrinsic function carries UFUNC as well: its header's kind
      // is what counts.
      {"a subroutine named like an intrinsic function",
       definition("SIGN", 1, USUBR | UOWNSRC | UFUNC | UINTRN, N_INTEGER, "R?"),
       call("SIGN", "MAIN", 3, USUBR | UOWNSRC | UFUNC | UINTRN, {{"K", "I4"}}, "R?"),
       {}},
      {"an entry of a function named like a function of the pre-pass",
       definition("E", 1, UENTRY | UFUNC, {}),
       call("E", "MAIN", 3, USUBR | UFUNC, {}),
       {}},
  };
  for (auto &c : cases) {
    // Every row stands alone. Most rows define SUB, so records kept from the row before would
    // bring in a duplicate definition and further calls.
    freshRow();
    define(c.definitionRecord);
    use(c.callRecord);
    ARGCHK();
    EXPECT_EQ(listing(), globalBlock(c.messages)) << c.what;
  }
}

TEST_F(DefinitionsAgainstCalls, NamesThatAreNotDefinedOrNotCalled) {
  // Calls come in the order of calling unit, called name and ISN; EXTERNAL names and intrinsic
  // functions are not reported as undefined.
  TABLES.CEXTNL(1).assign("EXT");
  // The number of names filled in CEXTNL, here only EXT. It belongs with the assignment above, and
  // the call of EXT further down relies on both to stay unreported.
  KOUNT.IEXTNL = 1;
  define(definition("USED", 1, USUBR, {}));
  define(definition("UNUSED", 1, USUBR, {}));
  // WRONG has one dummy and is called with none, so it draws a count message. That call still
  // keeps it out of the uncalled definitions, unlike UNUSED.
  define(definition("WRONG", 1, USUBR, N_INTEGER));
  // The calls are written out of order on purpose. Unit A must come before B, and within A the
  // name counts before the ISN: SUB at 3 and 9 precedes WRONG at 2.
  use(call("SUB", "B", 5, USUBR, {}));
  use(call("SUB", "A", 9, USUBR, {}));
  use(call("WRONG", "A", 2, USUBR, {}));
  use(call("SUB", "A", 3, USUBR, {}));
  use(call("EXT", "A", 4, USUBR, {}));
  // SIN has no definition here; the UINTRN flag in the call is what sets it apart from SUB, which
  // is reported.
  use(call("SIN", "A", 4, UFUNC | UINTRN, {{"X", "R4"}}, "R?"));
  use(call("USED", "B", 1, USUBR, {}));
  ARGCHK();
  EXPECT_EQ(listing(),
            globalBlock({
                " ISN:     3 IN ROUTINE A, CALLED SUBPROGRAM SUB IS NOT DEFINED",
                " ISN:     9 IN ROUTINE A, CALLED SUBPROGRAM SUB IS NOT DEFINED",
                " ISN:     2 IN ROUTINE A, CALLED SUBPROGRAM WRONG HAS 0 ARGUMENTS, BUT IS "
                "DEFINED WITH 1 ARGUMENTS",
                " ISN:     5 IN ROUTINE B, CALLED SUBPROGRAM SUB IS NOT DEFINED",
                // A definition called only with the wrong count still counts as called.
                " DEFINED SUBPROGRAM UNUSED IS NOT CALLED",
            }));
}

TEST_F(DefinitionsAgainstCalls, OnlyDefinitionsOrOnlyCalls) {
  define(definition("S1", 1, USUBR, {}));
  define(definition("F2", 1, UFUNC, {}, "R4"));
  ARGCHK();
  // The definitions were written as S1, F2 but are listed by name, F2 first.
  EXPECT_EQ(listing(), globalBlock({" DEFINED SUBPROGRAM F2 IS NOT CALLED",
                                    " DEFINED SUBPROGRAM S1 IS NOT CALLED"}));
  // IREC3 holds the number of definitions kept after the check: two distinct names give 2.
  EXPECT_EQ(KOUNT.IREC3, 2);

  freshRow();
  use(call("SUB", "MAIN", 3, USUBR, {}));
  // ABS is undefined like SUB but flagged as intrinsic, so only SUB may show up even when there
  // are no definitions at all.
  use(call("ABS", "MAIN", 4, UFUNC | UINTRN, {{"X", "R4"}}, "R?"));
  ARGCHK();
  EXPECT_EQ(listing(),
            globalBlock({" ISN:     3 IN ROUTINE MAIN, CALLED SUBPROGRAM SUB IS NOT DEFINED"}));
}

TEST_F(DefinitionsAgainstCalls, EachCheckLooksTheCalledNamesUpAfresh) {
  // The same call twice: undefined in the first run, defined in the second.
  define(definition("OTHER", 1, USUBR, {}));
  // Two calls of the same name follow each other, so a lookup result carried from one call to the
  // next must still give a message for both.
  use(call("SUB", "A", 3, USUBR, {}));
  use(call("SUB", "A", 4, USUBR, {}));
  ARGCHK();
  EXPECT_EQ(listing(),
            globalBlock({" ISN:     3 IN ROUTINE A, CALLED SUBPROGRAM SUB IS NOT DEFINED",
                         " ISN:     4 IN ROUTINE A, CALLED SUBPROGRAM SUB IS NOT DEFINED",
                         " DEFINED SUBPROGRAM OTHER IS NOT CALLED"}));

  // The same two calls are checked again, now with SUB defined. If the first run's "not defined"
  // result for SUB outlived it, these calls would be reported again.
  freshRow();
  define(definition("SUB", 1, USUBR, {}));
  use(call("SUB", "A", 3, USUBR, {}));
  use(call("SUB", "A", 4, USUBR, {}));
  ARGCHK();
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(DefinitionsAgainstCalls, EachCallIsCheckedOnItsOwnArguments) {
  // A call of three arguments, then one of two whose last argument alone disagrees: the second
  // call's arguments are its own, not those the first call left behind.
  const std::vector<Arg> three = {{"X", "I4"}, {"Y", "I4"}, {"Z", "I4"}};
  define(definition("DEF1", 1, USUBR, three));
  define(definition("DEF2", 1, USUBR, {{"P", "I4"}, {"Q", "I4"}}));
  // This call agrees in all three arguments and gives no message; it is there to leave three I4
  // arguments behind.
  use(call("DEF1", "A", 3, USUBR, three));
  // B is R4 against the dummy Q of I4. If the second argument of the call before, Y of I4, were
  // still in place, the mismatch would go unseen. Both lengths are 4, so only the type is
  // reported.
  use(call("DEF2", "A", 4, USUBR, {{"A", "I4"}, {"B", "R4"}}));
  ARGCHK();
  EXPECT_EQ(listing(), globalBlock({" ISN:     4 IN ROUTINE A, CALLED ARGUMENT 2 (B) IS TYPE R, "
                                    "BUT IS DEFINED AS TYPE I"}));
}

TEST_F(DefinitionsAgainstCalls, MessagesOfTheCommonCheckAreCopiedToo) {
  // Lines already written (with trailing blanks), no definitions and no calls.
  plainMessage(" COMMON LINE 1   ");
  plainMessage(" COMMON LINE 2");
  ARGCHK();
  // Messages written before the check appear under the same heading and in the order written. The
  // trailing blanks of the first line are gone when the listing is read back.
  EXPECT_EQ(listing(), globalBlock({" COMMON LINE 1", " COMMON LINE 2"}));

  freshRow();
  // With no earlier messages, definitions or calls, even the heading must be missing.
  ARGCHK();
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(DefinitionsAgainstCalls, ADuplicateDefinitionIsReportedAndOneOfThemUsed) {
  define(definition("S", 1, USUBR, {{"A", "R4"}, {"B", "R4"}}));
  define(definition("S", 1, USUBR, {{"K", "I4"}, {"L", "I4"}}));
  // Three arguments against two dummies gives the same count message whichever definition is kept.
  // One definition has I4 dummies against these R4 arguments, yet no type message is expected
  // beside the count message.
  use(call("S", "MAIN", 3, USUBR, {{"A", "R4"}, {"B", "R4"}, {"C", "R4"}}));
  ARGCHK();
  EXPECT_EQ(listing(),
            globalBlock({" A DUPLICATE SUBPROGRAM DEFINITION OCCURS, NAMED: S",
                         " ISN:     3 IN ROUTINE MAIN, CALLED SUBPROGRAM S HAS 3 ARGUMENTS, BUT IS "
                         "DEFINED WITH 2 ARGUMENTS"}));
  // Two records of one name count as a single definition.
  EXPECT_EQ(KOUNT.IREC3, 1);
}

TEST_F(DefinitionsAgainstCalls, DummyArgumentsNamedLikeSubprograms) {
  // The second dummy F is also the name of a function defined below, which gives the message for
  // argument 2; X names no subprogram and stays silent. The dummies E and A in the next two
  // definitions do the same with an entry and a subroutine.
  define(definition("A", 2, USUBR, {{"X", "R4"}, {"F", "R4"}}));
  define(definition("F", 7, UFUNC, {{"E", "R4"}}, "R4"));
  define(definition("E", 9, UENTRY, {{"A", "R4"}}));
  // The three calls match their definitions in kind, count, type and length, so that only the
  // messages about dummy names remain.
  use(call("A", "MAIN", 3, USUBR, {{"X", "R4"}, {"F", "R4"}}));
  use(call("F", "MAIN", 4, UFUNC, {{"X", "R4"}}));
  use(call("E", "MAIN", 5, UENTRY, {{"X", "R4"}}));
  ARGCHK();
  // These messages carry the ISN of the defining statement, not of a call. They come by name, A,
  // E, F, hence the ISN order 2, 9, 7.
  EXPECT_EQ(listing(), globalBlock({" ISN:     2 IN SUBROUTINE STATEMENT A, ARGUMENT  2 IS A "
                                    "SUBPROGRAM NAME",
                                    " ISN:     9 IN ENTRY STATEMENT E, ARGUMENT  1 IS A SUBPROGRAM "
                                    "NAME",
                                    " ISN:     7 IN FUNCTION STATEMENT F, ARGUMENT  1 IS A "
                                    "SUBPROGRAM NAME"}));
}

TEST_F(DefinitionsAgainstCalls, MoreDefinitionsThanTheTableHolds) {
  // 4001 distinct definitions: the table keeps 4000, the last name in order is left out, and
  // the others still find their own records.
  char name[8];
  // Written from the highest number down, so D4001 is the first record written but the last name
  // in order. That it is the one dropped shows that the name order decides, not the order of
  // writing. The zero padding in the name makes text order equal number order.
  for (int k = 4001; k >= 1; --k) {
    std::snprintf(name, sizeof name, "D%04d", k);
    // Only D0001 has a dummy. Its call without arguments can give the count message only if the
    // lookup reaches that very record.
    define(definition(name, k, USUBR, k == 1 ? N_INTEGER : std::vector<Arg>{}));
  }
  use(call("D0001", "MAIN", 3, USUBR, {}));
  use(call("D4001", "MAIN", 4, USUBR, {}));
  // This call agrees with its definition and gives no message, but it takes D2500 out of the
  // uncalled names.
  use(call("D2500", "MAIN", 5, USUBR, {}));
  ARGCHK();
  Lines got = listing();
  // The lines up to index 5 are read next, so a shorter listing must stop the test here. Indexes 0
  // and 1 are the heading and the empty line.
  ASSERT_GE(got.size(), 6u);
  EXPECT_EQ(got[2], " MORE THAN 1000 SUBPROGRAMS EXIST");
  EXPECT_EQ(got[3], " TABLE FULL: TABINS");
  EXPECT_EQ(got[4], " ISN:     3 IN ROUTINE MAIN, CALLED SUBPROGRAM D0001 HAS 0 ARGUMENTS, BUT IS "
                    "DEFINED WITH 1 ARGUMENTS");
  // D4001 was defined, but the full table left it out, so its call is reported like that of an
  // unknown name.
  EXPECT_EQ(got[5], " ISN:     4 IN ROUTINE MAIN, CALLED SUBPROGRAM D4001 IS NOT DEFINED");
  // The 3998 definitions that are never called, and nothing else.
  EXPECT_EQ(got.size(), 6u + 3998u);
  // Of the 4000 names kept, D0001 and D2500 are called, which leaves 3998. The list therefore
  // starts at D0002 and ends at D4000.
  EXPECT_EQ(got[6], " DEFINED SUBPROGRAM D0002 IS NOT CALLED");
  EXPECT_EQ(got.back(), " DEFINED SUBPROGRAM D4000 IS NOT CALLED");
  EXPECT_EQ(KOUNT.IREC3, 4000);
}

TEST_F(DefinitionsAgainstCalls, EqualKeysComeInTheSortsOrderWithTheFilesInMemoryOrOnDisk) {
  // Two definitions of one name: the sort leaves the second first, and it is the one kept.
  // Three calls of one unit, name and ISN: the sort leaves them second, third, first. Both
  // orders show in the messages, the same whether the work files stay in memory or move to
  // disk and are sorted there in runs of two calls.
  for (bool onDisk : {false, true}) {
    freshRow();
    if (onDisk) {
      // Set before the first record is written, so that the work files go to disk as they fill.
      // The pass in memory runs first, before these sizes are changed.
      platform::sizes().workMemory = 0;
      // Three calls with equal keys do not fit one run of two, so their order must also hold
      // across runs.
      diskSortSizes().run = 2 * 10 * 8;
    }
    define(definition("F", 1, UFUNC, {{"X", "R4"}}, "R4"));
    // The two definitions differ only in the type of X. "DEFINED AS TYPE L" in the messages shows
    // that this second one was kept.
    define(definition("F", 1, UFUNC, {{"X", "L4"}}, "R4"));
    // The argument names K, L and M mark the three otherwise equal calls, so the messages reveal
    // the sorted order L, M, K.
    use(call("F", "MAIN", 5, UFUNC, {{"K", "I4"}}, "R4"));
    use(call("F", "MAIN", 5, UFUNC, {{"L", "R4"}}, "R4"));
    // D8 differs from L4 in type and in length and gives two messages; K and L have length 4 and
    // give one each.
    use(call("F", "MAIN", 5, UFUNC, {{"M", "D8"}}, "R4"));
    // Makes sure that the files really are where this pass wants them; otherwise both passes could
    // test the same sort and still succeed.
    ASSERT_EQ(!platform::inMemory(UNIT::CALL), onDisk);
    ARGCHK();
    EXPECT_EQ(listing(),
              globalBlock({" A DUPLICATE SUBPROGRAM DEFINITION OCCURS, NAMED: F",
                           " ISN:     5 IN ROUTINE MAIN, CALLED ARGUMENT 1 (L) IS TYPE R, BUT IS "
                           "DEFINED AS TYPE L",
                           " ISN:     5 IN ROUTINE MAIN, CALLED ARGUMENT 1 (M) IS TYPE D, BUT IS "
                           "DEFINED AS TYPE L",
                           " ISN:     5 IN ROUTINE MAIN, CALLED ARGUMENT 1 (M) HAS A LENGTH OF 8, "
                           "BUT IS DEFINED WITH A LENGTH OF 4",
                           " ISN:     5 IN ROUTINE MAIN, CALLED ARGUMENT 1 (K) IS TYPE I, BUT IS "
                           "DEFINED AS TYPE L"}))
        << (onDisk ? "on disk" : "in memory");
    EXPECT_EQ(store.listing().find('~'), std::string::npos);
  }
}
