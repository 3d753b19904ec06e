// CALL, ENTRY, EXTERNAL and INTRINSIC: the statements that name subprograms. CALL and ENTRY
// hand their lists to the argument-list analysis (a call record, an entry's definition record);
// EXTERNAL and INTRINSIC record their names as subprograms and intrinsic functions.
#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using namespace USAGE;

namespace {
constexpr std::string_view LACKS_RIGHT = " CALL LACKS RIGHT PARENTHESIS";
constexpr std::string_view LACKS_LEFT = " CALL LACKS LEFT PARENTHESIS";
constexpr std::string_view NO_SUBPROGRAM = " NO SUBPROGRAM SPECIFIED IN AN EXTERNAL STATEMENT";
constexpr std::string_view INVALID_INTRINSIC = " AN INTRINSIC FUNCTION SPECIFICATION IS INVALID";

using stmt::at;

bool startsName(char c) { return isLetter(c) || c == '_'; }
} // namespace

// CALL s [( [a [, a]...] )]; CALLX(2) = 1 is an assignment, CALL S(A=1) is not. The two flags
// are ignored.
void STMT07(bool & /*L1*/, bool & /*L2*/) {
  if (!handler::begin("CALL"))
    return;
  if (handler::assignment(Assignment::DepthZero, 4, false))
    return;
  handler::accept();
  int first = WERK.KF + 4;
  std::string_view rest = first <= WERK.KB ? STATE.CSTMT.view(first, WERK.KB) : std::string_view();
  int opens = 0, closes = 0; // both counted in one pass over the text
  for (char c : rest) {
    opens += c == '(';
    closes += c == ')';
  }
  if (opens > closes) {
    if (at(WERK.KB) != ')')
      isnMessage(LACKS_RIGHT);
    if (at(first) == '(')
      isnMessage(LACKS_LEFT); // a CALL without a subroutine name
  }
  // The call leaves the count of the unit's own dummy arguments as it was.
  int savedNARGS = KOUNT.NARGS;
  WERK.JA = first;
  LOGIC.LCALL = true;
  blankWork();
  ARGLST(ListKind::Call, "C", STATE.CSTMT.all(), WERK.KB);
  LOGIC.LCALL = false;
  KOUNT.NARGS = savedNARGS;
  blankWork();
}

// ENTRY en [( [d [, d]...] )]: the entry's definition record goes to "SUNP.XXX" at once; the
// unit's own record, which the report completes at the end of the unit, is kept aside meanwhile.
void STMT25() {
  if (!handler::begin("ENTRY"))
    return;
  if (handler::assignment(Assignment::Anywhere, 5, false))
    return;
  handler::accept();
  bool savedLCALL = LOGIC.LCALL;
  bool savedLTEST = LOGIC.LTEST;
  int savedNARGS = KOUNT.NARGS;
  CHECK.CDEFS.assign(CHECK.CDEF.view());
  LOGIC.LCALL = false;
  LOGIC.LTEST = true;
  blankWork();
  putI32(STATE.CWORK, NAMREC::IWORK, biased(KOUNT.ISN));
  putI32(STATE.CWORK, NAMREC::JBITS, UENTRY);
  WERK.JA = WERK.KF + 5;
  ARGLST(ListKind::Entry, "E", STATE.CSTMT.all(), WERK.KB);
  if (LOGIC.LGLOBL) {
    // A record without a name would define nothing.
    if (!CHECK.CDEF.sub(CDEFREC::NAME).isBlank())
      writeDefinition(CHECK.CDEF);
    CHECK.CDEF.assign(CHECK.CDEFS.view());
  }
  LOGIC.LTEST = savedLTEST;
  LOGIC.LCALL = savedLCALL;
  KOUNT.NARGS = savedNARGS;
}

// EXTERNAL p [, p]...: each name is recorded as a subprogram (a function when the unit has
// typed it) and entered in the run's EXTERNAL table.
void STMT27() {
  if (!handler::begin("EXTERNAL"))
    return;
  if (handler::assignment(Assignment::Anywhere, 8, true))
    return;
  handler::placement();
  handler::accept();
  int from = WERK.KF + 8;
  if (!startsName(at(from))) {
    isnMessage(NO_SUBPROGRAM);
    return;
  }
  while (from <= WERK.KB) {
    int comma = stmt::find(',', from);
    int last = comma > 0 ? comma - 1 : WERK.KB;
    if (last >= from) {
      stageName(from, last);
      Chars<52> &w = STATE.CWORK;
      int pos = searchName(w.view());
      if (pos > 0) {
        Slice e = TABLES.CNAME(pos);
        // A data type makes the name a function; "|" is no data type.
        bool typed = e(NAMREC::TYPE_LETTER) != BLANK && e(NAMREC::TYPE_LETTER) != SYMBOL.CBAR;
        putI32(e, NAMREC::JBITS, getI32(e, NAMREC::JBITS) | (typed ? UFUNC : USUBR));
        w.sub(NAMREC::CTYLEN).assign(e.view(NAMREC::CTYLEN));
        putI32(w, NAMREC::JBITS, getI32(e, NAMREC::JBITS));
      } else {
        w.sub(NAMREC::CTYLEN).assign("|");
        putI32(w, NAMREC::JBITS, LOGIC.LINCL ? USUBR : USUBR | UOWNSRC);
      }
      Chars<52> staged;
      staged.assign(w.view());
      CHKNME(STATE.CSTMT.all());
      if (pos > 0) {
        int e = searchExact(staged.view());
        if (e <= 0)
          e = searchName(staged.view());
        if (e > 0)
          putI32(TABLES.CNAME(e), NAMREC::JBITS, getI32(TABLES.CNAME(e), NAMREC::JBITS) & ~UARGMT);
      }
      int ret = 0;
      TABINS(ref(TABLES.CEXTNL), KOUNT.IEXTNL, 32, 1, 32, staged.view(), 1, 32, ret,
             CAP::EXTERNALS);
      blankWork();
    }
    if (comma == 0)
      break;
    from = comma + 1;
  }
}

// INTRINSIC f [, f]...: each name is recorded as an intrinsic function; the name recorder
// applies its rules for intrinsic function names to it.
void STMT36() {
  if (!handler::begin("INTRINSIC"))
    return;
  if (handler::assignment(Assignment::DepthZero, 9, true))
    return;
  handler::placement();
  handler::accept();
  int from = WERK.KF + 9;
  for (;;) {
    if (!startsName(at(from))) {
      isnMessage(INVALID_INTRINSIC);
      return;
    }
    int comma = stmt::find(',', from);
    int last = comma > 0 ? comma - 1 : WERK.KB;
    stageName(from, last);
    putI32(STATE.CWORK, NAMREC::JBITS, UFUNC | UINTRN);
    CHKNME(STATE.CSTMT.all());
    blankWork();
    if (comma == 0)
      return;
    from = comma + 1;
  }
}
