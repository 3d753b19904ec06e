// PARAMETER: every name the statement defines becomes a PARAMETER constant of the name table, and
// an integer constant's value goes into the PARAMETER table CPARAM, where dimension bounds,
// lengths and later PARAMETER values find it.
#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using stmt::at;
using namespace USAGE;

namespace {
constexpr std::string_view NO_LEFT = " PARAMETER STATEMENT LACKS A LEFT PARENTHESES";
constexpr std::string_view NO_PARENTHESES = " PARAMETER STATEMENT LACKS PARENTHESES";
constexpr std::string_view NO_EQUALS = " PARAMETER STATEMENT LACKS AN EQUAL SIGN";
constexpr std::string_view TABLE_FULL = " MORE THAN 4000 INTEGER PARAMETER DEFINITIONS";

// One item "name = value" of CSTMT(first:last), its last "=" at equals.
void define(int first, int last, int equals) {
  // The item's names take the types already recorded, as in the executable part.
  bool started = LOGIC.LSTART;
  LOGIC.LSTART = true;
  blankWork();
  EXPR(first, last, false, STATE.CSTMT);
  LOGIC.LSTART = started;

  // The record of the constant: without a name-table entry it has no ISN.
  Chars<NAMREC::LENGTH> rec;
  rec.blank();
  putI32(rec, NAMREC::JBITS, 0);
  stageName(first, equals - 1);
  rec.sub(NAMREC::NAME).assign(STATE.CWORK.view(NAMREC::NAME));
  putI32(rec, NAMREC::IWORK, -1);
  int length = equals - first;
  putI32(rec, NAMREC::IVCNT, length < NAMREC::NAME.len() ? length : NAMREC::NAME.len());
  int x = searchName(STATE.CWORK.view());
  blankWork();
  if (x > 0) {
    Slice e = TABLES.CNAME(x);
    Chars<NAMREC::LENGTH> occurrence;
    occurrence.assign(e.view());
    putI32(occurrence, NAMREC::IWORK, biased(KOUNT.ISN));
    putI32(occurrence, NAMREC::JBITS, getI32(e, NAMREC::JBITS) | UPARAM);
    writeOccurrence(occurrence.data());
    std::int32_t w = getI32(e, NAMREC::JBITS);
    putI32(e, NAMREC::JBITS, (w | UPARAM) & ~(UENTRY | USUBR | UFUNC));
    putI32(rec, NAMREC::IWORK, getI32(e, NAMREC::IWORK));
    rec.sub(NAMREC::CTYLEN).assign(e.view(NAMREC::CTYLEN));
    putI32(rec, NAMREC::IVCNT, getI32(e, NAMREC::IVCNT));
    if (e.sub(NAMREC::CTYLEN).isBlank())
      SETTL(e);
  } else {
    // A name the table could not take: the implicit type of its initial.
    SETTL(rec);
  }
  if (rec(NAMREC::CTYLEN.first) != 'I')
    return;
  std::int32_t value = 0;
  PARAEV(equals + 1, last, value);
  putI32(rec, NAMREC::JBITS, value);
  // The first value of a name stays.
  int ret = 0;
  TABINS(ref(TABLES.CPARAM), KOUNT.IP, NAMREC::LENGTH, 1, 32, rec.view(), 1, 32, ret, CAP::NAMES);
  if (ret == 0)
    isnMessage(TABLE_FULL);
}
} // namespace

// PARAMETER (p = e [, p = e]...): an "=" outside the parentheses makes an assignment
// (PARAMETERX = 1, PARAMETERX(1) = 2).
void STMT41() {
  LOGIC.LPAREN = false;
  if (!handler::begin("PARAMETER"))
    return;
  handler::accept();
  int first = WERK.KF + 9, open = 0, close = 0, equals = 0, lastEqual = 0, depth = 0;
  for (int i = first; i <= WERK.KB; ++i) {
    char c = STATE.CSTMT(i);
    if (c == '(' && open == 0)
      open = i;
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (c == ')')
      close = i;
    if (c == '=') {
      ++equals;
      lastEqual = i;
    }
  }
  if (depth == 0 && (equals <= 1 || (open > 0 && close > 0))) {
    LOGIC.LPAREN = true;
    if (equals > 0 && !(open > 0 && lastEqual > open && lastEqual < close)) {
      handler::scanAssignment(true);
      return;
    }
    handler::placement();
    LOGIC.LPARAM = true;
  }
  if (at(first) != '(') {
    isnMessage(NO_LEFT);
    return;
  }
  // The items: a comma ends one (at any depth), except the comma of a complex constant, whose
  // item ends at the ")" after it; the ")" of depth 0 ends the item and the list.
  int start = first + 1;
  for (;;) {
    int level = 1, eq = 0, end = 0;
    for (int p = start; end == 0; ++p) {
      if (p > WERK.KB) {
        if (!LOGIC.LINCL)
          isnMessage(NO_PARENTHESES);
        end = WERK.KB;
        break;
      }
      char c = at(p);
      if (c == '(') {
        ++level;
      } else if (c == ')') {
        if (--level == 0)
          end = p - 1;
      } else if (c == '=') {
        eq = p;
      } else if (c == ',') {
        int q = isDigit(at(p + 1)) ? stmt::find(')', p) : 0;
        end = q > 0 ? q : p - 1;
      }
    }
    if (eq == 0) {
      if (!LOGIC.LINCL)
        isnMessage(NO_EQUALS);
    } else {
      define(start, end, eq);
    }
    if (at(end + 1) != ',')
      break;
    start = end + 2;
  }
}
