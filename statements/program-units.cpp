// The statements that open a program unit: PROGRAM, SUBROUTINE, FUNCTION and BLOCK DATA. They
// name the unit for its report, mark a subprogram, and hand a subprogram's dummy list to the
// argument-list analysis, which builds the unit's definition record.
#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;

namespace {
constexpr std::string_view PROGRAM_NOT_FIRST = " A PROGRAM STATEMENT IS NOT THE FIRST STATEMENT";
constexpr std::string_view SUBROUTINE_ISN = " A SUBROUTINE STATEMENT MUST HAVE AN ISN OF 1";
constexpr std::string_view SUBROUTINE_PARENTHESES =
    " UNBALANCED PARENTHESES IN SUBROUTINE STATEMENT";
constexpr std::string_view FUNCTION_ISN = " A FUNCTION STATEMENT MUST HAVE AN ISN 0F 1";
constexpr std::string_view FUNCTION_LENGTHS = " MULTIPLE FUNCTION LENGTHS ARE DEFINED";

// The unit's name in the report heading: at most 32 characters.
void nameUnit(std::string_view name) {
  PDATA.CPGNME.assign(name);
  KOUNT.IPGNME = name.size() < 32 ? static_cast<int>(name.size()) : 32;
  PDATA.CFMTH.sub(HEADING::UNIT_NAME).assign(name);
}

std::string_view text(int first, int last) {
  return last >= first ? STATE.CSTMT.view(first, last) : std::string_view();
}

void setBit(std::int32_t bit) {
  putI32(STATE.CWORK, NAMREC::JBITS, getI32(STATE.CWORK, NAMREC::JBITS) | bit);
}
} // namespace

// PROGRAM name
void STMT44() {
  if (!handler::begin("PROGRAM"))
    return;
  if (handler::assignment(Assignment::DepthZero, 7, true))
    return;
  handler::placement();
  // The name as written after the keyword, cut to 32 characters; it is not a name of the
  // unit's name table.
  nameUnit(text(WERK.KF + 7, WERK.KB));
  LOGIC.LTEST = false;
  putI32(CHECK.CDEF, CDEFREC::IDNARG, 0);
  if (KOUNT.ISN != 1)
    isnMessage(PROGRAM_NOT_FIRST);
  handler::accept();
}

// SUBROUTINE name [( [d [, d]...] )]
void STMT54() {
  if (!handler::begin("SUBROUTINE"))
    return;
  if (handler::assignment(Assignment::Anywhere, 10, true))
    return;
  handler::placement();
  if (KOUNT.ISN > 1)
    isnMessage(SUBROUTINE_ISN);
  int opens = 0, closes = 0;
  for (int i = 1; i <= WERK.KB; ++i) {
    opens += STATE.CSTMT(i) == '(';
    closes += STATE.CSTMT(i) == ')';
  }
  if (opens > closes && KOUNT.ISN > 0)
    isnMessage(SUBROUTINE_PARENTHESES);
  int first = WERK.KF + 10;
  int paren = stmt::find('(', first);
  nameUnit(text(first, paren > 0 ? paren - 1 : WERK.KB));

  WERK.JA = first;
  LOGIC.LCALL = false;
  LOGIC.LTEST = true;
  KOUNT.NARGS = 0;
  setBit(USAGE::USUBR);
  ARGLST(ListKind::Subroutine, "", STATE.CSTMT.all(), WERK.KB);
  LOGIC.LFORCE = false;
  KOUNT.NARGM = KOUNT.NARGS;
  handler::accept();
}

// [type[*len]] FUNCTION name[*len] ( [d [, d]...] ). CTYPED is "F" without a type prefix, CLEN
// the prefix's length text (blank without one); the type-statement handlers set KF to the word
// FUNCTION before they call.
void STMT29(Slice CTYPED, Slice CLEN) {
  if (!handler::begin("FUNCTION"))
    return;
  WERK.J = WERK.KF + 8;
  if (handler::assignment(Assignment::Anywhere, 8, true))
    return;
  handler::placement();
  LOGIC.LTEST = true;
  if (KOUNT.ISN > 1)
    isnMessage(FUNCTION_ISN);
  bool prefixLength = WERK.KF > 1 && isDigit(STATE.CSTMT(WERK.KF - 1));

  int first = WERK.KF + 8;
  int star = 0, paren = 0;
  for (int i = first; i <= WERK.KB; ++i) {
    char c = STATE.CSTMT(i);
    if (c == '*' && star == 0)
      star = i;
    if (c == '(') {
      paren = i;
      break;
    }
  }
  int last = star > 0 ? star - 1 : (paren > 0 ? paren - 1 : WERK.KB);
  if (star > 0 && prefixLength)
    isnMessage(FUNCTION_LENGTHS);

  nameUnit(text(first, last));
  stageName(first, last);
  Chars<52> &w = STATE.CWORK;

  // The type: a length written after the name, else the prefix's, else the implicit type. The
  // length after the name belongs to this statement alone.
  int digits = 0;
  while (star > 0 && star + digits + 1 <= WERK.KB && isDigit(STATE.CSTMT(star + digits + 1)))
    ++digits;
  Slice type = w.sub(NAMREC::CTYLEN);
  if (digits > 0) {
    ScannedNumber length = scanNumber(STATE.CSTMT.all(), star + 1, WERK.KB);
    if (length.integer)
      INSERT(length.value);
    if (CTYPED(1) == 'F') {
      SETTL(w.all());
      type.sub(2, 8).blank();
    } else {
      type.blank();
      type(1) = CTYPED(1);
    }
    type.sub(2, 8).assign(text(star + 1, star + digits));
  } else if (!CLEN.isBlank()) {
    type(1) = CTYPED(1);
    type.sub(2, 8).assign(CLEN.view());
  } else {
    SETTL(w.all());
  }
  WERK.CWK8.assign(type.view());
  setBit(USAGE::UFUNC);
  CHKNME(STATE.CSTMT.all());

  if (paren > 0) {
    blankWork();
    WERK.JA = first;
    CTYPED(1) = 'F';
    if (STATE.CSTMT.peek(paren + 1) != ')') {
      LOGIC.LCALL = false;
      ARGLST(ListKind::Function, WERK.CWK8.view(), STATE.CSTMT.all(), WERK.KB);
    }
    KOUNT.NARGM = KOUNT.NARGS;
    LOGIC.LCALL = false;
  }
  handler::accept();
}

// BLOCK DATA [name]
void STMT05() {
  if (!handler::begin("BLOCKDATA"))
    return;
  if (handler::assignment(Assignment::DepthZero, 9, true))
    return;
  handler::placement();
  LOGIC.LZEND = false;
  int first = WERK.KF + 9;
  if (WERK.KB >= first) {
    // The name is recorded with the letter S in the last character of its name field.
    std::string_view name = text(first, WERK.KB);
    Chars<52> &w = STATE.CWORK;
    w.sub(NAMREC::NAME).assign(name);
    w(32) = 'S';
    putI32(w, NAMREC::IVCNT, static_cast<std::int32_t>(name.size()));
    putI32(w, NAMREC::IWORK, biased(KOUNT.ISN));
    WERK.NA = WERK.KB;
    CHKNME(STATE.CSTMT.all());
    blankWork();
    // A named block data unit is reported under its own name.
    nameUnit(name);
  } else {
    nameUnit("BLOCK DATA");
  }
  handler::accept();
}
